// The interactions of the main screen: a card taken in hand marks the cards it can be used on,
// and pressing one of their buttons applies the interaction.

#include <algorithm>
#include <cstdio>

#include "common/GameRandom.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "sound/GameSound.h"
#include "view/UIWindowsView.h"
#include "view/card/UI_MainScene_Item.h"
#include "view/extra/GameSoundHooks.h"
#include "view/mainui/UI_Card_BagItem.h"
#include "view/mainui/UI_MainUI_CardItem.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"
#include "view/window/store/UI_StoreCantainer_Ctrl.h"

namespace {

// The data table's plain number is cast to the enum unchecked. An ID with no case of its own
// reaches the default branches below, where it passes the content check and changes no card.
ActType KindOf(const InteractionInfo& info) {
    return static_cast<ActType>(info.ActInfo.ID);
}

// A missing card, or a card without static info, matches no type, so callers can test a card's
// type without a null check first.
bool IsCardType(const CardBasePtr& card, CardType type) {
    return card && card->CurCardInfo() && card->CurCardInfo()->Type == type;
}

// With no card in hand the tip is filled with an empty name, since this runs before the caller has
// checked the hand.
std::string HandName(const CardBasePtr& card) {
    return card ? card->Name() : std::string();
}

// Log lines print a chance as its shortest decimal text.
std::string ChanceText(float chance) {
    char text[32];
    // The %g format keeps six significant digits and drops trailing zeros, so 75.0 prints as 75
    // and 133.33333 as 133.333; any float fits the 32 bytes in this form.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(chance));
    return text;
}

}  // namespace

// Both values are percentages added to a base of 1, and the result is a percentage too. Hunting 50
// against difficulty 100 gives 1.5 / 2.0 * 100 = 75, and equal values give 100. Hunting above the
// difficulty goes past 100, as the result is not clamped. The difficulty must stay above -100,
// where the divisor reaches zero.
float UI_MainUI_OperateCtrl::HuntChance(float hunting, float difficulty) {
    return (hunting / 100.0f + 1.0f) / (difficulty / 100.0f + 1.0f) * 100.0f;
}

// Appends to the interactions already collected, which stay until OnHideInteractiveEvent clears
// them. A card without a list in the static data adds nothing but still sets m_IsHand.
void UI_MainUI_OperateCtrl::OnInteractiveRefresh(int32_t nCardId) {
    m_IsHand = true;
    if (const ActDataMgr::InteractionList* list = StaticData::ActMgr().GetInteractionList(nCardId))
        m_InteractionList.insert(m_InteractionList.end(), list->begin(), list->end());
}

// Compares the view's card with the target of each collected interaction and hands the matching
// one to the view, which gives it back when its button is pressed. With no card in hand nothing is
// marked.
void UI_MainUI_OperateCtrl::CheckOperateEvent(UI_MainUI_CardItem* view) {
    if (!view || !m_HandInterialCard) return;
    auto mark = [this, view](const InteractionInfo* info) {
        view->RefreshInteractiveEvent(info);
        // Several interactions can match one view, and the last one handed over comes from the
        // latest match in list order. The search keeps the view in the list once, so it is
        // cancelled once. The list holds raw pointers, so a marked view must live until
        // OnHideInteractiveEvent has run.
        if (std::find(m_InteractionItemList.begin(), m_InteractionItemList.end(), view) ==
            m_InteractionItemList.end())
            m_InteractionItemList.push_back(view);
    };
    if (const CardDataPtr& stack = view->CurCardData()) {
        const CardBasePtr first = stack->GetDefaultCardBase();
        // A stack is matched by the item id of its default card, and by its own id only when it
        // has no such card.
        const int32_t cardId = first ? first->ItemId() : stack->ItemId();
        for (const InteractionInfo* info : m_InteractionList)
            if (info->TargetId == cardId) mark(info);
    }
    // The view showing the card in hand is marked with no interaction. The comparison is between
    // pointers, so another card with the same item id does not count. The click handler answers a
    // null interaction with the select tip.
    if (view->CurCardBaseData() && view->CurCardBaseData() == m_HandInterialCard) mark(nullptr);
}

// Matches like the overload for card items but leaves m_InteractionItemList alone;
// OnHideInteractiveEvent reaches the scene's item through m_SceneCtrl instead.
void UI_MainUI_OperateCtrl::CheckOperateEvent(UI_MainScene_Item* view) {
    if (!view || !m_HandInterialCard) return;
    const CardBasePtr& card = view->CurCardBaseData();
    if (!card) return;
    for (const InteractionInfo* info : m_InteractionList)
        if (info->TargetId == card->ItemId()) view->RefreshInteractiveEvent(info);
}

