// The operation queue of the main screen: what an action shows the player, one step after
// another, each waiting for its window (time passing, new cards, tips, a monster's page, a
// rest). The rules hand over their steps; here they become windows.

#include <memory>

#include "common/GameValue.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "logic/act/ActRules.h"
#include "logic/player/PlayerLogic.h"
#include "sound/GameSound.h"
#include "view/UIWindowsView.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"

void UI_MainUI_OperateCtrl::CheckNextOperate() {
    if (m_OperateCardQueue.empty()) return;
    auto step = std::move(m_OperateCardQueue.front());
    m_OperateCardQueue.pop_front();
    if (step) step();
}

void UI_MainUI_OperateCtrl::DropOperateQueue() {
    m_OperateCardQueue.clear();
}

void UI_MainUI_OperateCtrl::QueueSteps(const std::vector<ActStep>& steps) {
    for (const ActStep& step : steps) m_OperateCardQueue.push_back(StepOf(step));
}

std::function<void()> UI_MainUI_OperateCtrl::StepOf(const ActStep& step) {
    auto next = [this] { CheckNextOperate(); };
    switch (step.kind) {
        case ActStepKind::SpendTime:
            return [next, minutes = step.minutes] {
                UIWindowsView::ShowSpendTimeWindow(minutes, 1, next, false);
            };
        case ActStepKind::ShowCards:
            return [next, cards = step.cards, cue = step.cue] {
                GameSound::Play(cue);
                UIWindowsView::ShowAddCardsWindow(cards, next);
            };
        case ActStepKind::Tip:
            return [this, text = step.text, cue = step.cue] {
                GameSound::Play(cue);
                if (!text.empty()) UIWindowsView::ShowFadeTips(text);
                CheckNextOperate();
            };
        case ActStepKind::SearchWindow:
            return [this, cards = step.cards] {
                UIWindowsView::ShowSearchWindow(cards, [this](const TempList& taken) { AddNewCards(taken); });
            };
        case ActStepKind::CardPage:
            return [next, card = step.card, tag = step.tag] {
                UIWindowsView::ShowCardDetailWindow(card, std::function<void()>(next), tag);
            };
        case ActStepKind::Rest:
            return [this, step] {
                // The run calls back once per slice, and once more if death cuts it short: the
                // queue goes on after the last slice, or at that extra call, but only once (a
                // rest shorter than a slice still runs one).
                auto left = std::make_shared<int32_t>(step.count);
                auto done = std::make_shared<bool>(false);
                UIWindowsView::ShowSpendTimeWindow(
                    GameValue::EACH_TIME, step.count,
                    [this, step, left, done] {
                        if (*done) return;
                        ActRules::ApplyStepEffect(step);
                        if (--*left > 0 && !PlayerLogic::IsDeath()) return;
                        *done = true;
                        CheckNextOperate();
                    },
                    step.needRefresh);
            };
        case ActStepKind::Settle:
            return [this, step] {
                ActRules::ApplyStepEffect(step);
                OnRefreshAllCards();
                CheckNextOperate();
            };
        case ActStepKind::FightLost:
            return [this, step] {
                GameSound::Play(step.cue);
                UIWindowsView::ShowFadeTips(step.text);
                ActRules::ApplyStepEffect(step);
                CheckNextOperate();
            };
        case ActStepKind::HuntMissed:
            return [this, step] {
                UIWindowsView::ShowFadeTips(step.text);
                CheckNextOperate();
                ActRules::ApplyStepEffect(step);
            };
        case ActStepKind::RefreshRows:
            return [this] {
                OnRefreshAllCards();
                CheckNextOperate();
            };
        case ActStepKind::RefreshAttributes:
            return [this] {
                Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH,
                                       MessengerMode::DONT_REQUIRE_LISTENER);
                CheckNextOperate();
            };
    }
    return next;
}
