#pragma once

#include <functional>
#include <memory>

#include "view/mainui/UI_MainUI_CardItem.h"

namespace ui {
class ProgressBar;
}

// The container card at the head of the open container: its weight bar and the button that
// closes the panel.
class UI_StroeCantainer_StoreItem : public UI_MainUI_CardItem {
public:
    UI_StroeCantainer_StoreItem() : UI_MainUI_CardItem(TagType::None) {}
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    void RefreshStore(const StoreDataPtr& store);
    void SetCloseEvent(std::function<void()> close) { m_CloseEvent = std::move(close); }
    ui::ProgressBar* KgCom() const { return m_KgCom; }

private:
    ui::ProgressBar* m_KgCom = nullptr;
    std::function<void()> m_CloseEvent;
};
