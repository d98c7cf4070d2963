#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/Routine.h"

class MainCoroutine;
class UIManager;

// The game's root: what happens when it is created, on its first frame, every frame and at
// quit. The boot sequence shows the loading cover, reads the tips, the tables and the UI
// package one step per frame, and ends on the login window.
class ISDKHost;

class GameMain {
public:
    GameMain();
    ~GameMain();
    GameMain(const GameMain&) = delete;
    GameMain& operator=(const GameMain&) = delete;

    // The host of the advertisements and the login a platform brings (a phone's activity);
    // none: the desktop's, where everything completes at once.
    static inline std::function<std::shared_ptr<ISDKHost>()> s_MakeHost;

    // The root object was created (the stage exists).
    void OnAwake();
    // The first frame: starts the boot sequence on a pooled runner.
    void OnStart();
    void OnUpdate();
    void OnFocus(bool focused) { (void)focused; }
    // The player closes the game (the window's close, Alt+F4, the settings' close button): a
    // game in progress is saved the way "save and leave" saves it, so nothing is lost. False
    // when the game stays open: that save failed (its tip says why), the first time only.
    bool OnCloseRequested();
    // The application goes to the background (a phone's home key, a call): the system may end
    // it there without a word, so the game in progress is saved now. True when nothing was lost.
    bool OnBackground();
    void OnQuit();

    static Routine InitLoadSync();
    // The folder the tables and tips are read from, when not the language's own (a world
    // with mods).
    static void SetTablesFolder(std::string folder) { s_TablesFolder = std::move(folder); }
    static void InitGameLoader();
    // True once the boot sequence has ended: on the login window, or on the message that the
    // tables hold no world.
    static bool Booted() { return s_Booted; }
    // The tables hold no world (no cards, scenes or actions): the boot showed why instead of
    // the login window, and the game cannot start.
    static bool CannotStart() { return s_CannotStart; }
    // The player closed that message: the program ends.
    static bool QuitRequested() { return s_QuitRequested; }

private:
    // Shows why the tables cannot make a world; true when they cannot.
    static bool RefuseEmptyWorld();

    std::unique_ptr<MainCoroutine> m_MainCoroutine;
    std::unique_ptr<UIManager> m_UIManager;
    bool m_Started = false;
    // A close was refused because the save failed: the next one ends the game regardless.
    bool m_CloseRefused = false;
    static bool s_Booted;
    static bool s_CannotStart;
    static bool s_QuitRequested;
    static std::string s_TablesFolder;
    // --watch: a mod changed; its world is rebuilt and read again while no game is on.
    static void WatchMods();
};
