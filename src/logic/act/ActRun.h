#pragma once

// What a rule works with: the request, the outcome it fills and the few moves every rule makes
// (cards gained, lost and changed; steps shown). Only the rules include this.

#include <optional>
#include <string>
#include <vector>

#include "logic/act/ActKinds.h"
#include "logic/act/ActOutcome.h"

struct ActRun {
    ActRun(const ActRequest& request, ActOutcome& outcome);

    const ActRequest& req;
    ActOutcome& out;
    const ActKind* kind = nullptr;
    int32_t param = 0;
    int32_t value = 0;

    bool Preview() const { return req.preview; }
    // Refused with that tip (only the first refusal counts).
    void Refuse(const std::string& tipKey, std::vector<std::string> args = {});
    // Refused without a word: the row names what the tables do not have (logged by the caller).
    void RefuseQuietly();

    // The new-cards pipeline: the cards shown (or the tip when there are none), placed at once
    // when `add`, then an arriving monster or forced card acts.
    void AddNewCards(const std::optional<TempList>& list, const std::string& tipsWhenNone = {},
                     bool add = true, SoundCue cue = SoundCue::None);
    // A search result: offered for doubling when it can be, else added (heard as a find).
    void SearchResult(const std::optional<TempList>& list);
    // Placed at once where the player sees them, without a window and without a monster acting.
    void Place(const TempList& list);
    void Place(int32_t cardId) { Place(TempList{TempData(cardId, 1)}); }
    void Remove(const CardBasePtr& card, TagType tag, int64_t holderId);
    void RemoveCards(int32_t cardId, int32_t count, TagType tag, int64_t holderId);
    void Change(const CardBasePtr& card, TagType tag, int64_t holderId, int32_t to);
    // A fading tip as a step of its own.
    void TipStep(const std::string& text, SoundCue cue = SoundCue::None);
    ActStep& Step(ActStepKind kind);
    // An arriving monster or forced card shows itself and its first action is applied.
    void ArrivalsAct(const std::optional<TempList>& list);
    // A cooking range leaves the scene and what lay in it goes back to the scene.
    void RemoveCookingRange(const CookingRangePtr& range);
    // A vessel that ran dry becomes its emptied variant.
    void NoWater(const CardBasePtr& card, TagType tag, int64_t holderId);
    // The rest of that row, `gains` after every quarter hour.
    void RestStep(const std::vector<ItemInfo>& gains, int32_t duration, bool needRefresh);
};

// The rules of each kind (the table of kinds names them).
namespace ActionRules {
void Goto(ActRun& run);
void Search(ActRun& run);
void LootSelf(ActRun& run);
void ConsumeSelf(ActRun& run);
void Drink(ActRun& run);
void Work(ActRun& run);
void Unload(ActRun& run);
void UnloadAll(ActRun& run);
void LootPick(ActRun& run);
void Eat(ActRun& run);
void Quench(ActRun& run);
void TakeAll(ActRun& run);
void LootWater(ActRun& run);
void Rest(ActRun& run);
void End(ActRun& run);
void SearchFind(ActRun& run);
void SearchFindAdd(ActRun& run);
void InHand(ActRun& run);
void Fight(ActRun& run);
}  // namespace ActionRules

namespace InteractionRules {
void LoadLiquid(ActRun& run);
void UnloadLiquid(ActRun& run);
void Loot(ActRun& run);
void ReduceDurability(ActRun& run);
void Hunt(ActRun& run);
void Change(ActRun& run);
void LootWater2(ActRun& run);
void Fuelling(ActRun& run);
void IgniteSelf(ActRun& run);
void Ignite(ActRun& run);
void Fill(ActRun& run);
void UnloadChange(ActRun& run);
void ConsumeSelf2(ActRun& run);
}  // namespace InteractionRules
