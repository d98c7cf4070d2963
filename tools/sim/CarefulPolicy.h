#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Land.h"
#include "Policy.h"
#include "common/GameEnums.h"
#include "common/GameValue.h"

class ActionInfo;
class InteractionInfo;
class BluePrintData;
class CookingRangeData;

// Needs first: a short list of rules, tried in order; the first that applies says what the
// player goes for, and the policy walks the screens to it (open the card, choose the action,
// take the tool in hand and press the target's button, open the rest or blueprint window).
// What no rule asks for is explored: the least tried thing on the screen that the body can
// afford. The rules, in order:
//   1. reach the end when it is offered;
//   2. drink before thirst runs low;
//   3. eat before hunger runs low;
//   4. keep warm: a cloak carried; towards evening the fire place fed for the night (or one
//      made), lit as the dark comes or when cold; in a world without warmth, a fire at night;
//   5. rest when tired (a bed or the rest window; the night's sleep at night);
//   6. cook raw food and untreated water;
//   7. carry water (fill a vessel at a source and keep it in hand);
//   8. study blueprints, and make what they allow, when safe;
//   9. follow the journal, its body looked after: read it when it has news, and take the next
//      step on the shortest way to what its open entries ask for (a card, a place, the call
//      for rescue at the tower), taking along the tools the way needs (see Land.h);
//  10. explore otherwise.
class CarefulPolicy : public Policy {
public:
    using Policy::Policy;
    std::optional<Decision> Choose(const Screen& screen, const PlayContext& context) override;

    // Something the player can do from the main screen, as the screens lead to it.
    struct Plan {
        enum class Kind { None, Act, Tool, Rest, Study, Make, Drag, Drop, Cook, TakeCooked, Read };
        Kind kind = Kind::None;
        int32_t card = 0;    // Act: the card; Tool: the tool; Drag, Drop: the card carried; Read: the journal
        int action = -1;     // Act: the line of the action in the card's detail window
        int32_t target = 0;  // Tool: the card it is used on
        int rest = -1;       // Rest: the line of the rest window
        int32_t blueprint = 0;  // Study, Make: the blueprint
        std::string to;         // Drag: where the card goes
        int64_t range = 0;      // Cook, TakeCooked: the cooking range (its key)
        std::string why;        // the rule that chose it
        int steps = 0;          // steps taken for it, so a plan that cannot be reached is dropped
    };

protected:
    // A rule of a player built on this one, tried after the body's needs and blueprints and
    // before the journal: none here.
    virtual Plan Goal(const Screen& screen) {
        (void)screen;
        return {};
    }

    std::optional<Decision> OnWindow(const Screen& screen, const PlayContext& context);
    std::optional<Decision> Pursue(const Screen& screen, const PlayContext& context);
    Plan Decide(const Screen& screen, const PlayContext& context);

    // The rules: each gives a plan, or none when it does not apply.
    Plan ReachTheEnd(const Screen& screen);
    Plan Drink(const Screen& screen);
    virtual Plan Eat(const Screen& screen);
    Plan RestWhenTired(const Screen& screen);
    Plan FireAtNight(const Screen& screen);
    Plan Cook(const Screen& screen);
    // Fuel for the range while it holds less than `want`, or a flame when it has fuel, does not
    // burn and `light` asks for it.
    Plan FireUp(const Screen& screen, int64_t range, const char* why, float want = 30.0f, bool light = true);
    // The first step to fuel for the range, found here.
    Plan FuelFor(const Screen& screen, const std::shared_ptr<CookingRangeData>& range);
    // A fire to cook the food on: fuel and a flame for the fire place here, or a fire place made
    // or walked to (with the food).
    Plan FireToCook(const Screen& screen, int32_t food);
    Plan CarryWater(const Screen& screen);
    // A vessel filled at a source on the screen; one already full is not topped up again.
    Plan FillAVessel(const Screen& screen, const char* why);
    Plan StudyWhenSafe(const Screen& screen);
    virtual Plan FollowTheJournal(const Screen& screen);
    // The plan that takes the way's step on this screen, or none when the screen does not offer
    // it; `waits` is set when it may be taken a little later (by daylight, rested, healed).
    Plan StepOf(const Screen& screen, const Land::Way& way, bool* waits = nullptr);
    // A card into a free hand slot, making room first when the hand is full: what is worth less
    // than the card (or than `worth`) goes to the ground.
    Plan IntoHand(const Screen& screen, int32_t card, int worth, const char* why);
    Plan Explore(const Screen& screen, const PlayContext& context);
    // The shortest rest of the rest window: time passes.
    Plan Wait();
    // Walks one place on towards the nearest known place that offers this kind of action.
    Plan Towards(const Screen& screen, ActType kind, const char* why);
    Plan TowardsPlace(const Screen& screen, const std::function<bool(int32_t)>& wanted, const char* why);

