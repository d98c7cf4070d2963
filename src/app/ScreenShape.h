#pragma once

#include <optional>
#include <string>

#include "ui/Stage.h"

// The shape of the screen, for a look at the layout on a phone from a desktop: the size a
// headless run (its screenshots) and a window's first opening take, and the edges a notch
// hides. Phones give the game their own; here they come from the environment:
//   EMBERWILD_SCREEN=2400x1080          the screen in pixels
//   EMBERWILD_SAFE_INSETS=132,0,0,0     left, top, right, bottom edges the stage keeps clear
constexpr const char* kScreenVariable = "EMBERWILD_SCREEN";
constexpr const char* kInsetsVariable = "EMBERWILD_SAFE_INSETS";

struct ScreenSize {
    int width = 0, height = 0;
};

// "WxH" with each side from 200 to 8192; none, with the reason in `error`, otherwise.
std::optional<ScreenSize> ParseScreenSize(const std::string& text, std::string* error);
// "left,top,right,bottom", each from 0 to 2000; none, with the reason, otherwise.
std::optional<ui::Stage::SafeInsets> ParseSafeInsets(const std::string& text, std::string* error);
