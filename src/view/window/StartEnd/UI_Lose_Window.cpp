#include "view/window/StartEnd/UI_Lose_Window.h"

#include "logic/player/PlayerLogic.h"
#include "view/extra/AdButton.h"
#include "view/home/UI_Journal_Windows.h"
#include "view/window/StartEnd/LeaveChoices.h"

void UI_Lose_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    OnRewardClick(pane->GetChild("reviveBtn"), "死亡原地复活广告观看点击完成", [this] {
        PlayerLogic::Revive();
        Hide();
    });
    BindLeaveChoices(*this, *pane, "重置今日广告观看点击完成");
    BindSeedLine(*pane);
}

void UI_Lose_Window::OnShown() {
    WindowEx::OnShown();
    if (ui::Component* pane = ContentPane()) ShowSeedLine(*pane);
}
