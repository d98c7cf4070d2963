#include "view/window/Setting/UI_Setting_Window.h"

#include <algorithm>

#include "common/GameFunc.h"
#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "loader/AssetBundleDir.h"
#include "loader/GameLanguage.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/Button.h"
#include "view/UIWindowsView.h"
#include "view/blueprint/UI_BluePrint_StudyCtrl.h"
#include "view/blueprint/UI_BluePrint_Window.h"
#include "view/extra/GameSettings.h"
#include "view/home/UI_Journal_Windows.h"
#include "view/window/StartEnd/LeaveChoices.h"

namespace {
// Native advertisements sit this far inside their anchor.
constexpr float kNativeAdOffset = 50;
// The volume moves in steps of this many percent, landing on whole steps.
constexpr int kVolumeStep = 10;

int VolumeDown(int volume) {
    return volume <= 0 ? 0 : (volume - 1) / kVolumeStep * kVolumeStep;
}

int VolumeUp(int volume) {
    return std::min(100, volume / kVolumeStep * kVolumeStep + kVolumeStep);
}
}  // namespace

bool UI_Setting_Window::HasGameToSave() {
    return DataRecordLogic::HasGameToSave();
}

bool UI_Setting_Window::SaveGameInProgress() {
    if (!HasGameToSave()) return false;
    // A making under way has spent the materials of the items it began: their products are
    // saved with them (the window is closed while the spend-time window runs).
    if (auto* blueprints = UIWindowsView::Find<UI_BluePrint_Window>(); blueprints && blueprints->StudyCtrl())
        blueprints->StudyCtrl()->DeliverMade();
    return DataRecordLogic::SaveGameInProgress(DataRecordLogic::SaveMoment::Leaving);
}

void UI_Setting_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    BindLeaveChoices(*this, *pane, "设置重置今日广告观看点击完成");
    BindSeedLine(*pane);
    if (ui::Object* exit = pane->GetChild("exitBtn"))
        exit->OnClick([](ui::EventContext&) { SDKMain::Exit(); });
    // Saving is never held behind an advertisement: the game is saved at once, and a host that
    // plays them shows its full-screen one on the way out.
    if (ui::Object* saveQuit = pane->GetChild("saveQuitBtn"))
        saveQuit->OnClick([this](ui::EventContext&) {
            if (!OnSaveQuit()) return;
            if (!SDKMain::AdsAreFree()) SDKMain::ShowFullScreen([] { Log::Dev("设置保存广告观看点击完成"); });
        });
    BindPreferences(*pane);
}

void UI_Setting_Window::BindPreferences(ui::Component& pane) {
    // Each choice is the settings' own: the page shows them again after every change (F11 too).
    if (ui::Object* sound = pane.GetChild("soundBtn"))
        sound->OnClick([](ui::EventContext&) { GameSettings::SetSound(!GameSettings::Current().sound); });
    if (ui::Object* down = pane.GetChild("volumeDownBtn"))
        down->OnClick(
            [](ui::EventContext&) { GameSettings::SetVolume(VolumeDown(GameSettings::Current().volume)); });
    if (ui::Object* up = pane.GetChild("volumeUpBtn"))
        up->OnClick(
            [](ui::EventContext&) { GameSettings::SetVolume(VolumeUp(GameSettings::Current().volume)); });
    if (ui::Object* full = pane.GetChild("fullscreenBtn"))
        full->OnClick(
            [](ui::EventContext&) { GameSettings::SetFullscreen(!GameSettings::Current().fullscreen); });
    if (ui::Object* speech = pane.GetChild("speechBtn"))
        speech->OnClick([](ui::EventContext&) { GameSettings::SetSpeech(!GameSettings::Current().speech); });
    if (ui::Object* assists = pane.GetChild("assistsBtn")) {
        assists->SetText(SystemTips::GetTipsContent("Setting_Assists"));
        assists->OnClick([](ui::EventContext&) { GameSettings::SetAssists(!GameSettings::AssistsOn()); });
    }
    if (ui::Object* note = pane.GetChild("assistsNote"))
        note->SetText(SystemTips::GetTipsContent("Setting_Assists_Note"));
    // The languages the assets hold, in turn; the texts of this run were read at its start, so
    // the choice speaks from the next one.
    if (ui::Object* lang = pane.GetChild("langBtn"))
        lang->OnClick([](ui::EventContext&) {
            const auto available = GameLanguage::Available(
                GameFunc::GetBundleResPath() + std::string(AssetBundleDir::BUNDLE_PATH_STATIC_DATA));
            GameSettings::SetLanguage(GameLanguage::Next(available, GameSettings::Current().language));
        });
}

void UI_Setting_Window::RefreshPreferences() {
    ui::Component* pane = ContentPane();
    if (!pane) return;
    const PlayerSettings& now = GameSettings::Current();
    auto button = [pane](const char* name) {
        ui::Object* object = pane->GetChild(name);
        return object ? object->As<ui::Button>() : nullptr;
    };
    if (ui::Button* sound = button("soundBtn")) sound->SetSelected(now.sound);
    if (ui::Button* full = button("fullscreenBtn")) full->SetSelected(now.fullscreen);
    if (ui::Button* speech = button("speechBtn")) speech->SetSelected(now.speech);
    if (ui::Button* assists = button("assistsBtn")) assists->SetSelected(GameSettings::AssistsOn());
    if (ui::Object* lang = pane->GetChild("langBtn")) {
        std::string title =
            SystemTips::GetTipsContent("Setting_Language", {GameLanguage::DisplayName(now.language)});
        if (now.language != GameLanguage::Current())
            title += SystemTips::GetTipsContent("Setting_Language_Next");
        lang->SetText(title);
    }
    // Without sound the volume has nothing to say: it stays as it was, greyed.
    if (ui::Button* down = button("volumeDownBtn")) down->SetEnabled(now.sound && now.volume > 0);
    if (ui::Button* up = button("volumeUpBtn")) up->SetEnabled(now.sound && now.volume < 100);
    if (ui::Object* bar = pane->GetChild("volumeBar")) {
        if (auto* progress = bar->As<ui::ProgressBar>()) progress->SetValue(static_cast<float>(now.volume));
        bar->SetGrayed(!now.sound);
    }
}

bool UI_Setting_Window::OnSaveQuit() {
    // Leaving now would lose what a failed save did not keep: the player stays in the game (the
    // save has told them why).
    if (!SaveGameInProgress()) return false;
    HideImmediately();
    GameLogic::ExitGame();
    UIWindowsView::ShowCommonWindow(SystemTips::GetTipsContent("GameRecord_Save"));
    return true;
}

void UI_Setting_Window::OnShown() {
    WindowEx::OnShown();
    RefreshPreferences();
    if (ContentPane()) ShowSeedLine(*ContentPane());
    GameSettings::SetChangeListener([this] { RefreshPreferences(); });
    if (ui::Object* anchor = ContentPane() ? ContentPane()->GetChild("n50") : nullptr) {
        ui::Vec2 at = RestingStagePosition(anchor);
        SDKMain::LoadNativeExpress(nullptr, at.x + kNativeAdOffset, at.y + kNativeAdOffset);
    }
}

void UI_Setting_Window::OnHide() {
    WindowEx::OnHide();
    GameSettings::SetChangeListener(nullptr);
    SDKMain::HideNativeExpress();
}
