#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemInfo.h"

// What something does to the body, in the pictures of the bars: "🍖+15  💧+2", "💧+20  ❤️−2".
// `times` multiplies every amount (a rest adds its list once per quarter hour). The time (the
// attribute 999) is left out: the lines that show effects show the time on their own.
std::string BodyEffectsText(const std::vector<ItemInfo>& gains, const std::vector<ItemInfo>& costs,
                            int32_t times = 1);
