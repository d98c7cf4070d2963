#pragma once

#include <cstdint>

// How warm the player is kept, and how the cold gets in. Each quarter hour the attribute Warmth
// changes by the sum of:
// - the air: the common value WarmthNight at night, WarmthDay by day;
// - the place itself: the Warmth of the card that stands for it (a cold cave or ridge below 0,
//   the walls and roof of a cabin above);
// - what lies there, in the place's row and on the ground: a shelter such as the lean-to; a
//   cooking range only while its fire burns, with the Warmth of its burning form;
// - what the player carries in hand: a cloak, a burning torch.
// A card id counts once however many of it lie about (two lean-tos shelter no better than one).
// Like every drift with time, only whole quarter hours count. Sleeping keeps warm through the
// rest rows' own gains. A world whose attribute table has no Warmth row is left as it was.
class WarmthRule {
public:
    static constexpr int32_t kQuarter = 15;

    // The change of one quarter hour where the player is now.
    static float QuarterChange();
    // Applies `minutes` of it to Warmth: gains up to the maximum, losses down to nothing.
    static void CheckSpendTime(int32_t minutes);
    // The Warmth a card row gives (0 when it names none).
    static float CardWarmth(int32_t cardId);
};
