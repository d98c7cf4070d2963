/*
 * Supplies shared helpers: unique ids, the asset and writable folders, layer changes and texts for
 * spans of time. Ids come either from the clock or from a plain counter, and one lock guards the
 * state of both. The folders are looked up on first use and then kept in static strings, without
 * that lock, unless a setter has named them before. The time texts split a number by 60 and fill
 * templates taken from SystemTips.
 */
#include "common/GameFunc.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include "common/GameValue.h"
#include "common/WallClock.h"
#include "data/tips/SystemTips.h"

std::mutex GameFunc::s_Lock;
int64_t GameFunc::s_Sequence = 0;
int64_t GameFunc::s_nLastTimestamp = -1;
int64_t GameFunc::s_GameIdNext = 0;
std::string GameFunc::s_AppDir;
bool GameFunc::s_AppDirFound = false;
std::string GameFunc::s_WritableDir;
std::string GameFunc::s_strBundlePath;

// NextId calls this while holding s_Lock, which is not recursive, so nothing here may take that
// lock.
int64_t GameFunc::TimeGen() {
    return WallClock::NowMs() - GameValue::UNIX_START_TIME() - s_Twepoch;
}

int64_t GameFunc::NextId(int64_t workerId) {
    std::lock_guard lock(s_Lock);
    // A positive counter switches off the clock scheme and ignores workerId: set to 500, it gives
    // 500, then 501.
    if (s_GameIdNext > 0) return s_GameIdNext++;
    int64_t timestamp = TimeGen();
    if (timestamp == s_nLastTimestamp) {
        // Ids made within the same millisecond differ by this sequence, which the mask wraps to 0
        // once its range is used up.
        s_Sequence = (s_Sequence + 1) & s_nSequenceMask;
        if (s_Sequence == 0) {
            // This millisecond is used up: wait for the next one, holding the lock.
            while (timestamp <= s_nLastTimestamp) timestamp = TimeGen();
        }
    } else {
        s_Sequence = 0;
    }
    s_nLastTimestamp = timestamp;
    // The timestamp takes the high bits, then the worker, then the sequence. Worker numbers that
    // differ by a multiple of s_nMaxWorkerId end up in the same field.
    return (timestamp << s_nTimestampLeftShift) | ((workerId % s_nMaxWorkerId) << s_nWorkerIdShift) |
           s_Sequence;
}

void GameFunc::ResetIdGenerator() {
    std::lock_guard lock(s_Lock);
    s_Sequence = 0;
    s_nLastTimestamp = -1;
    s_GameIdNext = 0;
}

void GameFunc::SetGameIdNext(int64_t next) {
    std::lock_guard lock(s_Lock);
    // Zero or less returns NextId to the clock scheme.
    s_GameIdNext = next > 0 ? next : 0;
}

int64_t GameFunc::GameIdNext() {
    std::lock_guard lock(s_Lock);
    return s_GameIdNext;
}

