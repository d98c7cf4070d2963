#pragma once

#include <functional>
#include <string>

#include "logic/datarecord/PlayerSettings.h"

// The player's settings while the game runs: what the settings page and F11 change, kept in
// settings.cfg in the save folder. A change the player makes (sound, volume, full screen) is
// written at once; the window's size when it is dragged is written when the game ends. Runs that
// never loaded a folder (tests, the simulator) keep their changes in memory only.
class GameSettings {
public:
    // Reads the settings of `folder` (none: the defaults, in memory only) and hands the sound
    // ones to the sound.
    static void Load(const std::string& folder);
    static const PlayerSettings& Current();

    static void SetSound(bool on);
    static void SetVolume(int percent);
    // The language of the next start (the texts of this run stay as they were read).
    static void SetLanguage(const std::string& code);
    // A mod of the mods folder on or off, from the next start.
    static void SetModOn(const std::string& name, bool on);
    // Asks the window to go full screen or back (when there is a window), and keeps the choice.
    static void SetFullscreen(bool on);
    static void SetSpeech(bool on);

    // The desktop window, installed by the program: how to switch full screen.
    static void SetFullscreenHandler(std::function<void(bool)> handler);
    // The window changed by itself (F11): kept at once.
    static void NoteFullscreen(bool on);
    // The window's size and place when it is not full screen, kept when the game ends.
    static void NoteWindowSize(int width, int height);
    static void NoteWindowPosition(int x, int y);
    // The assists: the player's choice on the settings page, kept at once. The command line may
    // switch them for one run (`--assists on|off`, a scenario's `assists` step) without touching
    // the kept choice; a choice made on the page then holds again.
    static void SetAssists(bool on);
    static void SetAssistsForRun(bool on);
    static bool AssistsOn();
    // A journey ended with the rescue on this day: counted, and kept at once.
    static void NoteRescue(int day);
    // Writes what is not written yet.
    static void Flush();

    // Heard after every change (the settings page shows it).
    static void SetChangeListener(std::function<void()> listener);
    // Back to the defaults, no folder, no handlers.
    static void Reset();

private:
    static void Changed(bool writeNow);
};
