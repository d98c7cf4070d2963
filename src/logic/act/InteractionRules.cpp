// The rules of one card used on another, one function per kind: H is the card in hand (the
// tool, the vessel, the fuel), X the target. Only the hunt has something to preview (its
// chance); only the water taken from a target can refuse.

#include <cstdio>

#include "common/GameRandom.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "logic/act/ActRun.h"
#include "logic/game/GameLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"

namespace {

// A missing card, or one without a table row, is of no type, so callers can branch on the answer
// without checking for null first.
bool IsCardType(const CardBasePtr& card, CardType type) {
    return card && card->CurCardInfo() && card->CurCardInfo()->Type == type;
}

// Log lines print a chance as its shortest decimal text.
std::string ChanceText(float chance) {
    char text[32];
    // %g drops trailing zeros: 50.0 prints as "50" and 62.5 as "62.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(chance));
    return text;
}

// An attribute of the card, or of its table row when there is no card.
float ValueOf(const CardBasePtr& card, int32_t cardId, ComAttributeType type) {
    // The live card comes first because its value may have moved away from its table row. An id
    // with no row counts as 0.
    if (card) return card->GetAttributeValue(type);
    const CardInfo* info = StaticData::CardMgr().GetCardInfo(cardId);
    return info ? info->GetAttributeValue(type) : 0.0f;
}

// The two cards are references, not owning copies, so a Sides is for use within one rule and must
// not outlive the request it was taken from.
struct Sides {
    const CardBasePtr& hand;
    TagType handTag;
    int64_t handId;
    const CardBasePtr& target;
    TagType targetTag;
    int64_t targetId;
};

// The order must follow the fields of Sides: the hand's three values, then the target's, whose tag
// and holder id are the request's plain tag and holderId.
Sides SidesOf(const ActRun& run) {
    return {run.req.hand, run.req.handTag, run.req.handId, run.req.card, run.req.tag, run.req.holderId};
}

// The tool spends its durability (a used-up tool goes with "Duration_Less", leaving its products).
void Wear(const Sides& s) {
    s.hand->CheckHandCardEvent(s.handId, s.handTag);
}

// Loot and LootWater2 ask this to choose between the plain and the double product list. A run
// without a kind counts as not doubled.
bool Doubled(const ActRun& run) {
    return run.kind && (run.kind->kind == ActType::DoubleLoot || run.kind->kind == ActType::DoubleLootWater2);
}

}  // namespace

