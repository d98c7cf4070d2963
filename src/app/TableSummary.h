#pragma once

#include <iosfwd>

#include "app/GameOptions.h"

// Loads the tips and every table from the game's assets, the way the game boots, and prints one
// line per table with its row count. Returns the process exit code: 0 when everything loaded,
// 1 when the asset folder is missing or a table could not be read.
int RunTableSummary(const GameOptions& options, std::ostream& out, std::ostream& err);
