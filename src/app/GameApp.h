#pragma once

#include <iosfwd>

#include "app/GameOptions.h"

// The desktop program: the SDL window (or none, headless), the frame loop that drives the stage,
// the step routines and the game's root, and the screenshot at the end of a scripted run.
// Returns the process exit code.
int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err);
