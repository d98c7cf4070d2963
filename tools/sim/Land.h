#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class ActionInfo;
class InteractionInfo;
class SearchItemInfo;

// What a player who has learned the land knows: where each card comes from (which search of
// which place finds it, which card yields it, which tool on which card makes it, which
// blueprint) and which road leads to each place, from the world's tables; and, from the game as
// it stands, what is at hand, where the player is and how far each place is explored. From that
// it finds the first step on the shortest way to a card or a place.
class Land {
public:
    // Beyond every way there is.
    static constexpr double kFar = 1e9;

    // One step on the way, as the main screen offers it.
    struct Way {
        enum class Kind {
            None,   // no way is known
            Here,   // already at hand (or there)
            Act,    // an action of a card on the screen: `card`, its line `line`
            Use,    // the tool `card` used on the card `target`
            Study,  // study the blueprint `blueprint`
            Make,   // make the blueprint `blueprint`
            Carry,  // take the card `card` into the hand, for the way on
            Wait,   // something is under way (a blueprint being studied): other things meanwhile
        };
        Kind kind = Kind::None;
        int32_t card = 0;
        int line = -1;
        int32_t target = 0;
        int32_t blueprint = 0;
        // The time the whole way will take, in hours: a guess from the tables.
        double hours = kFar;
        // The way ends in a search that may bring a monster.
        bool risky = false;
        // The step leaves this place (a road taken).
        bool leaves = false;
        // What the step is for, for the trace.
        std::string what;

        bool Known() const { return kind != Kind::None; }
    };

    // Reads the world's tables; the tables must be loaded.
    void Learn();
    bool Learned() const { return m_Learned; }
    // How deep a way may lead (a card for a tool for a card...), and so how far round by roads
    // not found yet: each place beyond the known roads takes a few steps of it.
    void SetDepth(int depth) { m_Depth = depth; }

    // A new round of planning: the world may have changed since the last.
    void NewRound();
    // The first step to having the card at hand (in the hand, or lying here).
    Way Obtain(int32_t card);
    // The first step to being in that place.
    Way Reach(int32_t scene);
    // The first step to that place by the roads known already, or none.
    Way Walk(int32_t scene);
    // The first step to using a tool on a card (both fetched or found first), or to an action of
    // a card (by torchlight where the action wants it).
    Way Use(const InteractionInfo* use);
    Way Act(int32_t card, int line);

    // Whether a burning torch is in the hand: dark places can be searched.
    static bool LitInHand();
    // Whether the card is at hand: in the hand (or a container there), in the rows here, or the
    // place's own card.
    static bool AtHand(int32_t card);
    static bool InHand(int32_t card);
    // How many of one card of a blueprint's line are at hand, the most of any: a line is made of
    // one of its cards, not of a mix.
    static int32_t MostOfOne(const std::vector<int32_t>& cards);
    // Whether the card is the one that stands for the place (the head card of its row).
    static bool IsPlaceCard(int32_t scene, int32_t card);

private:
    struct Found {  // a search row finds the card
        int32_t search = 0;
        const SearchItemInfo* item = nullptr;
    };
    struct Searcher {  // an action that searches a search row
        int32_t card = 0;
        int line = 0;
        const ActionInfo* act = nullptr;
    };
    struct Yield {  // an action of a card yields the card
        int32_t card = 0;
        int line = 0;
        const ActionInfo* act = nullptr;
    };
    struct Made {  // a tool used on a card yields or makes the card
        const InteractionInfo* use = nullptr;
    };

    Way ObtainFrom(int32_t card, int depth);
    // The first step to one more of the card, whether one is at hand or not.
    Way Another(int32_t card, int depth);
    Way ReachFrom(int32_t scene, int depth);
    Way BySearch(int32_t card, const Found& found, int depth);
    Way ByUse(const InteractionInfo* use, int depth);
    // The way on with a burning torch in the hand first, for a dark place.
    Way ByTorchlight(const Way& way, int depth);
    Way ByBlueprint(int32_t blueprint, int depth);
    // A step that first takes a card into the hand when the way needs it elsewhere.
    Way WithCarried(const Way& way, int32_t card) const;
    void KnownRoads();

    bool m_Learned = false;
    int m_Depth = 14;
    std::map<int32_t, std::vector<Found>> m_FoundBy;
    std::map<int32_t, std::vector<Searcher>> m_SearchedBy;
    std::map<int32_t, std::vector<Yield>> m_YieldedBy;
    std::map<int32_t, std::vector<Made>> m_MadeBy;
    std::map<int32_t, std::vector<int32_t>> m_Blueprints;  // card -> blueprints making it
    std::map<int32_t, std::vector<int32_t>> m_LiesIn;      // card -> places it lies in at first
    std::map<int32_t, std::vector<int32_t>> m_SignsTo;     // place -> road signs leading there

    // One planning round: the ways found so far, and what is being worked out (a way round).
    std::map<int32_t, Way> m_Cards, m_Places;
    std::set<int32_t> m_CardsOpen, m_PlacesOpen;
    // The roads known from here: the walk to each place and the road sign to take first.
    struct Road {
        double hours = 0;
        int32_t sign = 0;
        int line = -1;
    };
    std::map<int32_t, Road> m_Roads;
    int32_t m_RoadsFrom = -1;
};
