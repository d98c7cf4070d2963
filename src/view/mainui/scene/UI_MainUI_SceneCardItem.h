#pragma once

#include <memory>
#include <vector>

#include "view/mainui/UI_MainUI_CardItem.h"

class UIPlaneInfo;

// A card of the scene row. Its face is a pooled decoration chosen by the card's icon type (a
// place, an item or a supply crate) and laid where the child graph "card" marks; a container
// shows its load, a cooking range its slots, the guide card its pointer.
class UI_MainUI_SceneCardItem : public UI_MainUI_CardItem {
public:
    UI_MainUI_SceneCardItem() : UI_MainUI_CardItem(TagType::Scene) {}
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnHide() override;

    using UI_MainUI_CardItem::RefreshItem;
    void RefreshItem(const CardDataPtr& card) override;
    void DestroyItem() override;
    void RefreshNum(int32_t n) override;
    void OnClickEvent(ui::EventContext& ctx) override;
    void RefreshInteractiveEvent(const InteractionInfo* info) override;
    void CancelInteractiveEvent() override;
    bool IsOperateShown() const override;

    // The slot marks of a cooking range, lit for the occupied slots while it burns.
    const std::vector<std::shared_ptr<UIPlaneInfo>>& SlotMarks() const { return m_SlotMarks; }
    bool HasGuideTips() const { return m_GuideTipsUI != nullptr; }
    const std::shared_ptr<UIPlaneInfo>& FacePlane() const { return m_FacePlane; }

protected:
    void PlaceForceGuide() override;

private:
    void TakeFace(IconType type);
    void ReleaseFace();
    void RefreshCookingSlots(const CookingRangePtr& range);
    void ReleaseCookingSlots();
    void RefreshFaceVisible();
    void CheckGuideTips();
    void ReleaseGuideTips();
    int CardGraphIndex() const;

    ui::Object* m_CardGraph = nullptr;
    std::shared_ptr<UIPlaneInfo> m_FacePlane;
    std::vector<std::shared_ptr<UIPlaneInfo>> m_SlotMarks;
    std::shared_ptr<UIPlaneInfo> m_GuideTipsUI;
};
