#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "data/ItemInfo.h"
#include "logic/scene/WorldTypes.h"
#include "sound/SoundCue.h"

class ActionInfo;
class InteractionInfo;

// What the player is shown of an action, one step after another, each waiting for its window:
// the rules decide the world at once and leave only the showing (and the few effects that
// belong to a moment in the showing) to these steps.
enum class ActStepKind : uint8_t {
    SpendTime,         // the clock advances by `minutes` once, in the spend-time window
    ShowCards,         // the new-cards window flies `cards` to their rows (heard as `cue`)
    Tip,               // a fading tip `text` (none when empty), heard as `cue`; goes on at once
    SearchWindow,      // the search result `cards`, offered for doubling; then ActRules::TakeFound
    CardPage,          // the page of an arriving card `card` in row `tag`, answered by the player
    Rest,              // `count` quarter hours pass, `gains` added after each one
    Settle,            // an arriving card's own action costs and gives the player `costs`, `gains`
    FightLost,         // `text` shown; monster `cardId` goes back to the place's finds; `blood` lost
    HuntMissed,        // `text` shown; prey `cardId` goes back to the place's finds
    RefreshRows,       // every row and panel draws again
    RefreshAttributes  // the attribute panels draw again
};

struct ActStep {
    ActStepKind kind = ActStepKind::Tip;
    int32_t minutes = 0;
    int32_t count = 0;
    TempList cards;
    std::string text;
    SoundCue cue = SoundCue::None;
    CardBasePtr card;
    TagType tag = TagType::None;
    std::vector<ItemInfo> gains;
    std::vector<ItemInfo> costs;
    int32_t cardId = 0;
    float blood = 0;
    bool needRefresh = false;  // a rest that also redraws the rows after every quarter hour
};

// A card that went, or one that became another.
struct ActCardLost {
    int32_t cardId = 0;
    int32_t count = 0;
};
struct ActCardChanged {
    int32_t from = 0;
    int32_t to = 0;
};

// What a rule answered: refused (with the tip that says why) or done (what it cost, what it
// changed and what the player is shown of it). A preview fills the same answer without
// changing anything: the time, the attribute changes and the chance are the ones the action
// would have, and a refusal is the one it would meet.
struct ActOutcome {
    bool refused = false;
    std::string tipKey;  // the system tip of the refusal (empty: refused without a word)
    std::vector<std::string> tipArgs;
    // The player would collapse: the action does not happen, a forced rest does (see steps).
    bool collapse = false;
    // A refusal met once the time step was queued: what the queue still holds is dropped.
    bool dropsQueue = false;

    int32_t minutes = -1;         // the time it takes (-1: none)
    std::vector<ItemInfo> gains;  // what the player gains (a drink's sip included)
    std::vector<ItemInfo> costs;  // what it costs the player (the time entry included)
    float chance = -1;            // the chance in percent of a fight or a hunt (-1: none)
    int32_t roll = -1;            // the draw it met (-1: none drawn)

    TempList gained;                // cards that came
    std::vector<ActCardLost> lost;  // cards that went
    std::vector<ActCardChanged> changed;
    std::vector<ActStep> steps;        // what the player is shown, in order
    std::vector<std::string> tipsNow;  // tips shown at once (not waiting in the queue)

    // A card taken in hand for its interactions.
    CardBasePtr hand;
    TagType handTag = TagType::None;
    bool closePanels = false;  // the open container and cooking panels close (the targets show)

    // The instance id the selected card has after the rule (a first search binds it).
    int64_t cardFuncId = 0;

    bool Done() const { return !refused && !collapse; }
};

// What an action or interaction is asked about: the row, the card it applies to and where
// that card lies, and what the screen knows that the rules need.
struct ActRequest {
    const ActionInfo* action = nullptr;
    const InteractionInfo* interaction = nullptr;

    // The card acted on (for an interaction, the target), its row and its holder id.
    CardBasePtr card;
    TagType tag = TagType::None;
    int64_t holderId = 0;
    // The instance id of the selected stack (a search record is found by it).
    int64_t cardFuncId = 0;
    // The whole stack the card was chosen from (pouring out a stack), none for a lone card.
    CardDataPtr stack;
    // The cooking range of the open panel: the target of the panel's own actions.
    CookingRangePtr panelRange;

    // Interactions: the card in hand, its row and holder id.
    CardBasePtr hand;
    TagType handTag = TagType::None;
    int64_t handId = 0;

    // The light, bearing and exhaustion gates (an arriving card's own action meets none).
    bool gates = true;
    bool preview = false;

    // Where a new card of that row goes: the last position the player sees, -1 for the end.
    std::function<int32_t(TagType)> lastIndexInView;
};
