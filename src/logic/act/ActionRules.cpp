// The rules of the actions offered on one card, one function per kind. Each one says first
// what would refuse it (and, for a preview, what it would give), then carries it out.

#include <climits>

#include "common/GameRandom.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardInfo.h"
#include "data/rest/RestDataMgr.h"
#include "data/search/SearchInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "logic/act/ActRun.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/MaterialCardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/SearchData.h"
#include "logic/store/CookingRangeData.h"

namespace {

std::string Tip(const std::string& key) {
    return SystemTips::GetTipsContent(key);
}

bool IsFull(AttributeType type) {
    AttributeDataPtr attribute = PlayerLogic::GetAttributeData(type);
    return attribute && !(attribute->CurValue() < static_cast<float>(attribute->MaxValue()));
}

// A search of a card (P a search row): its record, made and bound to the card at the first
// search, so that the next one goes on with its progress.
bool SearchCard(ActRun& run, const CardBasePtr& card, int64_t funcId, int32_t searchId) {
    if (!card) {
        Log::Error("CheckSearchEvent carddata is null");
        return false;
    }
    SearchDataPtr record = SceneLogic::GetExploreData(funcId);
    if (!record) {
        record = SceneLogic::AddSearch(searchId);
        card->SetCurFuncId(record->KeyId());
    }
    run.SearchResult(record->OnExploreEvent(false));
    return true;
}

// The explore record of a card, made at its first exploration.
SearchDataPtr ExploreRecordOf(const CardBasePtr& card, int32_t searchId) {
    // A place's own card carries its scene's id, which the place is known by: instead of taking
    // that id away, the place's record is the saved record of that search, found again by its
    // search id (so it holds across a save and a continue, where it comes back as a plain search
    // record). A search row explored through a place's card is that place's alone.
    const int64_t id = card->CurFuncId();
    const SceneDataPtr scene =
        id > 0 && id <= INT32_MAX ? SceneLogic::GetScene(static_cast<int32_t>(id)) : SceneDataPtr();
    if (scene && scene->CurDardData() == card) {
        for (const auto& [key, record] : SceneLogic::SearchMap())
            if (record && record->SceneId() == searchId) return record;
        return SceneLogic::AddExplore(searchId);
    }
    if (SearchDataPtr record = SceneLogic::GetExploreData(id)) return record;
    // Bound to the card, so that exploring it progresses across attempts.
    SearchDataPtr record = SceneLogic::AddExplore(searchId);
    card->SetCurFuncId(record->KeyId());
    return record;
}

// The strongest weapon the player can reach, as its first card (none without one).
CardBasePtr Weapon(const MaterialCardData& weapon) {
    return weapon.CurCardData() ? weapon.CurCardData()->GetDefaultCardBase() : nullptr;
}

}  // namespace

