/*
 * Describes every listed act kind in one constant table, a row each, and answers lookups by
 * searching it from the top. A row ties a kind to its family, the meaning of its parameters, its
 * sound and its rule function; two kinds may share a rule, as Loot and DoubleLoot do. Row order
 * matters, because FirstOf and LastOf go by position and not by number. The table is filled during
 * static initialisation, so static initialisers in other files must not rely on it.
 */
#include "logic/act/ActKinds.h"

#include <algorithm>

#include "logic/act/ActRun.h"

namespace {

using A = ActType;
using F = ActFamily;
using R = ActRef;
using S = SoundCue;
namespace AR = ActionRules;
namespace IR = InteractionRules;

// Resting, working, changing a card, the end are quiet: the time passing says it. A fight's
// blows are heard with its outcome, once the monster's page has been answered.
const std::vector<ActKind> kKinds = {
    // kind, name, family, Param names, Value names, needs a card, cue, rule
    {A::Goto, "Goto", F::Action, R::Scene, R::None, false, S::Step, AR::Goto},
    {A::Search, "Search", F::Action, R::SceneOrSearch, R::None, false, S::SearchRustle, AR::Search},
    {A::LootSelf, "LootSelf", F::Action, R::None, R::None, true, S::SearchRustle, AR::LootSelf},
    {A::ConsumeSelf, "ConsumeSelf", F::Action, R::None, R::None, false, S::SearchRustle, AR::ConsumeSelf},
    {A::Drink, "Drink", F::Action, R::None, R::None, true, S::Water, AR::Drink},
    {A::Work, "Work", F::Action, R::None, R::None, false, S::None, AR::Work},
    {A::Unload, "Unload", F::Action, R::None, R::None, true, S::Water, AR::Unload},
    {A::UnloadAll, "UnloadAll", F::Action, R::None, R::None, true, S::Water, AR::UnloadAll},
    {A::LootPick, "LootPick", F::Action, R::None, R::None, true, S::SearchRustle, AR::LootPick},
    {A::Eat, "Eat", F::Action, R::None, R::None, true, S::Eat, AR::Eat},
    {A::Quench, "Quench", F::Action, R::CardOrNone, R::None, false, S::Water, AR::Quench},
    {A::TakeAll, "TakeAll", F::Action, R::None, R::None, false, S::SearchRustle, AR::TakeAll},
    {A::LootWater, "LootWater", F::Action, R::None, R::None, true, S::Water, AR::LootWater},
    {A::Rest, "Rest", F::Action, R::Rest, R::None, false, S::None, AR::Rest},
    {A::End, "End", F::Action, R::None, R::None, false, S::None, AR::End},
    {A::SearchFind, "SearchFind", F::Action, R::Search, R::None, false, S::SearchRustle, AR::SearchFind},
    {A::SearchFindAdd, "SearchFindAdd", F::Action, R::Search, R::None, true, S::SearchRustle,
     AR::SearchFindAdd},
    {A::InHand, "InHand", F::Action, R::None, R::None, true, S::CardLift, AR::InHand},
    {A::Fight, "Fight", F::Action, R::None, R::None, true, S::None, AR::Fight},
    {A::Load_liquid, "Load_liquid", F::Interaction, R::CardOrNone, R::None, true, S::Water, IR::LoadLiquid},
    {A::unload_liquid, "unload_liquid", F::Interaction, R::CardOrNone, R::None, true, S::Water,
     IR::UnloadLiquid},
    {A::Loot, "Loot", F::Interaction, R::None, R::None, true, S::FightThud, IR::Loot},
    {A::Reduce_durability, "Reduce_durability", F::Interaction, R::None, R::None, true, S::FightThud,
     IR::ReduceDurability},
    {A::Hunt, "Hunt", F::Interaction, R::None, R::None, true, S::FightThud, IR::Hunt},
    {A::Change, "Change", F::Interaction, R::Card, R::None, true, S::None, IR::Change},
    {A::LootWater2, "LootWater2", F::Interaction, R::None, R::None, true, S::Water, IR::LootWater2},
    {A::Fuelling, "Fuelling", F::Interaction, R::None, R::None, true, S::FireCatch, IR::Fuelling},
    {A::IgniteSelf, "IgniteSelf", F::Interaction, R::Card, R::None, true, S::FireCatch, IR::IgniteSelf},
    {A::Ignite, "Ignite", F::Interaction, R::Card, R::None, true, S::FireCatch, IR::Ignite},
    {A::Fill, "Fill", F::Interaction, R::None, R::None, true, S::Water, IR::Fill},
    {A::UnloadChange, "UnloadChange", F::Interaction, R::None, R::Card, true, S::Water, IR::UnloadChange},
    {A::ConsumeSelf2, "ConsumeSelf2", F::Interaction, R::None, R::None, true, S::Water, IR::ConsumeSelf2},
    {A::DoubleLootWater2, "DoubleLootWater2", F::Interaction, R::None, R::None, true, S::Water,
     IR::LootWater2},
    {A::DoubleLoot, "DoubleLoot", F::Interaction, R::None, R::None, true, S::FightThud, IR::Loot},
};

}  // namespace

namespace ActKinds {

// Returns the table itself, not a copy, in row order: the actions first, then the interactions.
const std::vector<ActKind>& All() {
    return kKinds;
}

// Takes a plain number, so an id without a row can be asked for and gives nullptr. The first match
// wins: a second row for the same kind would never be found.
const ActKind* Find(int32_t id) {
    auto it = std::find_if(kKinds.begin(), kKinds.end(),
                           [id](const ActKind& k) { return static_cast<int32_t>(k.kind) == id; });
    // The pointer leads into the table, which is constant and never resized, so it stays valid
    // while the program runs and the caller must not delete it.
    return it == kKinds.end() ? nullptr : &*it;
}

const ActKind* Find(int32_t id, ActFamily family) {
    const ActKind* kind = Find(id);
    // The id of Eat asked for as an Interaction gives nullptr, although Find(id) alone has a row
    // for it. The null test must come first, as an unknown id has no family to read.
    return kind && kind->family == family ? kind : nullptr;
}

SoundCue CueOf(ActType kind) {
    const ActKind* found = Find(static_cast<int32_t>(kind));
    // None has two meanings here: a kind without a row, or a row that is silent on purpose, such
    // as Work. Use Find to tell them apart.
    return found ? found->cue : SoundCue::None;
}

// Gives the id of Goto for Action and of Load_liquid for Interaction, these being the first rows
// of their families. A row put above them changes the answer.
int32_t FirstOf(ActFamily family) {
    for (const ActKind& k : kKinds)
        if (k.family == family) return static_cast<int32_t>(k.kind);
    // Reached only when the family has no row; LastOf gives 0 in that case too.
    return 0;
}

int32_t LastOf(ActFamily family) {
    int32_t last = 0;
    // No early exit: each match overwrites the one before, so the family's last row remains, Fight
    // for Action and DoubleLoot for Interaction. That is the highest id only while the family's
    // rows stand in rising id order.
    for (const ActKind& k : kKinds)
        if (k.family == family) last = static_cast<int32_t>(k.kind);
    return last;
}

}  // namespace ActKinds
