#pragma once

#include <iosfwd>

#include "app/GameOptions.h"

namespace ui {
class Stage;
class Window;
}  // namespace ui

// The desktop program: the SDL window (or none, headless), the frame loop that drives the stage,
// the step routines and the game's root, and the screenshot at the end of a scripted run.
// Returns the process exit code.
int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err);

// The window Escape closes: the top window, when it has a close button. Tips and bubbles are
// looked past; a modal window without a close button holds Escape like it holds touches.
ui::Window* EscapeTarget(ui::Stage& stage);
// Escape on the desktop: the top window is asked to close as its close button would (a monster's
// page stays); with no window in the way, a card held in hand is put away, or else an open
// container or range closes. False when there was nothing for it to do (the game then opens
// the pause page).
bool PressEscape(ui::Stage& stage);
// Whether a window shows that waits for the player: a modal one, or one with a close button.
bool WindowWaiting(ui::Stage& stage);
