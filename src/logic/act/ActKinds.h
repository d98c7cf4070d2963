#pragma once

#include <cstdint>
#include <vector>

#include "common/GameEnums.h"
#include "sound/SoundCue.h"

struct ActRun;

// The kinds of actions (offered on one card) and interactions (one card used on another), in
// one table: what a row's Param and Value must name, whether it needs a card to act on, how it
// is heard and the rule that carries it out. The game's content guard, the content compiler's
// check and the sound hooks all read this table; a new kind is one row here and its rule.
enum class ActFamily : uint8_t { Action, Interaction };

// What a Param or a Value names in the other tables.
enum class ActRef : uint8_t {
    None,           // a plain number (a chance, a flag, blood lost)
    Scene,          // a scene of the scene table
    Search,         // a search row
    SceneOrSearch,  // a scene (explored as that place) or a search row (searched on this card)
    Rest,           // a rest row
    Card,           // a card of the card table
    CardOrNone,     // a card, or 0 for none
};

// Carries out (or previews) one row of the kind.
using ActRule = void (*)(ActRun& run);

struct ActKind {
    ActType kind = ActType::None;
    const char* name = "";  // as the tables write it
    ActFamily family = ActFamily::Action;
    ActRef param = ActRef::None;
    ActRef value = ActRef::None;
    bool needsCard = false;  // an action that must have a card to act on
    SoundCue cue = SoundCue::None;
    ActRule rule = nullptr;
};

namespace ActKinds {

// Every kind, actions first, in number order.
const std::vector<ActKind>& All();
// The kind of that number, or nullptr when no kind has it.
const ActKind* Find(int32_t id);
// The kind of that number when it belongs to the family, else nullptr.
const ActKind* Find(int32_t id, ActFamily family);
// The cue a kind is heard as (None for a number that is no kind).
SoundCue CueOf(ActType kind);
// The lowest and highest number of a family's kinds, for messages.
int32_t FirstOf(ActFamily family);
int32_t LastOf(ActFamily family);

}  // namespace ActKinds
