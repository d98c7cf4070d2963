#pragma once

#include "view/mainui/UI_MainUI_FaceCardItem.h"

// A stack lying on the ground.
class UI_MainUI_GroundCardItem : public UI_MainUI_FaceCardItem {
public:
    UI_MainUI_GroundCardItem() : UI_MainUI_FaceCardItem(TagType::Ground) {}

protected:
    StoreDataPtr FindStore(int64_t key) const override;
};
