#pragma once

#include "view/WindowEx.h"

// Shown when the player dies: it says what took them and what each way on costs. Back to this
// morning's sunrise loses the day; leaving ends the journey; getting up again where you fell is
// an assist, offered only while the assists are (or where an advertisement pays for it). It has
// no close button: one of them must be chosen.
class UI_Lose_Window : public WindowEx {
protected:
    void OnInit() override;
    void OnShown() override;

private:
    std::string m_ReviveTitle;
};
