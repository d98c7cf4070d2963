#pragma once

#include "view/WindowEx.h"

// The first screen after loading: the title over the river at dusk and one button to go on.
class UI_Login_Window : public WindowEx {
public:
protected:
    void OnInit() override;

private:
    void OnStartClicked();
};