namespace ActionRules {

void Goto(ActRun& run) {
    if (run.Preview()) return;
    SceneLogic::SwitchScene(run.param);
}

void Search(ActRun& run) {
    const CardBasePtr& card = run.req.card;
    if (SceneDataPtr scene = SceneLogic::GetScene(run.param)) {
        if (run.Preview()) return;
        std::optional<TempList> found = scene->OnExploreEvent(false);
        if (found) run.SearchResult(found);
        return;
    }
    // A preview asked without the selection reads the card's own record.
    const int64_t funcId =
        run.Preview() && run.req.cardFuncId == 0 && card ? card->CurFuncId() : run.req.cardFuncId;
    SearchDataPtr record = SceneLogic::GetExploreData(funcId);
    if (!record) {
        if (run.Preview()) return;
        record = SceneLogic::AddSearch(run.param);
        if (card) card->SetCurFuncId(record->KeyId());
        run.out.cardFuncId = record->KeyId();
    }
    const SearchInfo* search = record->CurSearchInfo();
    if (search && !search->IsLimit && record->CurExplore() >= 100) {
        run.Refuse("Operate_Search_Finish");
        return;
    }
    if (run.Preview()) return;
    run.SearchResult(record->OnExploreEvent(false));
}

void LootSelf(ActRun& run) {
    if (run.Preview()) return;
    run.AddNewCards(run.req.card->GetProductList());
}

void ConsumeSelf(ActRun& run) {
    if (run.Preview()) return;
    if (const CardBasePtr& card = run.req.card) {
        run.AddNewCards(card->GetSelfConsumeList());
        run.Remove(card, run.req.tag, run.req.holderId);
    } else if (const CookingRangePtr& range = run.req.panelRange) {
        // From the open cooking-range panel: the range itself is used up.
        if (const CardBasePtr& shown = range->CurCard()) run.AddNewCards(shown->GetSelfConsumeList());
        run.RemoveCookingRange(range);
    }
}

void Drink(ActRun& run) {
    const CardBasePtr& card = run.req.card;
    // A drink from a vessel quenches what its water gives, which no table row lists: the
    // answer counts that sip with the row's own gains (a lake's sip and its drink are one).
    const auto sip = static_cast<int32_t>(card->DrinkGain());
    if (sip > 0) {
        const auto water = static_cast<int32_t>(AttributeType::Water);
        auto same = run.out.gains.begin();
        while (same != run.out.gains.end() && same->Id != water) ++same;
        if (same != run.out.gains.end())
            same->Value += sip;
        else
            run.out.gains.insert(run.out.gains.begin(), ItemInfo(water, sip));
    }
    if (IsFull(AttributeType::Water)) {
        run.Refuse("Operate_Drink_Tips");
        return;
    }
    // A dry puddle or pit gives nothing to drink: the sip is refused, not paid for. (A dry
    // vessel that goes when dry, P = 1, is still taken away.)
    const float held = card->GetAttributeValue(ComAttributeType::DefaultWater);
    if (!(held > 0.0f) && held != -1.0f && run.param != 1) {
        run.Refuse("Operate_Drink_Empty_Tips");
        return;
    }
    if (run.Preview()) return;
    if (TempOpt emptied = card->DrinkEvent()) {
        run.AddNewCards(TempList{*emptied});
        run.Remove(card, run.req.tag, run.req.holderId);
    } else if (card->GetAttributeValue(ComAttributeType::DefaultWater) == 0.0f && run.param == 1) {
        run.Remove(card, run.req.tag, run.req.holderId);
    }
}

void Work(ActRun&) {
    // Only the time and the row's attribute lists.
}

void Unload(ActRun& run) {
    if (run.Preview()) return;
    const CardBasePtr& card = run.req.card;
    if (TempOpt emptied = card->UnloadWater()) run.AddNewCards(TempList{*emptied});
    run.Remove(card, run.req.tag, run.req.holderId);
}

void UnloadAll(ActRun& run) {
    if (run.Preview()) return;
    const CardBasePtr& card = run.req.card;
    const CardDataPtr& stack = run.req.stack;
    if (!stack) {
        // No stack in view (an arriving card): the one card alone.
        if (TempOpt emptied = card->UnloadWater()) {
            SceneLogic::AddNewCardList({*emptied});
            run.out.gained.push_back(*emptied);
        }
        run.Remove(card, run.req.tag, run.req.holderId);
        return;
    }
    // The stack lays its emptied cards into the scene itself.
    stack->AllUnloadWater();
    run.RemoveCards(stack->ItemId(), stack->CurNum(), run.req.tag, run.req.holderId);
}

void LootPick(ActRun& run) {
    const CardBasePtr& card = run.req.card;
    if (card->ObtainSpecifyProduct()) {
        run.Refuse("Operate_LootPick_Tips");
        return;
    }
    if (run.Preview()) return;
    run.AddNewCards(card->GetSpecifyProductList());
}

void Eat(ActRun& run) {
    if (IsFull(AttributeType::Food)) {
        run.Refuse("Operate_Eat_Tips");
        return;
    }
    if (run.Preview()) return;
    const CardBasePtr& card = run.req.card;
    run.AddNewCards(card->GetSelfConsumeList());
    run.Remove(card, run.req.tag, run.req.holderId);
}

void Quench(ActRun& run) {
    if (run.Preview()) return;
    const CardBasePtr& card = run.req.card;
    if (!card) {
        if (run.req.panelRange) run.req.panelRange->DownFire();
    } else if (card->CurCardInfo() && card->CurCardInfo()->Type == CardType::Burner) {
        run.Change(card, run.req.tag, run.req.holderId, run.param);
    }
    GameLogic::CheckLight();
}

void TakeAll(ActRun& run) {
    if (run.Preview()) return;
    if (const CookingRangePtr& range = run.req.panelRange) {
        const CardBaseList cards = range->CardList();
        for (const CardBasePtr& card : cards) SceneLogic::AddCard(card);
        range->RemoveAllCard();
    }
}

void LootWater(ActRun& run) {
    const CardBasePtr& card = run.req.card;
    const float water = card->GetAttributeValue(ComAttributeType::DefaultWater);
    if (water == 0.0f || !(water >= static_cast<float>(run.param))) {
        run.Refuse("Operate_LootWater_Tips");
        return;
    }
    if (run.Preview()) return;
    TempList list;
    if (!card->LootWaterEvent(run.param, list)) {
        run.Refuse("Operate_LootWater_Tips");
        return;
    }
    for (TempData& product : card->GetProductList()) list.push_back(std::move(product));
    run.AddNewCards(list);
}

void Rest(ActRun& run) {
    if (run.Preview()) return;
    const RestInfo* rest = StaticData::RestMgr().GetRestInfo(run.param);
    if (!rest) {
        run.RefuseQuietly();
        return;
    }
    run.RestStep(rest->AttributeList, rest->Duration, false);
}

void End(ActRun& run) {
    if (run.Preview()) return;
    GameLogic::ShowEndWindow();
}

void SearchFind(ActRun& run) {
    if (run.Preview()) return;
    if (GameRandom::Range(0, 100) < run.value) {
        if (!SearchCard(run, run.req.card, run.req.holderId, run.param)) run.RefuseQuietly();
        return;
    }
    run.TipStep(Tip("Operate_SearchFind_Tips"));
}

void SearchFindAdd(ActRun& run) {
    if (run.Preview()) return;
    SearchDataPtr record = ExploreRecordOf(run.req.card, run.param);
    if (auto explore = std::dynamic_pointer_cast<ExploreData>(record))
        explore->SetSearchValue(explore->SearchValue() + run.value);
    if (GameRandom::Range(0, 100) < run.value) {
        // The finds go into the scene by themselves; an empty find says so.
        run.AddNewCards(record->OnExploreEvent(true), Tip("Operate_SearchFind_Tips"), false);
    } else {
        run.TipStep(Tip("Operate_SearchFind_Tips"));
    }
}

void InHand(ActRun& run) {
    if (run.Preview()) return;
    // What it can be used on may lie in the place's row: an open container or range lying over
    // the row closes, so that the marked cards and their buttons show.
    run.out.closePanels = true;
    run.out.hand = run.req.card;
    run.out.handTag = run.req.tag;
}

void Fight(ActRun& run) {
    const int32_t cardId = run.req.action->CardId;
    const CardInfo* monster = StaticData::CardMgr().GetCardInfo(cardId);
    const MaterialCardData weapon = SceneLogic::FilterCard();
    const CardBasePtr arm = Weapon(weapon);
    if (arm && monster)
        run.out.chance = ActRules::Chance(arm->GetAttributeValue(ComAttributeType::Attack),
                                          monster->GetAttributeValue(ComAttributeType::Attack));
    if (run.Preview()) return;
    if (!monster) {
        Log::Error("OnFightEvent names no card, " + std::to_string(cardId));
    } else {
        const std::string name = monster->Name;
        auto defeat = [&run, &name, cardId] {
            ActStep& step = run.Step(ActStepKind::FightLost);
            step.text = SystemTips::GetTipsContent("Act_Fight_Fail", {name});
            // The blows are heard with the outcome, when the player learns it.
            step.cue = SoundCue::FightThud;
            step.cardId = cardId;
            step.blood = static_cast<float>(run.param);
        };
        if (!arm) {
            defeat();
        } else {
            arm->CheckHandCardEvent(weapon.CurFuncId(), weapon.CurTagType());
            const int32_t roll = GameRandom::Range(0, 100);
            run.out.roll = roll;
            if (run.out.chance >= static_cast<float>(roll)) {
                run.TipStep(SystemTips::GetTipsContent("Act_Fight_Suc", {name}), SoundCue::FightThud);
                run.AddNewCards(monster->GetSelfConsumeList());
            } else {
                defeat();
            }
        }
    }
    // The monster is met once: it leaves at once, whatever the outcome.
    run.Remove(run.req.card, run.req.tag, run.req.holderId);
}

}  // namespace ActionRules
