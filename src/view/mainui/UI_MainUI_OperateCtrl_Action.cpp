// The entries of the action rules on the main screen: an action chosen on a card, the search
// and airdrop windows' answers, new cards placed where the player sees them. The rules answer
// (src/logic/act); this file asks them and queues what the answer says.

#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/act/ActionInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "sound/GameSound.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSoundHooks.h"
#include "view/mainui/UI_MainUI_CardItem.h"
#include "view/mainui/UI_MainUI_GroundCtrl.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"
#include "view/window/store/UI_StoreCantainer_Ctrl.h"

ActRequest UI_MainUI_OperateCtrl::Request() const {
    ActRequest request;
    request.cardFuncId = m_nCurCardFuncId;
    request.panelRange = m_CookingRangeCtrl ? m_CookingRangeCtrl->CurCookingData() : nullptr;
    request.lastIndexInView = [this](TagType tag) {
        if (tag == TagType::Ground) return m_GroundCtrl ? m_GroundCtrl->GetLastIndexInView() : -1;
        if (tag == TagType::Scene) return m_SceneCtrl ? m_SceneCtrl->GetLastIndexInView() : -1;
        return -1;
    };
    return request;
}

void UI_MainUI_OperateCtrl::ShowRefusal(const ActOutcome& outcome) {
    if (!outcome.tipKey.empty())
        UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent(outcome.tipKey, outcome.tipArgs));
}

void UI_MainUI_OperateCtrl::TakeHand(const ActOutcome& outcome) {
    if (outcome.closePanels) {
        if (m_CookingRangeCtrl && m_CookingRangeCtrl->IsOpen()) m_CookingRangeCtrl->Close();
        if (m_StoreCantainerCtrl && m_StoreCantainerCtrl->IsOpen()) m_StoreCantainerCtrl->ClosePanel();
    }
    if (!outcome.hand) return;
    m_HandInterialCard = outcome.hand;
    m_HandTagType = outcome.handTag;
    OnInteractiveRefresh(outcome.hand->ItemId());
}

void UI_MainUI_OperateCtrl::OnClickEvent(const ActionInfo* info) {
    if (!info) {
        // The card detail closed without a choice.
        m_CurSelectCard.reset();
        m_CurSelectCardItem = nullptr;
        return;
    }
    // Acting on something else puts away the card in hand: the time the action takes may burn,
    // spoil or break it, and its targets would still offer what it can no longer do.
    if (m_IsHand) OnHideInteractiveEvent();
    ActRequest request = Request();
    request.action = info;
    request.card = m_CurSelectCard;
    request.tag = m_CurSelectCardItem ? m_CurSelectCardItem->CurTagType() : TagType::None;
    request.holderId = m_nCurFuncId;
    request.stack = m_CurSelectCardItem ? m_CurSelectCardItem->CurCardData() : nullptr;
    m_CurActionInfo = info;
    const ActOutcome outcome = ActRules::Act(request);
    m_nCurCardFuncId = outcome.cardFuncId;
    if (outcome.collapse) {
        BeatEvent(outcome);
        return;
    }
    if (outcome.refused) {
        // Refused: nothing of it is shown and nothing of it is spent. (A tip shown before this
        // one ends would call off its ending: the card is let go at once.)
        ShowRefusal(outcome);
        if (outcome.dropsQueue) m_OperateCardQueue.clear();
        ReleaseAction();
        return;
    }
    Present(outcome, GameSoundHooks::CueOfAction(static_cast<ActType>(info->ActItemInfo.ID)));
    CheckNextOperate();
    ReleaseAction();
}

void UI_MainUI_OperateCtrl::Present(const ActOutcome& outcome, SoundCue cue) {
    for (const std::string& tip : outcome.tipsNow) UIWindowsView::ShowFadeTips(tip);
    TakeHand(outcome);
    GameSound::Play(cue);
    QueueSteps(outcome.steps);
}

bool UI_MainUI_OperateCtrl::OperateActEvent(const ActionInfo* info, const CardBasePtr& selectCard,
                                            TagType selectTag, int64_t nFuncId) {
    if (!info) return false;
    ActRequest request = Request();
    request.action = info;
    request.card = selectCard;
    request.tag = selectTag;
    request.holderId = nFuncId;
    request.stack = m_CurSelectCardItem ? m_CurSelectCardItem->CurCardData() : nullptr;
    const ActOutcome outcome = ActRules::Rule(request);
    m_nCurCardFuncId = outcome.cardFuncId;
    if (outcome.refused) {
        ShowRefusal(outcome);
        return false;
    }
    for (const std::string& tip : outcome.tipsNow) UIWindowsView::ShowFadeTips(tip);
    TakeHand(outcome);
    QueueSteps(outcome.steps);
    return true;
}

// Lets go of the selected card and closes its detail window. The queue, the card in hand and the
// holder ids are left alone.
void UI_MainUI_OperateCtrl::ReleaseAction() {
    m_CurSelectCard.reset();
    m_CurSelectCardItem = nullptr;
    m_CurActionInfo = nullptr;
    UIWindowsView::HideCardDetailWindow();
}

void UI_MainUI_OperateCtrl::AddNewCards(const TempList& list) {
    const ActOutcome outcome = ActRules::TakeFound(list, Request());
    for (const std::string& tip : outcome.tipsNow) UIWindowsView::ShowFadeTips(tip);
    QueueSteps(outcome.steps);
    CheckNextOperate();
}

void UI_MainUI_OperateCtrl::AirdropAddNewCards(const TempList* list) {
    const ActOutcome outcome = ActRules::TakeAirdrop(m_CurSelectCard, list, Request());
    m_CurSelectCard.reset();
    m_CurSelectCardItem = nullptr;
    for (const std::string& tip : outcome.tipsNow) UIWindowsView::ShowFadeTips(tip);
    QueueSteps(outcome.steps);
    if (list) CheckNextOperate();
    OnRefreshAllCards();
}

void UI_MainUI_OperateCtrl::OnCheckAddNewCards(const TempList& list) {
    ActRules::PlaceNewCards(list, Request());
}

void UI_MainUI_OperateCtrl::OnCheckAddNewCards(const TempData& data) {
    OnCheckAddNewCards(TempList{data});
}

void UI_MainUI_OperateCtrl::BeatEvent(const ActOutcome& outcome) {
    // The rest begins with the words instead of after them: a tip shown before they end would
    // call off their ending, and the fall would never come to its rest.
    for (const std::string& tip : outcome.tipsNow) UIWindowsView::ShowFadeTips(tip);
    QueueSteps(outcome.steps);
    m_OperateCardQueue.push_back([this] {
        Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH,
                               MessengerMode::DONT_REQUIRE_LISTENER);
        ReleaseAction();
        CheckNextOperate();
    });
    CheckNextOperate();
}
