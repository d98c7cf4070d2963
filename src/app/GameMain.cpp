#include "app/GameMain.h"

#include <SDL.h>

#include "app/GameMods.h"
#include "common/GameFunc.h"
#include "common/Log.h"
#include "common/MainCoroutine.h"
#include "common/SingleCoroutine.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
#include "loader/AssetBundleDir.h"
#include "loader/GameLanguage.h"
#include "loader/TextLoader.h"
#include "loader/UIPackageLoader.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "view/UIManager.h"
#include "view/UIMgr.h"
#include "view/UIPkgNames.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSoundHooks.h"
#include "view/extra/UIBigLoading.h"
#include "view/mainui/UI_MainUI_Wnd.h"
#include "view/window/Setting/UI_Setting_Window.h"

bool GameMain::s_Booted = false;
bool GameMain::s_CannotStart = false;
bool GameMain::s_QuitRequested = false;
std::string GameMain::s_TablesFolder;

GameMain::GameMain() = default;

GameMain::~GameMain() {
    OnQuit();
}

void GameMain::OnAwake() {
    s_Booted = false;
    s_CannotStart = false;
    s_QuitRequested = false;
    // One finger at a time and real time: the stage takes the first touch only (the frame loop
    // drops other fingers), runs at time scale 1 and keeps running when the window loses focus.
    if (ui::Stage* stage = ui::Stage::Current()) stage->SetTimeScale(1);
    // The desktop has no host application: the login and every advertisement complete at once,
    // and the game's own "close the game" closes the window the way the player would.
    auto requestQuit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    std::shared_ptr<ISDKHost> host = s_MakeHost ? s_MakeHost() : nullptr;
    if (!host) host = std::make_shared<DesktopHost>(requestQuit);
    SDKMain::Instance().Start(std::move(host), ui::Stage::kDesignWidth, ui::Stage::kDesignHeight);
    m_MainCoroutine = std::make_unique<MainCoroutine>();
    m_UIManager = std::make_unique<UIManager>();
    GameSoundHooks::Install();
    UIMgr::Init();
    // Another language's captions stand in for the layouts' English from the first package on.
    ui::Packages::SetCaptions(GameLanguage::ReadCaptions(
        GameFunc::GetBundleResPath() + std::string(AssetBundleDir::BUNDLE_PATH_STATIC_DATA)));
    // The cover ships in its own small package so it can show before anything else is read.
    std::string bootBundle = GameFunc::GetBundleResPath() + std::string(AssetBundleDir::BUNDLE_PATH_UI) +
                             UIPkgNames::PKG_BOOT + "." + UIPackageLoader::kExtension;
    std::string error;
    if (!ui::Packages::GetByName(UIPkgNames::PKG_BOOT) && !ui::Packages::AddPackage(bootBundle, &error))
        Log::Warning("GameMain, the loading cover's package could not be read, a plain cover stands in: " +
                     error);
    UIBigLoading::Create();
}

void GameMain::OnStart() {
    if (m_Started) return;
    m_Started = true;
    SingleCoroutine::Loading(InitLoadSync());
}

void GameMain::WatchMods() {
    if (!s_Booted || UI_MainUI_Wnd::Current() || !GameMods::Changed()) return;
    const std::string folder = GameMods::Rebuild();
    const std::string errors = GameMods::ErrorText();
    s_TablesFolder = folder;
    DataRecordLogic::SetWorldMods(GameMods::LoadedNames());
    StaticData::OnDestroy();
    TextLoader::InitTextLoader(folder);
    StaticData::LoadStaticData();
    GameMods::AddPictures(ui::Packages::GetByName(UIPkgNames::PKG_GAMING));
    Log::Dev("GameMain read the mods again: " + folder);
    if (!errors.empty())
        UIWindowsView::ShowCommonWindow(errors);
    else
        UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Mods_Read_Again"));
}

