#pragma once

#include "view/WindowEx.h"

// Shown when the player dies: get up again where you fell, go back to this morning's sunrise,
// or leave to the home screen. It has no close button: one of the three must be chosen.
class UI_Lose_Window : public WindowEx {
protected:
    void OnInit() override;
    void OnShown() override;
};