namespace InteractionRules {

void LoadLiquid(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    // Read before any water is added, since afterwards an empty vessel could not be told from a
    // partly filled one.
    const float before = s.hand->GetAttributeValue(ComAttributeType::DefaultWater);
    const float source = s.target->GetAttributeValue(ComAttributeType::DefaultWater);
    // -1 marks an endless source. It has to be tested before the dry case below, which would
    // otherwise catch it as a negative amount.
    if (source == -1.0f) {
        // An endless source fills the vessel.
        s.hand->AddWaterAttribute(s.hand->GetAttributeValue(ComAttributeType::WaterCapacity));
    } else if (source <= 0.0f) {
        // A dry source leaves both cards as they are, and the vessel does not become its filled
        // form.
        return;
    } else {
        // AddWaterAttribute returns what did not fit. With 500 in the source and room for 300,
        // overflow is 200, so the source loses 300 and keeps 200.
        const float overflow = s.hand->AddWaterAttribute(source);
        s.target->ReduceAttribute(ComAttributeType::DefaultWater, source - overflow);
        if (s.target->GetAttributeValue(ComAttributeType::DefaultWater) <= 0.0f)
            run.NoWater(s.target, s.targetTag, s.targetId);
    }
    // An empty vessel becomes the filled one.
    if (before == 0.0f && run.param != 0) run.Change(s.hand, s.handTag, s.handId, run.param);
}

void UnloadLiquid(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    const float water = s.hand->GetAttributeValue(ComAttributeType::DefaultWater);
    // The target takes what it can and the rest comes back as overflow. Pouring 500 into room for
    // 300 returns 200, so the hand loses 300 and keeps 200; only a pour that fits whole empties
    // the vessel and leads to NoWater.
    const float overflow = s.target->AddAttribute(ComAttributeType::DefaultWater, water);
    if (overflow > 0.0f) {
        s.hand->ReduceAttribute(ComAttributeType::DefaultWater, water - overflow);
        if (run.param != 0) run.Change(s.target, s.targetTag, s.targetId, run.param);
    } else {
        s.hand->ReduceAttribute(ComAttributeType::DefaultWater, water);
        if (run.param != 0) run.Change(s.target, s.targetTag, s.targetId, run.param);
        run.NoWater(s.hand, s.handTag, s.handId);
    }
}

void Loot(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    // A cooking range yields its self-consume list and is taken away as a range, whatever
    // run.param says. Other targets yield their products and stay unless run.param is 1.
    if (IsCardType(s.target, CardType::CookingRange)) {
        if (CookingRangePtr range = SceneLogic::GetCooking(s.target->CurFuncId())) {
            run.AddNewCards(s.target->GetSelfConsumeList());
            run.RemoveCookingRange(range);
        }
    } else {
        run.AddNewCards(Doubled(run) ? s.target->GetDoubleProductList() : s.target->GetProductList());
        if (run.param == 1) run.Remove(s.target, s.targetTag, s.targetId);
    }
    Wear(s);
}

void ReduceDurability(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    // The cast drops any fraction, so a power of 2.9 works as 2.
    const int32_t power = static_cast<int32_t>(s.hand->GetAttributeValue(ComAttributeType::ToolPower));
    // A returned list, even an empty one, means the target is finished: its cards are given and it
    // is removed. Without a list it stays for further blows.
    if (std::optional<TempList> list = s.target->OnReduceDurabilityEvent(power)) {
        run.AddNewCards(list);
        run.Remove(s.target, s.targetTag, s.targetId);
    }
    Wear(s);
}

void Hunt(ActRun& run) {
    const Sides s = SidesOf(run);
    const InteractionInfo& info = *run.req.interaction;
    // Both values fall back to the table rows named by the interaction, so a preview can show a
    // chance before actual cards are chosen.
    const float hunting = ValueOf(s.hand, info.StartId, ComAttributeType::Hunting);
    const float difficulty = ValueOf(s.target, info.TargetId, ComAttributeType::HuntingDifficult);
    run.out.chance = ActRules::Chance(hunting, difficulty);
    if (run.Preview()) return;
    const int32_t roll = GameRandom::Range(0, 100);
    run.out.roll = roll;
    Log::Dev("成功率：" + ChanceText(run.out.chance) + "    " + std::to_string(roll));
    // A roll equal to the chance still succeeds: with a chance of 40, a roll of 40 hits and 41
    // misses.
    if (run.out.chance >= static_cast<float>(roll)) {
        run.AddNewCards(s.target->GetSelfConsumeList());
    } else {
        // The prey got away: it can be met again.
        ActStep& step = run.Step(ActStepKind::HuntMissed);
        step.text = SystemTips::GetTipsContent("Operate_Hunt_Fail");
        step.cardId = s.target->ItemId();
    }
    Wear(s);
    // With run.param 1 one card of the target's kind goes after a hit or a miss alike.
    if (run.param == 1) run.RemoveCards(s.target->ItemId(), 1, s.targetTag, s.targetId);
}

void Change(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    // The tool goes from where it lies (a container holds it by its key), so it is not kept
    // beside what it was used to make.
    if (run.value == 1) run.Remove(s.hand, s.handTag, s.handId);
    // A target bound to a cooking range stands for that range, so the card to remove is the
    // range's current default card if it has one. It is read before the range is dropped.
    CardBasePtr changed = s.target;
    if (s.target->CurFuncId() != 0)
        if (CookingRangePtr range = SceneLogic::GetCooking(s.target->CurFuncId())) {
            changed = range->CurDefaultCard() ? range->CurDefaultCard() : s.target;
            SceneLogic::RemoveCookingImmediately(s.target->CurFuncId());
        }
    run.Remove(changed, s.targetTag, s.targetId);
    run.Place(run.param);
    // A tool already given up above must not be worn as well, as wearing it out could leave its
    // products behind.
    if (run.value != 1) Wear(s);
}

void LootWater2(ActRun& run) {
    const Sides s = SidesOf(run);
    if (!s.target) return;
    const float water = s.target->GetAttributeValue(ComAttributeType::DefaultWater);
    // Zero water is refused even when run.param is 0. Otherwise the amount must cover run.param:
    // 300 against 300 passes, 299 does not. This comes before the preview returns, so a preview
    // shows the refusal too.
    if (water == 0.0f || !(water >= static_cast<float>(run.param))) {
        run.Refuse("Operate_LootWater_Tips");
        return;
    }
    if (run.Preview()) return;
    TempList list;
    // The card itself can still decline. Returning here gives no products and costs the tool no
    // durability.
    if (!s.target->LootWaterEvent(run.param, list)) {
        run.Refuse("Operate_LootWater_Tips");
        return;
    }
    TempList products = Doubled(run) ? s.target->GetDoubleProductList() : s.target->GetProductList();
    // The water comes first and the products after it, handed over as one list.
    list.insert(list.end(), products.begin(), products.end());
    run.AddNewCards(list);
    Wear(s);
}

void Fuelling(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    if (CookingRangePtr range = SceneLogic::GetCooking(s.target->CurFuncId()))
        range->AddFuelling(s.hand->GetAttributeValue(ComAttributeType::FuelValue));
    run.Remove(s.hand, s.handTag, s.handId);
}

void IgniteSelf(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    // The range is looked up by the target's holder id here, while Ignite below uses the target's
    // own CurFuncId.
    if (CookingRangePtr range = SceneLogic::GetCooking(s.targetId)) range->IgniteFire(run.param);
    run.Remove(s.hand, s.handTag, s.handId);
    run.Place(run.param);
    // The light is checked last, once the fire and the placed card are settled.
    GameLogic::CheckLight();
}

void Ignite(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    // A burner is swapped for the card run.param names, while a cooking range stays where it is
    // and is lit with run.param.
    if (IsCardType(s.target, CardType::Burner)) {
        run.Place(run.param);
        run.Remove(s.target, s.targetTag, s.targetId);
    } else if (IsCardType(s.target, CardType::CookingRange)) {
        if (CookingRangePtr range = SceneLogic::GetCooking(s.target->CurFuncId()))
            range->IgniteFire(run.param);
    }
    // Only a Tool wears from lighting. Other igniters are spent only when run.value is 1.
    if (IsCardType(s.hand, CardType::Tool)) Wear(s);
    if (run.value == 1) run.Remove(s.hand, s.handTag, s.handId);
    GameLogic::CheckLight();
}

void Fill(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    // The hand card's Freshness is added to the target's, then the hand card goes whole.
    s.target->AddAttribute(ComAttributeType::Freshness,
                           s.hand->GetAttributeValue(ComAttributeType::Freshness));
    run.Remove(s.hand, s.handTag, s.handId);
}

void UnloadChange(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    TempList list;
    // The vessel's emptied form, if it has one, is asked for before the vessel is removed, and is
    // placed together with the new card.
    if (TempOpt emptied = s.hand->CheckNoWaterChange(1)) list.push_back(*emptied);
    run.Remove(s.hand, s.handTag, s.handId);
    // Here run.value is the id of the card made, not a flag as in Change and Ignite.
    list.emplace_back(run.value, 1);
    run.Place(list);
    run.Remove(s.target, s.targetTag, s.targetId);
}

// Only the hand card goes: the target is left alone and no products are given.
void ConsumeSelf2(ActRun& run) {
    if (run.Preview()) return;
    const Sides s = SidesOf(run);
    run.Remove(s.hand, s.handTag, s.handId);
}

}  // namespace InteractionRules
