#pragma once

#include <deque>
#include <functional>
#include <string>

#include "ui/Window.h"

namespace ui {
class Transition;
}

// The game's notification: a short text that fades in and out in the middle of the screen.
// Texts that come while one shows wait their turn; the close event runs once, after the last.
class FadeTipWindow : public ui::Window {
public:
    // Shows the text now, or queues it behind the one showing.
    void ShowTip(const std::string& text);
    std::function<void()> CloseEvent;

    const std::deque<std::string>& Queue() const { return m_Queue; }
    std::string CurrentText() const;

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void PlayShow();
    void OnShowEnd();

    std::deque<std::string> m_Queue;
    std::string m_Text;
    ui::Object* m_Tips = nullptr;
    ui::Transition* m_Show = nullptr;
};
