// Hand mode on the main screen: a card taken in hand marks the cards it can be used on, and
// pressing one of their buttons asks the interaction rules (src/logic/act) and queues what
// they answer.

#include <algorithm>

#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/RowHolder.h"
#include "view/UIWindowsView.h"
#include "view/card/UI_MainScene_Item.h"
#include "view/extra/GameSoundHooks.h"
#include "view/mainui/UI_Card_BagItem.h"
#include "view/mainui/UI_MainUI_CardItem.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"
#include "view/window/store/UI_StoreCantainer_Ctrl.h"

// Entries are appended, not replaced, and only OnHideInteractiveEvent empties the list, so a
// second call without that in between would keep the earlier card's entries as well. Hand mode
// starts even when the card has no interactions, and from then on the touch handlers return early.
void UI_MainUI_OperateCtrl::OnInteractiveRefresh(int32_t nCardId) {
    m_IsHand = true;
    if (const ActDataMgr::InteractionList* list = StaticData::ActMgr().GetInteractionList(nCardId))
        m_InteractionList.insert(m_InteractionList.end(), list->begin(), list->end());
}

// Shows this view's buttons for the interactions that target its card. One view can match several
// entries, yet it is stored once, so OnHideInteractiveEvent cancels it a single time.
void UI_MainUI_OperateCtrl::CheckOperateEvent(UI_MainUI_CardItem* view) {
    if (!view || !m_HandInterialCard) return;
    auto mark = [this, view](const InteractionInfo* info) {
        view->RefreshInteractiveEvent(info);
        if (std::find(m_InteractionItemList.begin(), m_InteractionItemList.end(), view) ==
            m_InteractionItemList.end())
            m_InteractionItemList.push_back(view);
    };
    // A stack is judged by its default card; the stack's own id counts only when it has no such
    // card.
    if (const CardDataPtr& stack = view->CurCardData()) {
        const CardBasePtr first = stack->GetDefaultCardBase();
        const int32_t cardId = first ? first->ItemId() : stack->ItemId();
        for (const InteractionInfo* info : m_InteractionList)
            if (info->TargetId == cardId) mark(info);
    }
    // This compares the card itself, not its id, so another card of the same kind is not marked.
    // The null info stands for the held card's own button, which the click handler answers with a
    // tip.
    if (view->CurCardBaseData() && view->CurCardBaseData() == m_HandInterialCard) mark(nullptr);
}

// The scene's item is not added to m_InteractionItemList; OnHideInteractiveEvent reaches it
// through m_SceneCtrl instead.
void UI_MainUI_OperateCtrl::CheckOperateEvent(UI_MainScene_Item* view) {
    if (!view || !m_HandInterialCard) return;
    const CardBasePtr& card = view->CurCardBaseData();
    if (!card) return;
    for (const InteractionInfo* info : m_InteractionList)
        if (info->TargetId == card->ItemId()) view->RefreshInteractiveEvent(info);
}

void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(UI_MainUI_CardItem* view) {
    if (!view) return;
    // A card in the cooking row only ends the touch: no rule is asked and hand mode stays on.
    if (view->CurTagType() == TagType::Cooking) {
        ReleaseTouch();
        return;
    }
    // This has to come first, because the shared handler puts m_nTargetFuncId into the request as
    // the holder.
    OnCheckTargetFuncId(view);
    OnInteractiveClickEvent(view->CurCardBaseData(), view->CurInteractionInfo(), view->CurTagType());
}

void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(UI_MainScene_Item* view) {
    if (!view) return;
    OnInteractiveClickEvent(view->CurCardBaseData(), view->CurInteractionInfo(), TagType::None);
}

void UI_MainUI_OperateCtrl::OnCheckTargetFuncId(UI_MainUI_CardItem* view) {
    const auto* slot = dynamic_cast<UI_Card_BagItem*>(view);
    m_nTargetFuncId = RowHolderId(m_RollTagTarget, view->CurCardData() ? view->CurCardData()->CurFuncId() : 0,
                                  m_CookingRangeCtrl ? m_CookingRangeCtrl->CurCookingData() : nullptr,
                                  m_StoreCantainerCtrl ? m_StoreCantainerCtrl->CurStore() : nullptr,
                                  slot ? slot->CurIndex() : -1);
}

// Both kinds of view end here. A null info leads to the tip alone; otherwise ActRules::Interact
// decides and the outcome is shown as a collapse, a refusal or a success, tested in that order.
// Each path finishes by leaving hand mode.
void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(const CardBasePtr& target, const InteractionInfo* info,
                                                    TagType targetTag) {
    const CardBasePtr hand = m_HandInterialCard;
    if (!info) {
        // The tool's own button: it is what is held.
        UIWindowsView::ShowFadeTips(
            SystemTips::GetTipsContent("Operate_Select_Tips", {hand ? hand->Name() : std::string()}));
        OnHideInteractiveEvent();
        return;
    }
    ActRequest request = Request();
    request.interaction = info;
    request.hand = hand;
    request.handTag = m_HandTagType;
    request.handId = m_nCurFuncId;
    request.card = target;
    request.tag = targetTag;
    request.holderId = m_nTargetFuncId;
    // The request is built from the hand members, so it must be complete before
    // OnHideInteractiveEvent resets them.
    const ActOutcome outcome = ActRules::Interact(request);
    if (outcome.collapse) {
        BeatEvent(outcome);
    } else if (outcome.refused) {
        ShowRefusal(outcome);
        // A refusal leaves the steps already waiting in place unless the outcome asks for them to
        // be dropped.
        if (outcome.dropsQueue) m_OperateCardQueue.clear();
    } else {
        Present(outcome, GameSoundHooks::CueOfAction(static_cast<ActType>(info->ActInfo.ID)));
        // Starts the first waiting step; the later ones follow as each step calls
        // CheckNextOperate.
        CheckNextOperate();
    }
    OnHideInteractiveEvent();
}

// The one way out of hand mode. The marked views are cancelled before their list is emptied, since
// the list is the only record here of which views carry buttons.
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