void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(UI_MainUI_CardItem* view) {
    if (!view) return;
    // A press on a view tagged as cooking only releases the touch: no interaction runs and the
    // marks stay as they are.
    if (view->CurTagType() == TagType::Cooking) {
        ReleaseTouch();
        return;
    }
    // Must run before the shared handler, which passes m_nTargetFuncId on to ApplyInteraction to
    // say where the target lies.
    OnCheckTargetFuncId(view);
    OnInteractiveClickEvent(view->CurCardBaseData(), view->CurInteractionInfo(), view->CurTagType());
}

void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(UI_MainScene_Item* view) {
    if (!view) return;
    OnInteractiveClickEvent(view->CurCardBaseData(), view->CurInteractionInfo(), TagType::None);
}

// Works out the id that, together with a tag, locates the target. It starts from the id of the
// view's stack, or 0 without one, and m_RollTagTarget may then replace it: the id of the card on
// the cooking range, the key of the open store, or the slot index in the hand. When the needed
// controller or data is absent, the first value stands.
void UI_MainUI_OperateCtrl::OnCheckTargetFuncId(UI_MainUI_CardItem* view) {
    m_nTargetFuncId = view->CurCardData() ? view->CurCardData()->CurFuncId() : 0;
    switch (m_RollTagTarget) {
        case TagType::Cooking:
            if (m_CookingRangeCtrl && m_CookingRangeCtrl->CurCookingData())
                if (const CardBasePtr& card = m_CookingRangeCtrl->CurCookingData()->CurCard())
                    m_nTargetFuncId = card->CurFuncId();
            break;
        case TagType::Container:
            if (m_StoreCantainerCtrl && m_StoreCantainerCtrl->CurStore())
                m_nTargetFuncId = m_StoreCantainerCtrl->CurStore()->KeyId();
            break;
        case TagType::Hand:
            // The cast yields null for a view that is not a bag slot, and the id set above is then
            // kept.
            if (auto* slot = dynamic_cast<UI_Card_BagItem*>(view)) m_nTargetFuncId = slot->CurIndex();
            break;
        default:
            break;
    }
}

// Checks that the card an interaction would make exists in the static data, before anything is
// spent or removed. It has to follow ApplyInteraction: a new kind that places a card from Param or
// Value needs its case here as well.
bool UI_MainUI_OperateCtrl::CheckInteractionContent(const InteractionInfo& info) const {
    auto needsCard = [&info](int32_t cardId, const char* what) {
        if (StaticData::CardMgr().GetCardInfo(cardId)) return true;
        Log::Error(std::string("OnInteractiveClickEvent ") + what + " names no card, " +
                   std::to_string(cardId) + " (start " + std::to_string(info.StartId) + ", target " +
                   std::to_string(info.TargetId) + ")");
        return false;
    };
    const int32_t param = info.ActInfo.Param;
    switch (KindOf(info)) {
        case ActType::Change:
        case ActType::IgniteSelf:
        case ActType::Ignite:
            return needsCard(param, "the card made");
        case ActType::Load_liquid:
        case ActType::unload_liquid:
            // Zero means the vessel keeps its card when liquid moves, so only another value has to
            // name a card.
            return param == 0 || needsCard(param, "the vessel made");
        case ActType::UnloadChange:
            // This kind takes the card it makes from Value, where the others above take it from
            // Param.
            return needsCard(info.ActInfo.Value, "the card made");
        default:
            return true;
    }
}

