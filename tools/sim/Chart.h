#pragma once

#include <string>
#include <vector>

#include "Report.h"

// The run as a picture (SVG, readable in a browser): the five attributes of one game over its
// in-game hours, and the days every game survived, one bar per seed and a row per policy.
std::string ChartSvg(const SeedResult& featured, const std::vector<SeedResult>& all, double daysAsked);
