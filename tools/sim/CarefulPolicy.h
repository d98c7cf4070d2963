#pragma once

#include "Policy.h"

// Needs first: a short list of rules, tried in order; the first that applies says what the
// player goes for, and the policy walks the screens to it (open the card, choose the action,
// take the tool in hand, press the target's button). What no rule wants is explored.
class CarefulPolicy : public Policy {
public:
    using Policy::Policy;
    std::optional<Decision> Choose(const Screen& screen, const PlayContext& context) override;
};
