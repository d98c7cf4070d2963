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
    explicit UI_Common_Window(CommonData* data) : WindowEx("CommonWindow"), m_Data(data) {}

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    CommonData* m_Data;
    ui::Object* m_Title = nullptr;
};
