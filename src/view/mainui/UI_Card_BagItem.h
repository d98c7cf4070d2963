/*
 * Ties a face card view to one fixed hand slot, tagged as Hand, with its own FindStore in place of
 * the base's.
 */
#pragma once

#include "view/mainui/UI_MainUI_FaceCardItem.h"

// One of the six hand slots.
class UI_Card_BagItem : public UI_MainUI_FaceCardItem {
public:
    explicit UI_Card_BagItem(int32_t index) : UI_MainUI_FaceCardItem(TagType::Hand), m_CurIndex(index) {}
    int32_t CurIndex() const { return m_CurIndex; }

protected:
    StoreDataPtr FindStore(int64_t key) const override;

private:
    int32_t m_CurIndex = 0;
};