    // Actions offered by the cards on the screen that the light allows and the body affords.
    struct Offer {
        const Choice* card = nullptr;
        int32_t cardId = 0;
        const ActionInfo* act = nullptr;
        int line = 0;
    };
    std::vector<Offer> Offers(const Screen& screen) const;
    // Tools on the screen that can be used on a card on the screen.
    struct Use {
        const Choice* tool = nullptr;
        const Choice* target = nullptr;
        int32_t toolId = 0, targetId = 0;
        const InteractionInfo* info = nullptr;
    };
    std::vector<Use> Uses(const Screen& screen) const;

    static Plan ActPlan(const Offer& o, const char* why);
    static Plan UsePlan(const Use& u, const char* why);

    // An action the game refused (nothing happened: no time passed, no card came or went) is
    // not tried again for a while: the same card and line, or tool and target.
    struct Tried {
        int32_t card = 0;
        int line = -1;
        int32_t target = 0;
        auto operator<=>(const Tried&) const = default;
    };
    void Remember(Tried tried, const PlayContext& context);
    void LearnRefusals(const PlayContext& context);
    bool Refused(Tried tried, const PlayContext& context) const;
    std::optional<Tried> m_Pending;
    int64_t m_PendingMinutes = 0, m_PendingChanges = 0;
    // A ban lasts some steps, and ends sooner when the clock has moved on (a full belly empties).
    struct Until {
        int64_t step = 0, minute = 0;
        bool Holds(const PlayContext& context) const;
    };
    static Until For(const PlayContext& context);
    std::map<Tried, Until> m_Refused;
    // Plans that got nowhere (a window that never opened, a card that was not there) are not
    // made again for a while.
    std::map<std::tuple<int, int32_t, int, int32_t, int32_t>, Until> m_Unreachable;
    static std::tuple<int, int32_t, int, int32_t, int32_t> KeyOf(const Plan& p) {
        return {static_cast<int>(p.kind), p.card, p.action, p.target, p.blueprint};
    }
    const PlayContext* m_Context = nullptr;

    Plan m_Plan;
    int64_t m_LastMinutes = -1, m_SameMinuteSince = 0;
    // Where the last walk for food set out from, and when (game minutes; -1: none yet).
    int32_t m_FoodWalkFrom = 0;
    int64_t m_FoodWalkAt = -1;
    // The kinds of action and interaction this game has tried, for exploring.
    std::set<int32_t> m_Tried;
    std::set<int32_t> m_Visited;
    // The search result window doubled once already.
    bool m_Doubled = false;
    std::string m_BlueprintTab;
    Land m_Land;
    int32_t m_Entry = 0;  // the journal entry followed last, and since when (in-game minutes)
    int64_t m_EntrySince = 0;
    int m_Curious = -1;                  // whether this player tries what it has never tried before going on
    std::vector<int32_t> m_Walks;        // the places the entry followed was walked on from
    std::map<int32_t, int64_t> m_Aside;  // entries put aside, until when
    // Cards carried into the hand at one minute of the clock, and how often: a card that will
    // not go is not dragged for ever.
    std::map<int32_t, std::pair<int64_t, int>> m_CarryTries;
    std::map<int32_t, int64_t> m_Kept;  // cards taken along for the journal, and when
};
