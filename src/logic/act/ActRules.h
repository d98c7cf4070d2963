#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "logic/act/ActOutcome.h"

class ActionInfo;
class InteractionInfo;
class CardInfo;

// The rules of actions and interactions, asked by the screens (and the tests) with a request
// and answered with an outcome. With `preview` set the same rules answer what the row would
// do and change nothing.
namespace ActRules {

// An action chosen on a card: the gates (light, bearing, exhaustion), the kind's rule, and on
// success the row's attribute lists. Its steps end with the rows and the panels redrawn.
ActOutcome Act(const ActRequest& request);
// An interaction of the card in hand with a target: the gates (light, exhaustion), the kind's
// rule, and on success the row's attribute lists.
ActOutcome Interact(const ActRequest& request);

// The kind's own rule of an action, without the gates and without the row's attribute lists
// (an arriving card's first action, or a caller that applies those itself).
ActOutcome Rule(const ActRequest& request);

// What an action row would take and cost now, for the line that offers it (no card needed).
ActOutcome PreviewAction(const ActionInfo& action, const CardBasePtr& card = nullptr);
// What an interaction would take and cost; a missing card is read from its table row.
ActOutcome PreviewInteraction(const InteractionInfo& info, const CardBasePtr& hand = nullptr,
                              const CardBasePtr& target = nullptr);

// Whether a row names what its kind needs (scenes, searches, rests, cards); a row that does
// not is logged and refused without a word.
bool CheckContent(const ActionInfo& info, const CardBasePtr& card);
bool CheckContent(const InteractionInfo& info);

// The search window's answer, the final (maybe doubled) list: the cards are placed and an
// arriving monster acts.
ActOutcome TakeFound(const TempList& list, const ActRequest& context);
// The airdrop window's answer: the airdrop card goes and the chosen offer comes.
ActOutcome TakeAirdrop(const CardBasePtr& airdrop, const TempList* list, const ActRequest& context);
// New cards placed at once where the player sees them (no window, no monster acts).
void PlaceNewCards(const TempList& list, const ActRequest& context);

// The effect that belongs to a step's moment in the showing: a quarter hour of rest, an
// arriving card's costs, a lost fight, a missed hunt. Nothing for the other steps.
void ApplyStepEffect(const ActStep& step);

// The chance in percent of winning a fight or a hunt, in single precision:
// (a / 100 + 1) / (d / 100 + 1) x 100.
float Chance(float strength, float difficulty);
// The minutes of travel under the current bearing (-1, no time, stays -1).
int32_t TravelTime(int32_t minutes);
// Whether the current light allows a row of these light states.
bool AllowedInLight(const std::vector<DailySignType>& brightness);

}  // namespace ActRules
