#pragma once

#include <string>

#include "ui/Window.h"

// The home screen: the journal's first page. Without a saved game its button sets out on a new
// one; with one, the page says which day it was left on, "Continue" goes on with it at once and
// "Start over" asks first (the continue window).
class UI_Home_Window : public ui::Window {
    // The player's record under the page's entry: empty before the first rescue.
    static std::string RecordText();

protected:
    void OnInit() override;
    void OnShown() override;

private:
    // Reads the saved game (it then waits in DataRecordLogic) and lays the page out for it.
    void RefreshSaved();

    bool m_Saved = false;
};
