#pragma once

#include <string>

#include "ui/Window.h"

// The home screen: the journal's first page, and the button that starts (or offers to
// continue) a game.
class UI_Home_Window : public ui::Window {
    // The player's record under the page's entry: empty before the first rescue.
    static std::string RecordText();

protected:
    void OnInit() override;
    void OnShown() override;
};
