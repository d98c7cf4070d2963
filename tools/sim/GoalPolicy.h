#pragma once

#include <cstdint>
#include <vector>

#include "CarefulPolicy.h"

// The careful player with a goal: it keeps itself alive as the careful player does, and once it
// can survive the way it goes for the rescue rather than for whatever the journal opens next. The
// way is the shortest one the land knows to the card that ends the game (the radio with its
// battery, up in the tower): the battery fetched first wherever it is quickest to find, the
// roads found and walked. Before a step that leaves a place it stocks up: food that keeps into
// the hand (gathered here when little lies about), its vessels filled, and a burning torch along
// where the way ends in the dark. On the way a hungry player eats what it carries and forages
// where it stands before it would turn back.
class GoalPolicy : public CarefulPolicy {
public:
    using CarefulPolicy::CarefulPolicy;

protected:
    Plan Goal(const Screen& screen) override;
    // Eating as the careful player does, but a place that still gives food is searched before
    // game is hunted (a spear misses more fish than it takes).
    Plan Eat(const Screen& screen) override;
    // The journal only while no way to the end is known: once one is, its side entries (and the
    // walks back they ask for) wait until after the rescue.
    Plan FollowTheJournal(const Screen& screen) override;

private:
    // The first step of the way to the end, or none when no way is known yet.
    Land::Way WayToTheEnd();
    // Whether the body and the pack can take the way on now.
    bool Ready() const;
    // A step that stocks up for the walk, or none when the pack holds enough (or this place has
    // given what it can).
    Plan StockUp(const Screen& screen);
    // A search of this place that finds food, if the body can pay for it now.
    Plan Forage(const Screen& screen, const char* why);

    std::vector<int32_t> m_Ends;  // the cards with an action that ends the game
    // The tools used on a card that make one of those (the battery into the dead radio).
    std::vector<const InteractionInfo*> m_Readies;
    bool m_EndsKnown = false;
    bool m_WayKnown = false;  // the last round knew a way to the end
    // Where the stocking up began, and when (in-game minutes): a place gives its food for a few
    // hours, then the player goes on with what it has.
    int32_t m_StockAt = 0;
    int64_t m_StockSince = -1;
};
