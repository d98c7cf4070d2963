#include "view/window/Setting/UI_Setting_Window.h"

#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/home/HomeLogic.h"
#include "logic/player/PlayerLogic.h"
#include "thirdtool/SDKMain.h"
#include "view/UIWindowsView.h"
#include "view/blueprint/UI_BluePrint_StudyCtrl.h"
#include "view/blueprint/UI_BluePrint_Window.h"
#include "view/extra/AdButton.h"

namespace {
// Native advertisements sit this far inside their anchor.
constexpr float kNativeAdOffset = 50;
}  // namespace

bool UI_Setting_Window::HasGameToSave() {
    // A dead player is not written over the last good save: the lose window's choices (revive,
    // back to sunrise) stay open from that save.
    return !PlayerLogic::AttributeList().empty() && !PlayerLogic::IsDeath();
}

bool UI_Setting_Window::SaveGameInProgress() {
    if (!HasGameToSave()) return false;
    // A making under way has spent the materials of the items it began: their products are
    // saved with them (the window is closed while the spend-time window runs).
    if (auto* blueprints = UIWindowsView::Find<UI_BluePrint_Window>(); blueprints && blueprints->StudyCtrl())
        blueprints->StudyCtrl()->DeliverMade();
    DataRecordLogic::SavePalyerData();
    return DataRecordLogic::SaveGamingRecord();
}

void UI_Setting_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* quit = pane->GetChild("quitBtn"))
        quit->OnClick([this](ui::EventContext&) {
            HideImmediately();
            GameLogic::ExitGame();
        });
    if (ui::Object* exit = pane->GetChild("exitBtn"))
        exit->OnClick([](ui::EventContext&) { SDKMain::Exit(); });
    if (ui::Object* saveQuit = pane->GetChild("saveQuitBtn")) {
        MarkAdButton(saveQuit);
        saveQuit->OnClick([this](ui::EventContext&) {
            SDKMain::ShowFullScreen([this] {
                Log::Dev("设置保存广告观看点击完成");
                OnSaveQuit();
            });
        });
    }
    OnRewardClick(pane->GetChild("resetTodayBtn"), "设置重置今日广告观看点击完成", [this] {
        HideImmediately();
        HomeLogic::OnResetToday();
    });
}

void UI_Setting_Window::OnSaveQuit() {
    // Leaving now would lose what a failed save did not keep: the player stays in the game (the
    // save has told them why).
    if (!SaveGameInProgress()) return;
    HideImmediately();
    GameLogic::ExitGame();
    UIWindowsView::ShowCommonWindow(SystemTips::GetTipsContent("GameRecord_Save"));
}

void UI_Setting_Window::OnShown() {
    WindowEx::OnShown();
    if (ui::Object* anchor = ContentPane() ? ContentPane()->GetChild("n50") : nullptr) {
        ui::Vec2 at = RestingStagePosition(anchor);
        SDKMain::LoadNativeExpress(nullptr, at.x + kNativeAdOffset, at.y + kNativeAdOffset);
    }
}

void UI_Setting_Window::OnHide() {
    WindowEx::OnHide();
    SDKMain::HideNativeExpress();
}