std::string GameFunc::WithSlash(std::string dir) {
    // An empty folder stays empty, since adding a slash would turn "unknown" into the root folder.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

namespace {

// Where an installed game keeps its assets, from the folder of the executable. The build works
// it out from the install folders it was configured with (bin/ and share/ by default).
#ifndef EW_INSTALLED_ASSETS
#define EW_INSTALLED_ASSETS "../share/emberwild/assets"
#endif

std::string ExecutablePath() {
    if (GameFunc::s_ExecutablePath) return GameFunc::s_ExecutablePath();
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

bool HoldsAssets(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(dir) / "Res_Android", ec);
}

}  // namespace

std::vector<std::string> GameFunc::AssetFolderCandidates() {
    const std::string exe = ExecutablePath();
    if (exe.empty() || exe[0] != '/') return {};
    const std::filesystem::path bin = std::filesystem::path(exe).parent_path();
    // For /opt/bin/game these are /opt/bin/assets/ and, with the default setting,
    // /opt/share/emberwild/assets/; the ".." is resolved on the text alone, without touching the
    // disk.
    return {WithSlash((bin / "assets").string()),
            WithSlash((bin / EW_INSTALLED_ASSETS).lexically_normal().string())};
}

const std::string& GameFunc::GetAppDir() {
    if (s_AppDir.empty()) {
        const std::vector<std::string> candidates = AssetFolderCandidates();
        for (const std::string& dir : candidates) {
            if (!HoldsAssets(dir)) continue;
            s_AppDir = dir;
            s_AppDirFound = true;
            return s_AppDir;
        }
        // Without a match the first candidate is kept, so paths can still be formed, but
        // s_AppDirFound stays false. Later calls return it without searching again.
        if (!candidates.empty()) s_AppDir = candidates.front();
    }
    return s_AppDir;
}

bool GameFunc::AppDirFound() {
    // Called for its side effect: the search sets the flag returned next.
    GetAppDir();
    return s_AppDirFound;
}

std::string GameFunc::AssetsNotFoundMessage(const std::string& program) {
    const std::vector<std::string> candidates = AssetFolderCandidates();
    if (candidates.empty())
        return program + " cannot find the game's assets: the program cannot read its own path\n" +
               "(/proc/self/exe); name the assets folder with --assets DIR\n";
    // The candidates come in the order AssetFolderCandidates() gives: beside, then installed.
    const char* const places[] = {"beside the program", "where an installed game keeps them"};
    std::string text = program + " cannot find the game's assets (a folder holding Res_Android/).\n";
    text += "It looked in:\n";
    for (size_t i = 0; i < candidates.size() && i < std::size(places); ++i)
        text += "  " + candidates[i] + " (" + places[i] + ")\n";
    text += "Build the game (scripts/play), install it (cmake --install build),\n";
    return text + "or name the folder with --assets DIR.\n";
}

void GameFunc::SetAppDir(const std::string& dir) {
    s_AppDir = WithSlash(dir);
    // A given folder counts as found without a look at the disk; an empty one makes the next
    // GetAppDir search again.
    s_AppDirFound = !s_AppDir.empty();
}

namespace {

std::string HomeFromUserRecord() {
    if (GameFunc::s_UserRecordHome) return GameFunc::s_UserRecordHome();
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // The system may report no fixed size (-1), in which case 16384 bytes are used.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without a record is not an error code: the call returns 0 and leaves `found` null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    // pw_dir points into `buffer`, so it is copied into the returned string before the buffer goes
    // away.
    return found->pw_dir;
}

}  // namespace

const std::string& GameFunc::GetWritableDir() {
    if (s_WritableDir.empty()) {
        // Only absolute folders count: a relative XDG_DATA_HOME is ignored as the XDG rules say,
        // and a relative home would put the saves wherever the game happened to be started.
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (dataHome && dataHome[0] == '/') {
            s_WritableDir = WithSlash(dataHome) + "emberwild/";
        } else if (home && home[0] == '/') {
            s_WritableDir = WithSlash(home) + ".local/share/emberwild/";
        } else if (std::string userHome = HomeFromUserRecord(); !userHome.empty() && userHome[0] == '/') {
            s_WritableDir = WithSlash(userHome) + ".local/share/emberwild/";
        }
    }
    // Still empty when no source gave an absolute folder; the next call then tries again.
    return s_WritableDir;
}

void GameFunc::SetWritableDir(const std::string& dir) {
    s_WritableDir = WithSlash(dir);
}

std::string GameFunc::GetBundleResPath() {
    // Returned as it stands, with no slash added.
    if (!s_strBundlePath.empty()) return s_strBundlePath;
    return GetAppDir() + "Res_Android/";
}

void GameFunc::SetLayer(LayerObject& target, GameLayer layer, bool includeChildren) {
    SetLayer(target, static_cast<int32_t>(layer), includeChildren);
}

void GameFunc::SetLayer(LayerObject& target, int32_t layerMask, bool includeChildren) {
    // The object itself changes before its children, and the recursion passes true so that the
    // whole tree below follows.
    target.ApplyLayer(layerMask);
    if (!includeChildren) return;
    target.ForEachLayerChild([layerMask](LayerObject& child) { SetLayer(child, layerMask, true); });
}

namespace {

std::string TipWith(const std::string& key, int32_t value) {
    return SystemTips::GetTipsContent(key, {std::to_string(value)});
}

}  // namespace

std::string GameFunc::GetSpendTimeTips(int32_t nTime) {
    // Only whole units of 60 are told: 90 gives the hour text with 1 and drops the remaining 30,
    // while 59 uses the other text.
    if (nTime >= 60) return TipWith("Rest_Time_Hour", nTime / 60);
    return TipWith("Rest_Time_Second", nTime);
}

std::string GameFunc::GetSpendTimeCookingTips(int32_t nTime) {
    if (nTime >= 60) return TipWith("Cooking_Make_Hour", nTime / 60);
    return TipWith("Cooking_Make_Second", nTime);
}

std::string GameFunc::GetSpendTimeDetailTips(int32_t nTime) {
    std::string text;
    // Both parts appear only when they count: 125 gives 2 and 5, 120 only the hour part, and 0 an
    // empty text.
    if (nTime >= 60) text += TipWith("Time_Hour", nTime / 60);
    if (nTime % 60 > 0) text += TipWith("Time_Second", nTime % 60);
    return text;
}

std::string GameFunc::GetSpendTimeBluePrintStudyTips(int32_t nTime) {
    std::string detail = GetSpendTimeDetailTips(nTime);
    // No time means no text at all, rather than the closing tip on its own.
    if (detail.empty()) return detail;
    return detail + SystemTips::GetTipsContent("BluePrint_Study_ProgressTips");
}

std::string GameFunc::GetSpendTimeBluePrintMakeTips(int32_t nTime) {
    std::string tip = SystemTips::GetTipsContent("BluePrint_Make_Time");
    // Here the tip comes first and decides: without it the result is empty, while a time of 0
    // leaves the tip alone.
    if (tip.empty()) return tip;
    return tip + GetSpendTimeDetailTips(nTime);
}
