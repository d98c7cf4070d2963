#pragma once

#include "ui/Window.h"

// The home screen: the journal's first page, and the button that starts (or offers to
// continue) a game.
class UI_Home_Window : public ui::Window {
protected:
    void OnInit() override;
};
