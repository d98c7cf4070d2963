// What the main screen tells the player without stopping them: the line that says what an
// action changed, a dish that finished cooking while the player looked elsewhere, and new cards
// brought into sight (the row scrolls to them, or glows with a count while the player is busy).

#include "data/StaticData.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActSummary.h"
#include "logic/store/CookingRangeData.h"
#include "ui/Component.h"
#include "view/UIWindowsView.h"
#include "view/mainui/UI_MainUI_DragItem.h"
#include "view/mainui/UI_MainUI_GroundCtrl.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"

namespace {
// How long the line stays, the last part of it fading.
constexpr float kResultSeconds = 3.5f;
constexpr float kResultFade = 0.6f;

// A window that passes time (or is about to): what it ends with tells its own line.
bool TimeWindowOpen() {
    for (const char* name : {"SpendTime", "Rest", "BluePrint"})
        if (UIWindowsView::IsShowing(name)) return true;
    return false;
}

void SetTitle(ui::Object* object, const std::string& text) {
    auto* component = dynamic_cast<ui::Component*>(object);
    ui::Object* title = component ? component->GetChild("title") : nullptr;
    if (title && title->Text() != text) title->SetText(text);
}
}  // namespace

void UI_MainUI_OperateCtrl::ShowResultLine(const std::string& text) {
    std::string line = text;
    // A dish done meanwhile is told with it, once.
    for (int32_t dish : m_CookedDishes) {
        const CardInfo* info = StaticData::CardMgr().GetCardInfo(dish);
        if (!info) continue;
        if (!line.empty()) line += "  ·  ";
        line += SystemTips::GetTipsContent("Cooking_Done_Tips", {info->Name});
    }
    m_CookedDishes.clear();
    if (line.empty()) return;
    m_ResultText = line;
    m_ResultTime = kResultSeconds;
    if (!m_ResultLine) return;
    SetTitle(m_ResultLine, line);
    m_ResultLine->SetAlpha(1.0f);
    m_ResultLine->SetVisible(true);
    // Above the rows and panels, under the drag image.
    if (ui::Object* parent = m_ResultLine->Parent()) {
        const int drag = m_DragCom ? parent->GetChildIndex(m_DragCom) : -1;
        if (drag > 0) parent->SetChildIndex(m_ResultLine, drag - 1);
    }
}

void UI_MainUI_OperateCtrl::HideResultLine() {
    m_ResultTime = 0;
    if (m_ResultLine && m_ResultLine->Visible()) m_ResultLine->SetVisible(false);
}

void UI_MainUI_OperateCtrl::QueueResultLine(const ActOutcome& outcome) {
    std::string line = ActSummary::Line(outcome);
    m_OperateCardQueue.push_back([this, line] {
        ShowResultLine(line);
        CheckNextOperate();
    });
}

void UI_MainUI_OperateCtrl::OnCookingFinish(int32_t cardId, int64_t rangeKey) {
    // Looking at that range's panel, the player sees the dish change.
    if (m_CookingRangeCtrl && m_CookingRangeCtrl->IsOpen() && m_CookingRangeCtrl->CurCookingData() &&
        m_CookingRangeCtrl->CurCookingData()->KeyId() == rangeKey)
        return;
    m_CookedDishes.push_back(cardId);
}

void UI_MainUI_OperateCtrl::UpdateFeedback(float dt) {
    if (m_ResultTime > 0) {
        m_ResultTime -= dt;
        if (m_ResultLine) {
            if (m_ResultTime <= 0) {
                m_ResultLine->SetVisible(false);
            } else if (m_ResultTime < kResultFade) {
                m_ResultLine->SetAlpha(m_ResultTime / kResultFade);
            }
        }
    }
    // A dish done while nothing else is being shown: said on its own (time passing in a window
    // of its own, a rest or a making, tells it with its line when it ends).
    if (!m_CookedDishes.empty() && m_OperateCardQueue.empty() && !TimeWindowOpen()) ShowResultLine({});

    const bool fingerBusy = m_IsTouch || (m_DragItem && m_DragItem->HasCard());
    auto follow = [fingerBusy](UI_MainUI_BaseCtrl* row, ui::Object* badge) {
        if (!row) return;
        const int32_t unseen = row->NewCardsOutOfSight();
        const bool covered = row->Root() && !row->Root()->Visible();
        if (unseen > 0 && (covered || fingerBusy)) {
            if (badge) {
                const std::string count = "+" + std::to_string(unseen);
                SetTitle(badge, row->NewCardsToTheRight() ? count + " \u203a" : "\u2039 " + count);
                if (!badge->Visible()) badge->SetVisible(true);
            }
            return;
        }
        if (unseen > 0) row->RevealNewCards();
        if (badge && badge->Visible()) badge->SetVisible(false);
    };
    follow(m_SceneCtrl.get(), m_SceneNew);
    follow(m_GroundCtrl.get(), m_GroundNew);
}
