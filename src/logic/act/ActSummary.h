#pragma once

#include <string>

#include "logic/act/ActOutcome.h"

// The one line that tells the player what an action changed, read from its outcome:
// "+2 Firewood  -30 min  -3 Strength". Cards that came and went are netted by card, a card that
// became another reads "Tin can → Can of raw water", then the time (a rest's quarter hours
// included) and the attributes given and spent. Empty when nothing changed that can be told.
namespace ActSummary {

std::string Line(const ActOutcome& outcome);

}  // namespace ActSummary
