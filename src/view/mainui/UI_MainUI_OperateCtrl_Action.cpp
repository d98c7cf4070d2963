// The action rules of the main screen: what each kind of action does to the world, the gates
// that refuse one, the new-cards pipeline, fights and the collapse, and the queue of steps that
// shows it all to the player.

#include "common/Log.h"
#include "data/act/ActionInfo.h"
#include "logic/scene/SceneLogic.h"
#include "view/UIWindowsView.h"
#include "view/mainui/UI_MainUI_GroundCtrl.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"

void UI_MainUI_OperateCtrl::OnClickEvent(const ActionInfo* info) {
    if (!info) {
        // The card detail closed without a choice.
        m_CurSelectCard.reset();
        m_CurSelectCardItem = nullptr;
        return;
    }
}

bool UI_MainUI_OperateCtrl::OperateActEvent(const ActionInfo*, const CardBasePtr&, TagType, int64_t) {
    return false;
}

void UI_MainUI_OperateCtrl::CheckNextOperate() {
    if (m_OperateCardQueue.empty()) return;
    auto step = std::move(m_OperateCardQueue.front());
    m_OperateCardQueue.pop_front();
    if (step) step();
}

void UI_MainUI_OperateCtrl::ReleaseAction() {
    m_CurSelectCard.reset();
    m_CurSelectCardItem = nullptr;
    m_CurActionInfo = nullptr;
    UIWindowsView::HideCardDetailWindow();
}

void UI_MainUI_OperateCtrl::SearchEvent(const std::optional<TempList>&) {}

bool UI_MainUI_OperateCtrl::IsDouble(const TempList&) const {
    return false;
}

bool UI_MainUI_OperateCtrl::CheckSearchEvent(const CardBasePtr&, int64_t, int32_t) {
    return false;
}

void UI_MainUI_OperateCtrl::AddNewCardsEvent(const std::optional<TempList>& list) {
    AddNewCardsEvent(list, std::nullopt, true);
}

void UI_MainUI_OperateCtrl::AddNewCardsEvent(const std::optional<TempList>&,
                                             const std::optional<std::string>&, bool) {}

void UI_MainUI_OperateCtrl::AddNewCards(const TempList&) {}

void UI_MainUI_OperateCtrl::AirdropAddNewCards(const TempList*) {}

void UI_MainUI_OperateCtrl::CheckNewCardsMonsterEvent(const std::optional<TempList>&) {}

void UI_MainUI_OperateCtrl::OnCheckAddNewCards(const TempList& list) {
    // Both positions are read before anything is placed, so one list lands together.
    const int32_t groundIndex = m_GroundCtrl ? m_GroundCtrl->GetLastIndexInView() : -1;
    const int32_t sceneIndex = m_SceneCtrl ? m_SceneCtrl->GetLastIndexInView() : -1;
    TempList placed = list;
    for (TempData& data : placed) {
        if (data.DefaultTag() == TagType::Scene)
            data.RefreshIndex(sceneIndex);
        else if (data.DefaultTag() == TagType::Ground)
            data.RefreshIndex(groundIndex);
    }
    SceneLogic::AddNewCardList(placed);
}

void UI_MainUI_OperateCtrl::OnCheckAddNewCards(const TempData& data) {
    OnCheckAddNewCards(TempList{data});
}

void UI_MainUI_OperateCtrl::ConsumeSelfActionCard(const CardBasePtr&, TagType, int64_t) {}

void UI_MainUI_OperateCtrl::OnFightEvent(int32_t, int32_t) {}

void UI_MainUI_OperateCtrl::BeatEvent() {}
