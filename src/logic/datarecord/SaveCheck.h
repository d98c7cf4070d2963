#pragma once

#include <string>
#include <vector>

#include "logic/datarecord/GameDataRecord.h"

// What the game needs of a save before it plays it, beyond reading as one: a player with health
// and each attribute of the attribute table once, every value between 0 and its maximum. What
// can be mended without guessing is mended in the record and said in `notes` (a value out of
// range is held to it; an attribute the table has and the save lacks, as from a game before
// that attribute, starts at its start value); what cannot is refused, with the reason in
// `error`.
namespace SaveCheck {

bool Player(GameDataRecord& record, std::vector<std::string>& notes, std::string& error);

}  // namespace SaveCheck
