#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

// The player's preferences on this machine: the sound and the window. They live beside the
// saves in "settings.cfg", a few "key=value" lines a player may read and edit:
//
//   sound=on
//   volume=70
//   fullscreen=off
//   speech=off
//   window=1472x828
//   position=120,80
//   rescues=2
//   quickest=14
//   assists=off
//   language=zh
//   mods_off=waterfall,other
//
// The last two are the player's record on this machine: how many journeys ended with the call
// from the fire tower, and the earliest day one did.
// Nothing secret is ever kept there (the save key stays in save.cfg or the environment).
struct PlayerSettings {
    static constexpr int kDefaultVolume = 70;
    // The smallest and largest window a file may ask for, in window points.
    static constexpr int kMinWindowWidth = 640;
    static constexpr int kMinWindowHeight = 360;
    static constexpr int kMaxWindowSide = 16384;
    // How far from the first screen's corner a window may be kept (screens side by side).
    static constexpr int kMaxWindowOffset = 65536;

    bool sound = true;
    int volume = kDefaultVolume;  // 0 to 100
    bool fullscreen = false;
    // The screen read aloud through the desktop's speech service.
    bool speech = false;
    // The size of the window when it is not full screen; 0 x 0: the game's own first size.
    int windowWidth = 0;
    int windowHeight = 0;
    // Where its top left corner was, on the desktop; only when `windowPlaced`.
    bool windowPlaced = false;
    int windowX = 0;
    int windowY = 0;
    // Journeys that ended with the rescue, and the earliest day one did (0: none yet).
    static constexpr int kMaxCount = 1000000;
    int rescues = 0;
    int quickestRescueDay = 0;
    // The rewards that spare a cost where no advertisement pays for them (getting up where you
    // fell, finishing a pot now, doubling a find, halving a study): off unless the player asks.
    bool assists = false;
    // The language the game speaks ("en", "zh": a folder the content compiler wrote).
    std::string language = "en";
    // The mods the player turned off on the Mods page (the others in the mods folder are on).
    std::set<std::string> modsOff = {};

    bool operator==(const PlayerSettings&) const = default;
};

class PlayerSettingsFile {
public:
    static constexpr std::string_view FILE_NAME = "settings.cfg";
    // A settings file is a few lines; anything larger is not one.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // The settings a text holds, over the defaults. A line that is not a setting this game
    // knows, or holds a value out of range, is left out (its setting keeps the default) while the
    // other lines still count; one warning "NAME:LINE: ..." names the first such line and counts
    // the others.
    static PlayerSettings Parse(std::string_view text, const std::string& name = std::string(FILE_NAME));
    static std::string Format(const PlayerSettings& settings);

    // The file in `folder` (ending in "/"). A missing file is the defaults without a word; one
    // that cannot be read, or is far too large, is the defaults with a logged reason.
    static PlayerSettings Read(const std::string& folder);
    // Written whole beside the old file and renamed over it; false with the reason.
    static bool Write(const std::string& folder, const PlayerSettings& settings, std::string& error);
};
