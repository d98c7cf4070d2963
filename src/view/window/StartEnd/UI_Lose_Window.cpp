#include "view/window/StartEnd/UI_Lose_Window.h"

#include "logic/game/GameLogic.h"
#include "logic/home/HomeLogic.h"
#include "logic/player/PlayerLogic.h"
#include "view/extra/AdButton.h"

void UI_Lose_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* quit = pane->GetChild("quitBtn"))
        quit->OnClick([this](ui::EventContext&) {
            HideImmediately();
            GameLogic::ExitGame();
        });
    OnRewardClick(pane->GetChild("reviveBtn"), "死亡原地复活广告观看点击完成", [this] {
        PlayerLogic::Revive();
        Hide();
    });
    OnRewardClick(pane->GetChild("resetTodayBtn"), "重置今日广告观看点击完成", [this] {
        HideImmediately();
        HomeLogic::OnResetToday();
    });
}
