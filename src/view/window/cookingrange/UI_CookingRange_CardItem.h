#pragma once

#include <memory>

#include "view/window/store/UI_Store_CardItem.h"

class CookingTempData;
class UIPlaneInfo;

// A card lying in the open cooking range: while a slot cooks it, a sign says how long it still
// needs (or how hot the fire must get); while the range burns, its button finishes it at once.
class UI_CookingRange_CardItem : public UI_Store_CardItem {
public:
    UI_CookingRange_CardItem() : UI_Store_CardItem(TagType::Cooking) {}

    void RefreshCooking(const CookingRangePtr& range, const CardBasePtr& card);
    void DestroyItem() override;
    void OnOperateClickEvent() override;

    const std::shared_ptr<UIPlaneInfo>& WorkSign() const { return m_WorkSign; }
    CookingTempData* CurSlot() const { return m_CurSlot; }

private:
    void ReleaseWorkSign();
    void SpeedFinish();

    CookingRangePtr m_CurRange;
    CookingTempData* m_CurSlot = nullptr;
    std::shared_ptr<UIPlaneInfo> m_WorkSign;
};
