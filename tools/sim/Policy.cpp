#include "Policy.h"

#include <vector>

#include "CarefulPolicy.h"
#include "GoalPolicy.h"
#include "SimGame.h"

namespace {

// Uniform among what the screen offers: every tap, and every card that can be lifted (carried
// to a row drawn uniformly among the others).
class CarelessPolicy : public Policy {
public:
    using Policy::Policy;

    std::optional<Decision> Choose(const Screen& screen, const PlayContext& context) override {
        (void)context;
        if (auto flow = Flow(screen)) return flow;
        std::vector<const Choice*> options;
        for (const auto& c : screen.taps)
            if (!Forbidden(c)) options.push_back(&c);
        const size_t taps = options.size();
        for (const auto& c : screen.lifts) options.push_back(&c);
        if (options.empty()) return std::nullopt;
        const size_t i = Pick(options.size());
        const Choice* choice = options[i];
        if (i < taps) return Decision{choice->step, choice, "any tap"};
        std::vector<const std::string*> targets;
        for (const auto& t : screen.dropTargets)
            if (t != choice->list && t != choice->step.path) targets.push_back(&t);
        if (targets.empty()) return Decision{choice->step, choice, "any tap"};
        // Now and then a longer hold, which lifts more cards of a stack.
        const float hold = Pick(3) == 0 ? 0.5f : 0.0f;
        return Decision{SimStep::Drag(choice->step.path, *targets[Pick(targets.size())], hold), choice,
                        "any drag"};
    }
};

}  // namespace

std::unique_ptr<Policy> Policy::Make(PolicyKind kind, uint64_t seed) {
    if (kind == PolicyKind::Careless) return std::make_unique<CarelessPolicy>(seed);
    if (kind == PolicyKind::Goal) return std::make_unique<GoalPolicy>(seed);
    return std::make_unique<CarefulPolicy>(seed);
}

std::optional<Decision> Policy::Flow(const Screen& screen) {
    for (const char* start : {"LoginWindow", "HomeView", "StartDialogueWindow"}) {
        if (screen.top != start) continue;
        const std::string path = std::string(start) + "/startBtn";
        if (const Choice* c = screen.Find(path)) return Decision{c->step, c, "into the game"};
    }
    // A game saved and left is taken up again (from the home page in one tap).
    if (screen.top == "HomeView")
        if (const Choice* c = screen.Find("HomeView/continueBtn"))
            return Decision{c->step, c, "continue the game"};
    if (screen.top == "ContinueWindow")
        if (const Choice* c = screen.Find("ContinueWindow/continueBtn"))
            return Decision{c->step, c, "continue the game"};
    return std::nullopt;
}

bool Policy::Forbidden(const Choice& choice) {
    if (choice.root == "SettingWindow")
        return choice.name == "quitBtn" || choice.name == "exitBtn" || choice.name == "resetTodayBtn";
    // The lose window ends the game the simulator plays; the home flow is the flow's.
    return choice.root == "LoseWindow" || choice.root == "LoginWindow" || choice.root == "HomeView" ||
           choice.root == "ContinueWindow";
}
