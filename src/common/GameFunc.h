#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/GameEnums.h"

// Something that can be put on a display layer: the view layer's display objects implement it.
class LayerObject {
public:
    virtual ~LayerObject() = default;
    virtual void ApplyLayer(int32_t layer) = 0;
    virtual void ForEachLayerChild(const std::function<void(LayerObject&)>& visit) = 0;
};

// The core's toolbox: instance ids, the game's folders, display layers and time-cost texts.
class GameFunc {
public:
    // A new id: the time in milliseconds above bit 22, the worker (workerId remainder 1023) in
    // bits 12 to 21 and a sequence within the millisecond in bits 0 to 11. Safe on any thread.
    static int64_t NextId(int64_t workerId);

    // The read-only asset folder, ending in "/". Unless set, the first of AssetFolderCandidates()
    // that holds the assets (a Res_Android/ folder); when none does, the first of them, so that
    // what fails to load names the place beside the executable.
    static const std::string& GetAppDir();
    static void SetAppDir(const std::string& dir);  // "" works the folder out again
    // Where the game looks for its assets when no folder is named, in this order: "assets/"
    // beside the executable (the build folder, or a game unpacked in one place), then where
    // `cmake --install` puts them, "../share/emberwild/assets/" from the executable's bin/.
    // Both follow from the executable's own path (symbolic links resolved), never from the
    // current folder; empty when the executable's path cannot be read.
    static std::vector<std::string> AssetFolderCandidates();
    // Whether GetAppDir() was set, or found a folder that holds the assets.
    static bool AppDirFound();
    // What PROGRAM says when no candidate holds the assets: the places it looked, and what to do.
    static std::string AssetsNotFoundMessage(const std::string& program);
    // The running executable's path; tests put their own in.
    static inline std::function<std::string()> s_ExecutablePath;
    // The per-user folder for saves, ending in "/": $XDG_DATA_HOME/emberwild/ or
    // ~/.local/share/emberwild/ unless set. Without HOME the home folder comes from the
    // system's user record; where there is none the result is empty: the game has nowhere to
    // save, and never saves into the current folder instead.
    static const std::string& GetWritableDir();
    static void SetWritableDir(const std::string& dir);  // "" works the folder out again
    // The home folder of the user the game runs as, from the system's user record; empty when
    // there is none. Tests put their own in.
    static inline std::function<std::string()> s_UserRecordHome;
    // s_strBundlePath when set, else GetAppDir() + "Res_Android/".
    static std::string GetBundleResPath();
    static void SetBundleResPath(const std::string& path) { s_strBundlePath = path; }

    static void SetLayer(LayerObject& target, GameLayer layer, bool includeChildren);
    static void SetLayer(LayerObject& target, int32_t layerMask, bool includeChildren);

    // Time costs in minutes as the UI shows them, from the system tips.
    static std::string GetSpendTimeTips(int32_t nTime);
    static std::string GetSpendTimeCookingTips(int32_t nTime);
    static std::string GetSpendTimeDetailTips(int32_t nTime);
    static std::string GetSpendTimeBluePrintStudyTips(int32_t nTime);
    static std::string GetSpendTimeBluePrintMakeTips(int32_t nTime);

    // Resets the id generator to its start state (between tests).
    static void ResetIdGenerator();
    // Inside a game, ids are counted from a number the game keeps (in its save), not read from
    // the clock, so the same journal gives the same ids on every run. 0 goes back to the clock.
    static void SetGameIdNext(int64_t next);
    static int64_t GameIdNext();
    // Where a new game's ids begin: above every id the clock has handed out (until 2052), so a
    // game continued from an older save never meets one of its ids again.
    static constexpr int64_t kFirstGameId = int64_t{1} << 62;

private:
    static int64_t TimeGen();
    static int64_t s_GameIdNext;
    static std::string WithSlash(std::string dir);

    static constexpr int64_t s_Twepoch = 1500000000000;
    static constexpr int32_t s_WorkerIdBits = 10;
    static constexpr int32_t s_nSequenceBits = 12;
    static constexpr int32_t s_nWorkerIdShift = s_nSequenceBits;
    static constexpr int32_t s_nTimestampLeftShift = s_nSequenceBits + s_WorkerIdBits;
    static constexpr int64_t s_nMaxWorkerId = 1023;
    static constexpr int64_t s_nSequenceMask = 4095;

    static std::mutex s_Lock;
    static int64_t s_Sequence;
    static int64_t s_nLastTimestamp;

    static std::string s_AppDir;
    static bool s_AppDirFound;
    static std::string s_WritableDir;
    static std::string s_strBundlePath;
};
