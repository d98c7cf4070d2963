/*
 * Wires the death page's buttons once in OnInit and writes its texts anew at each showing in
 * OnShown. The revive button's own title is read at init and handed to ShowAssistButton on every
 * showing, so OnInit has to come first. Both steps do nothing when the window has no content pane.
 */
#include "view/window/StartEnd/UI_Lose_Window.h"

#include "data/tips/SystemTips.h"
#include "logic/player/PlayerLogic.h"
#include "ui/Component.h"
#include "ui/Controller.h"
#include "view/extra/AdButton.h"
#include "view/home/UI_Journal_Windows.h"
#include "view/window/StartEnd/LeaveChoices.h"

namespace {

// A fight is tested before the attribute, so a player killed in a fight with Food recorded still
// reads the fight line. Energy and Strength share one line, and an attribute without a case of its
// own falls to the wounds line.
std::string CauseText(const DeathCause& cause) {
    if (cause.fight) return SystemTips::GetTipsContent("Lose_Cause_Fight");
    switch (cause.attribute) {
        case AttributeType::Food:
            return SystemTips::GetTipsContent("Lose_Cause_Food");
        case AttributeType::Water:
            return SystemTips::GetTipsContent("Lose_Cause_Water");
        case AttributeType::Energy:
        case AttributeType::Strength:
            return SystemTips::GetTipsContent("Lose_Cause_Energy");
        case AttributeType::Warmth:
            return SystemTips::GetTipsContent("Lose_Cause_Warmth");
        default:
            return SystemTips::GetTipsContent("Lose_Cause_Wounds");
    }
}

}  // namespace

void UI_Lose_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* revive = pane->GetChild("reviveBtn")) m_ReviveTitle = revive->Text();
    OnRewardClick(pane->GetChild("reviveBtn"), "死亡原地复活广告观看点击完成", [this] {
        // Chosen while the assists are off (a page left open as they were switched): no rescue.
        if (!AssistsOffered()) return;
        PlayerLogic::Revive();
        Hide();
    });
    BindLeaveChoices(*this, *pane, "重置今日广告观看点击完成");
    BindSeedLine(*pane);
}

void UI_Lose_Window::OnShown() {
    WindowEx::OnShown();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    ShowSeedLine(*pane);
    const bool assists = AssistsOffered();
    // Page 1 goes with the assists and page 0 without. The same `assists` value decides the extra
    // sentence below, so page and text agree within one showing.
    if (ui::Controller* page = pane->GetController("assistCtrl")) page->SetSelectedIndex(assists ? 1 : 0);
    ShowAssistButton(pane->GetChild("reviveBtn"), m_ReviveTitle);
    if (ui::Object* content = pane->GetChild("content"))
        content->SetText(CauseText(PlayerLogic::LastDeathCause()));
    if (ui::Object* choices = pane->GetChild("choices")) {
        std::string text = SystemTips::GetTipsContent("Lose_Choices");
        if (assists) text += " " + SystemTips::GetTipsContent("Lose_Choices_Assist");
        choices->SetText(text);
    }
}