void GameMain::OnUpdate() {
    WatchMods();
    SDKMain::Update();
    UIMgr::OnUpdate();
    GameSoundHooks::OnUpdate();
}

bool GameMain::OnCloseRequested() {
    if (!UI_Setting_Window::HasGameToSave()) return true;
    if (UI_Setting_Window::SaveGameInProgress()) {
        Log::Dev("GameMain saved the game in progress on close");
        return true;
    }
    // Closing now would lose what the failed save did not keep: the player stays, once, and
    // reads why; closing again (or leaving without saving) is theirs to choose.
    if (m_CloseRefused) return true;
    m_CloseRefused = true;
    Log::Dev("GameMain kept the game open: the game in progress could not be saved");
    return false;
}

bool GameMain::OnBackground() {
    if (!UI_Setting_Window::HasGameToSave()) return true;
    if (UI_Setting_Window::SaveGameInProgress()) {
        Log::Dev("GameMain saved the game in progress on going to the background");
        return true;
    }
    Log::Error("GameMain could not save the game in progress on going to the background");
    return false;
}

void GameMain::OnQuit() {
    if (!m_Started && !m_UIManager) return;
    // Windows first: they are made from the package that DestoryAll unloads.
    UIWindowsView::DestroyAll();
    UIMgr::DestoryAll();
    UIBigLoading::Destroy();
    UIPackageLoader::OnDestroy();
    m_UIManager.reset();
    if (m_MainCoroutine) m_MainCoroutine->StopAllCoroutines();
    m_MainCoroutine.reset();
    GameSoundHooks::Uninstall();
    m_Started = false;
}

void GameMain::InitGameLoader() {
    const std::string bundleRes = GameFunc::GetBundleResPath();
    TextLoader::InitTextLoader(
        !s_TablesFolder.empty()
            ? s_TablesFolder
            : GameLanguage::TablesFolder(bundleRes + std::string(AssetBundleDir::BUNDLE_PATH_STATIC_DATA)));
    ShaderLoader::InitShaderLoader(bundleRes + std::string(AssetBundleDir::BUNDLE_PATH_SHADER));
    UIPackageLoader::InitUILoader();
}

Routine GameMain::InitLoadSync() {
    UIBigLoading::Show();
    InitGameLoader();
    co_await SystemTips::LoadTipsSync();
    co_await StaticData::LoadStaticDataSync();
    co_await UIMgr::InitUISync();
    GameMods::AddPictures(ui::Packages::GetByName(UIPkgNames::PKG_GAMING));
    if (!RefuseEmptyWorld()) {
        UIWindowsView::ShowLoginWindow();
        // A mod that did not pass is left out, and the player reads why over the title.
        const std::string modErrors = GameMods::ErrorText();
        if (!modErrors.empty()) UIWindowsView::ShowCommonWindow(modErrors);
    }
    UIBigLoading::Hide();
    s_Booted = true;
}

bool GameMain::RefuseEmptyWorld() {
    const auto problems = StaticData::WhyNoWorld();
    if (problems.empty()) return false;
    s_CannotStart = true;
    // The log has the whole path; the window names the files, which fits it.
    std::string lines;
    for (const auto& problem : problems) {
        Log::Error("GameMain cannot start a game: " + problem.path + " " + problem.reason);
        lines += (lines.empty() ? "" : ", ") + problem.file + " " + problem.reason;
    }
    // The tips may be what is missing too: then the message says it in plain English.
    std::string text = SystemTips::GetTipsContent("Boot_Tables_Refused", {lines});
    if (text.rfind("Boot_Tables_Refused", 0) == 0)
        text =
            "The game cannot start from these tables: " + lines + ".\nRebuild the tables, or check --assets.";
    std::string quit = SystemTips::GetTipsContent("Boot_Quit");
    if (quit == "Boot_Quit") quit = "Quit";
    UIWindowsView::ShowCommonWindow(
        text, [] { s_QuitRequested = true; }, quit);
    return true;
}