// Runs one interaction from press to finish. The light, the player's attributes and the table
// content are checked first, and a failure there ends the press before ApplyInteraction touches a
// card. After that come the cards, the sound, the attributes and the queued steps. Every way out
// calls OnHideInteractiveEvent, so the marks and the card in hand are gone afterwards.
void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(const CardBasePtr& target, const InteractionInfo* info,
                                                    TagType targetTag) {
    // A copy of the pointer, so the card stays usable here even once m_HandInterialCard has been
    // reset.
    const CardBasePtr hand = m_HandInterialCard;
    if (!info) {
        UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Operate_Select_Tips", {HandName(hand)}));
        OnHideInteractiveEvent();
        return;
    }
    if (!AllowedInLight(info->Brightness)) {
        UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Light_Dark_Tips"));
        OnHideInteractiveEvent();
        return;
    }
    const int32_t spendTime = info->GetSpendTime();
    // Tests the same costs that ReduceAttribute takes further down, together with the time, so a
    // player who cannot bear them gets BeatEvent in place of the interaction.
    if (PlayerLogic::CheckBeatEvent(info->NegativeList, spendTime)) {
        BeatEvent();
        OnHideInteractiveEvent();
        return;
    }
    if (!hand || !target || !CheckInteractionContent(*info)) {
        if (!hand || !target) Log::Error("OnInteractiveClickEvent has no card in hand or no target");
        OnHideInteractiveEvent();
        return;
    }
    // Queued before ApplyInteraction, so the time window stands ahead of the failure tip a hunt
    // may add. Its callback calls CheckNextOperate to carry the queue on. An interaction that
    // takes no time queues no window.
    if (spendTime > 0) {
        m_OperateCardQueue.push_back([this, spendTime] {
            UIWindowsView::ShowSpendTimeWindow(
                spendTime, 1, [this] { CheckNextOperate(); }, false);
        });
    }
    if (!ApplyInteraction(*info, hand, m_HandTagType, m_nCurFuncId, target, targetTag, m_nTargetFuncId)) {
        UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Operate_LootWater_Tips"));
        // Drops the time window queued above, so a refused interaction costs no time; the sound
        // and the attribute changes are skipped by the return as well.
        m_OperateCardQueue.clear();
        OnHideInteractiveEvent();
        return;
    }
    GameSound::Play(GameSoundHooks::CueOfAction(static_cast<ActType>(info->ActInfo.ID)));
    // Water poured into or out of a vessel in the hand changes what the player carries now, not
    // at the next tick: the weight bar and the travel gate read it at once.
    StoreLogic::CheckBearing();
    if (!info->PostiveList.empty()) PlayerLogic::AddAttribute(info->PostiveList);
    PlayerLogic::ReduceAttribute(info->NegativeList);
    AppendRefreshSteps();
    // Starts the queue only after every step of this interaction has been added.
    CheckNextOperate();
    OnHideInteractiveEvent();
}

