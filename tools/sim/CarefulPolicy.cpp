#include "CarefulPolicy.h"

#include "SimGame.h"

std::optional<Decision> CarefulPolicy::Choose(const Screen& screen, const PlayContext& context) {
    (void)context;
    if (auto flow = Flow(screen)) return flow;
    for (const auto& c : screen.taps)
        if (!Forbidden(c) && c.name != "delBtn") return Decision{c.step, &c, "first offered"};
    return std::nullopt;
}
