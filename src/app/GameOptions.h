#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player (or a test) asked for on the command line.
struct GameOptions {
    bool headless = false;
    bool showHelp = false;
    std::optional<std::string> screenshotFile;
    int32_t frames = 1;
    std::optional<uint64_t> seed;
    std::optional<std::string> assetsDir;
    std::optional<std::string> saveDir;
    // Content authors: print one line per table and exit.
    bool tables = false;
    // The developer lines of the log go to standard output too.
    bool verbose = false;
    // This run plays without sound (the player's sound setting stays as it is).
    bool noSound = false;
    // This run's assists, on or off (the player's kept choice stays as it is).
    std::optional<bool> assists;
    // Headless runs: objects to tap in turn once they can be touched ("LoginWindow/startBtn").
    std::vector<std::string> taps;
    // Plays the steps of a script file, then exits (0 when every step passed).
    std::optional<std::string> scriptFile;
    // Previews for screenshots: a message window or a fading tip shown once the game has booted.
    std::optional<std::string> showMessage;
    std::optional<std::string> showTip;
    // A moment of play laid out on the main screen once a game shows it (screenshots).
    std::optional<std::string> preview;
    // Content authors: once booted, start a new game at once (no login, home or saved game),
    // in `startScene` when given, else in the tables' start scene. Its saves are kept apart.
    // This run speaks this language ("en", "zh"); the settings' language stays as it is.
    std::optional<std::string> language;
    // Authors: mod folders applied besides those of the save folder, and reloaded when their
    // files change (--watch).
    std::vector<std::string> mods;
    bool watch = false;
    // Authors: print the object paths of what is on the screen when the run ends.
    bool paths = false;
    // Authors: a page of every card of the world, drawn as the game draws them.
    std::optional<int32_t> galleryPage;
    bool newGame = false;
    // The screen read aloud this run (none: as the settings say); every phrase also written to
    // a file, one a line.
    std::optional<bool> speak;
    std::optional<std::string> speakLog;
    std::optional<int32_t> startScene;
    // Plays a game's recorded inputs (the replay beside its save) from its new game, then exits:
    // 0 when it ended in the state it was recorded in. In a window, `speed` frames go by per
    // frame drawn.
    std::optional<std::string> replayFile;
    int32_t speed = 1;
};

struct ParsedOptions {
    GameOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseGameOptions(const std::vector<std::string>& args);
std::string GameUsage(const std::string& program);