// Changes the cards for one kind of interaction; the tag and id pairs say where the hand card and
// the target lie. False means refused, which only the two water looting kinds return. Every other
// path returns true, even when no card changed, and the caller then charges time and attributes.
bool UI_MainUI_OperateCtrl::ApplyInteraction(const InteractionInfo& info, const CardBasePtr& hand,
                                             TagType handTag, int64_t handId, const CardBasePtr& target,
                                             TagType targetTag, int64_t targetId) {
    const int32_t param = info.ActInfo.Param;
    const int32_t value = info.ActInfo.Value;
    auto wear = [&] { hand->CheckHandCardEvent(handId, handTag); };
    auto place = [this](int32_t cardId) { OnCheckAddNewCards(TempData(cardId, 1)); };
    switch (KindOf(info)) {
        case ActType::Load_liquid: {
            // Read before any water is added, because the test at the end of this case needs to
            // know whether the vessel was empty at the start.
            const float before = hand->GetAttributeValue(ComAttributeType::DefaultWater);
            const float source = target->GetAttributeValue(ComAttributeType::DefaultWater);
            // A source of exactly -1 does not run dry: the vessel is offered its full capacity and
            // the source is left unreduced. This test must precede the one for zero or less, which
            // would otherwise catch it.
            if (source == -1.0f) {
                hand->AddWaterAttribute(hand->GetAttributeValue(ComAttributeType::WaterCapacity));
            } else if (source <= 0.0f) {
                return true;
            } else {
                const float overflow = hand->AddWaterAttribute(source);
                // AddWaterAttribute returns what did not fit, and only the part taken leaves the
                // source. With 5 in the source and an overflow of 2, the source loses 3 and keeps
                // 2.
                target->ReduceAttribute(ComAttributeType::DefaultWater, source - overflow);
                if (target->GetAttributeValue(ComAttributeType::DefaultWater) <= 0.0f)
                    CheckNoWaterEvent(target, targetTag, targetId);
            }
            // Only a vessel that started empty turns into its filled card; one that already held
            // water keeps the card it has.
            if (before == 0.0f && param != 0) SceneLogic::ChangeCardData(hand, handTag, handId, param);
            return true;
        }
        case ActType::unload_liquid: {
            const float water = hand->GetAttributeValue(ComAttributeType::DefaultWater);
            const float overflow = target->AddAttribute(ComAttributeType::DefaultWater, water);
            if (overflow > 0.0f) {
                // Only what the target accepted leaves the hand: pouring 8 with an overflow of 3
                // takes 5, and the 3 stay in the vessel. Without overflow the vessel gives up
                // everything and is then checked for its empty form.
                hand->ReduceAttribute(ComAttributeType::DefaultWater, water - overflow);
                if (param != 0) SceneLogic::ChangeCardData(target, targetTag, targetId, param);
            } else {
                hand->ReduceAttribute(ComAttributeType::DefaultWater, water);
                if (param != 0) SceneLogic::ChangeCardData(target, targetTag, targetId, param);
                CheckNoWaterEvent(hand, handTag, handId);
            }
            return true;
        }
        case ActType::Loot:
        case ActType::DoubleLoot:
            // A cooking range is taken down through its own record and gives its self consume
            // list, where other targets give their product list, or the double one.
            if (IsCardType(target, CardType::CookingRange)) {
                if (CookingRangePtr range = SceneLogic::GetCooking(target->CurFuncId())) {
                    AddNewCardsEvent(target->GetSelfConsumeList());
                    RemoveCookingRange(range);
                }
            } else {
                AddNewCardsEvent(KindOf(info) == ActType::Loot ? target->GetProductList()
                                                               : target->GetDoubleProductList());
                if (param == 1) SceneLogic::RemoveCard(target, targetTag, targetId);
            }
            wear();
            return true;
        case ActType::Reduce_durability: {
            const int32_t power = static_cast<int32_t>(hand->GetAttributeValue(ComAttributeType::ToolPower));
            // A list comes back only when this blow finishes the target, which then gives its
            // cards and is removed. Otherwise the target stays, and the tool wears either way.
            if (std::optional<TempList> list = target->OnReduceDurabilityEvent(power)) {
                AddNewCardsEvent(list);
                SceneLogic::RemoveCard(target, targetTag, targetId);
            }
            wear();
            return true;
        }
        case ActType::Hunt:
            CheckHuntEvent(hand, target, SystemTips::GetTipsContent("Operate_Hunt_Fail"));
            wear();
            // The result of the hunt is not consulted here: with Param 1 one card of the target's
            // id is removed after success and failure alike.
            if (param == 1) SceneLogic::RemoveCard(target->ItemId(), 1, targetTag, targetId);
            return true;
        case ActType::Change: {
            // The tool goes from where it lies (a container holds it by its key), so it is not
            // kept beside what it was used to make.
            if (value == 1) SceneLogic::RemoveCard(hand, handTag, handId);
            CardBasePtr changed = target;
            if (target->CurFuncId() != 0)
                if (CookingRangePtr range = SceneLogic::GetCooking(target->CurFuncId())) {
                    // The range's default card has to be fetched before the range is removed on
                    // the next line; that card, if there is one, is what gets removed in place of
                    // the pressed one.
                    changed = range->CurDefaultCard() ? range->CurDefaultCard() : target;
                    SceneLogic::RemoveCookingImmediately(target->CurFuncId());
                }
            SceneLogic::RemoveCard(changed, targetTag, targetId);
            place(param);
            // The hand card is either used up, with Value 1, or worn, never both.
            if (value != 1) wear();
            return true;
        }
        case ActType::LootWater2:
        case ActType::DoubleLootWater2: {
            TempList list;
            // Asked before the products are added or the tool is worn, so a refusal leaves both
            // undone. On success the list it filled and the target's products are handed over as
            // one.
            if (!target->LootWaterEvent(param, list)) return false;
            TempList products = KindOf(info) == ActType::LootWater2 ? target->GetProductList()
                                                                    : target->GetDoubleProductList();
            list.insert(list.end(), products.begin(), products.end());
            AddNewCardsEvent(list);
            wear();
            return true;
        }
        case ActType::Fuelling:
            if (CookingRangePtr range = SceneLogic::GetCooking(target->CurFuncId()))
                range->AddFuelling(hand->GetAttributeValue(ComAttributeType::FuelValue));
            SceneLogic::RemoveCard(hand, handTag, handId);
            return true;
        case ActType::IgniteSelf:
            if (CookingRangePtr range = SceneLogic::GetCooking(targetId)) range->IgniteFire(param);
            SceneLogic::RemoveCard(hand, handTag, handId);
            place(param);
            // The light is checked after the burning card has been placed and the old one removed,
            // so that it reflects the new state.
            GameLogic::CheckLight();
            return true;
        case ActType::Ignite:
            // A burner is replaced by the lit card named in Param, while a cooking range stays
            // where it is and is lit with the same Param.
            if (IsCardType(target, CardType::Burner)) {
                place(param);
                SceneLogic::RemoveCard(target, targetTag, targetId);
            } else if (IsCardType(target, CardType::CookingRange)) {
                if (CookingRangePtr range = SceneLogic::GetCooking(target->CurFuncId()))
                    range->IgniteFire(param);
            }
            if (IsCardType(hand, CardType::Tool)) wear();
            if (value == 1) SceneLogic::RemoveCard(hand, handTag, handId);
            GameLogic::CheckLight();
            return true;
        case ActType::Fill:
            target->AddAttribute(ComAttributeType::Freshness,
                                 hand->GetAttributeValue(ComAttributeType::Freshness));
            SceneLogic::RemoveCard(hand, handTag, handId);
            return true;
        case ActType::UnloadChange: {
            TempList list;
            // The emptied form must be asked of the hand card before that card is removed. The
            // vessel and the target are both used up, and the player gets the emptied vessel, if
            // it has one, plus one card named by Value.
            if (TempOpt emptied = hand->CheckNoWaterChange(1)) list.push_back(*emptied);
            SceneLogic::RemoveCard(hand, handTag, handId);
            list.emplace_back(value, 1);
            OnCheckAddNewCards(list);
            SceneLogic::RemoveCard(target, targetTag, targetId);
            return true;
        }
        case ActType::ConsumeSelf2:
            SceneLogic::RemoveCard(hand, handTag, handId);
            return true;
        default:
            return true;
    }
}

