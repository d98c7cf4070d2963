#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "view/mainui/UI_MainUI_CardItem.h"

class UIPlaneInfo;

// The range card at the head of the open cooking panel: its fire card while it burns, one mark
// per cooking slot, and the button that closes the panel.
class UI_CookingRange_CookingItem : public UI_MainUI_CardItem {
public:
    UI_CookingRange_CookingItem() : UI_MainUI_CardItem(TagType::None) {}
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    void RefreshCooking(const CookingRangePtr& range);
    void DestroyItem() override;
    void SetCloseEvent(std::function<void()> close) { m_CloseEvent = std::move(close); }
    const std::vector<std::shared_ptr<UIPlaneInfo>>& SlotSigns() const { return m_SlotSigns; }

private:
    void ReleaseSigns();

    ui::Object* m_Tag = nullptr;
    std::vector<std::shared_ptr<UIPlaneInfo>> m_SlotSigns;
    std::function<void()> m_CloseEvent;
};
