#pragma once

#include <functional>
#include <optional>
#include <string>

#include "view/WindowEx.h"

struct CommonData {
    std::function<void()> m_CloseEvent;
    std::string m_Content;
    std::optional<std::string> m_ComfrimBtn;
};

// The plain message window: a text and one button that closes it.
class UI_Common_Window : public WindowEx {
public:
    // What the next showing displays; cleared when the window closes.
    CommonData& Data() { return m_Data; }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    CommonData m_Data;
    ui::Object* m_Title = nullptr;
};