// Swaps a vessel that has run dry for its empty form. A card for which CheckNoWaterChange returns
// nothing stays in place, so callers need not know which cards have such a form.
void UI_MainUI_OperateCtrl::CheckNoWaterEvent(const CardBasePtr& card, TagType tag, int64_t nFuncId) {
    if (!card) return;
    if (TempOpt emptied = card->CheckNoWaterChange(1)) {
        AddNewCardsEvent(TempList{*emptied});
        SceneLogic::RemoveCard(card, tag, nFuncId);
    }
}

// Rolls for the hunt and returns whether it succeeded. Success hands out the target's self consume
// list at once, while failure only queues a step, so its tip appears when the queue reaches it. A
// missing hand card or target counts as 0 hunting or 0 difficulty.
bool UI_MainUI_OperateCtrl::CheckHuntEvent(const CardBasePtr& handCard, const CardBasePtr& target,
                                           const std::string& failText) {
    const float hunting = handCard ? handCard->GetAttributeValue(ComAttributeType::Hunting) : 0.0f;
    const float difficulty = target ? target->GetAttributeValue(ComAttributeType::HuntingDifficult) : 0.0f;
    const float chance = HuntChance(hunting, difficulty);
    const int32_t roll = GameRandom::Range(0, 100);
    Log::Dev("成功率：" + ChanceText(chance) + "    " + std::to_string(roll));
    // The chance itself still wins: with a chance of 75, a roll of 75 succeeds and 76 fails.
    const bool success = chance >= static_cast<float>(roll);
    if (success) {
        if (target) AddNewCardsEvent(target->GetSelfConsumeList());
        return true;
    }
    // The id is copied now because the step runs later, when ApplyInteraction may already have
    // removed the target.
    const int32_t prey = target ? target->ItemId() : 0;
    m_OperateCardQueue.push_back([this, failText, prey] {
        UIWindowsView::ShowFadeTips(failText);
        CheckNextOperate();
        SceneLogic::BackItem(prey);
    });
    return false;
}

// Ends the current interaction, done or not. The views are cancelled before their list is cleared,
// since the list is the only record here of which were marked. The hand tag and card are reset
// too, so a caller must have read them before this.
void UI_MainUI_OperateCtrl::OnHideInteractiveEvent() {
    m_InteractionList.clear();
    for (UI_MainUI_CardItem* view : m_InteractionItemList) view->CancelInteractiveEvent();
    m_InteractionItemList.clear();
    m_HandTagType = TagType::None;
    m_HandInterialCard.reset();
    m_IsHand = false;
    if (m_SceneCtrl)
        if (UI_MainScene_Item* head = m_SceneCtrl->MainSceneItem()) head->CancelInteractiveEvent();
}
