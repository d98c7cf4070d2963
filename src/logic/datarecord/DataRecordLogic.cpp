#include "logic/datarecord/DataRecordLogic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/CryptConvert.h"
#include "common/FileHelper.h"
#include "common/GameFunc.h"
#include "common/Log.h"
#include "common/UIWindows.h"
#include "common/WallClock.h"
#include "data/tips/SystemTips.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/datarecord/SaveCheck.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/run/RunLogic.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/StoreLogic.h"

GameDataRecordPtr DataRecordLogic::m_GameDataRecord;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view TrimSpace(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The error number a failed write is reported with when the test hook cuts it short.
constexpr int kCutShort = ENOSPC;

// A file as it stood when it was found unreadable. A file changed since (written again, put
// back by the player) is another file and no longer counts as unreadable.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::string reason;

    bool Same(const struct stat& st) const {
        return st.st_dev == device && st.st_ino == inode && st.st_size == size &&
               st.st_mtim.tv_sec == modified.tv_sec && st.st_mtim.tv_nsec == modified.tv_nsec;
    }
};

std::map<std::string, FileIdentity>& Unreadable() {
    static std::map<std::string, FileIdentity> files;
    return files;
}

void MarkUnreadable(const std::string& path, const std::string& reason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    Unreadable()[path] = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, reason};
}

// Files this game wrote or read as good saves, as they stood then. Anything else found where a
// save goes is read before it is written over or deleted: it may be a damaged save that no one
// has looked at yet (a day save beside a good manual save, a file put back while the game ran).
std::map<std::string, FileIdentity>& KnownGood() {
    static std::map<std::string, FileIdentity> files;
    return files;
}

void MarkGood(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    KnownGood()[path] = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, {}};
    Unreadable().erase(path);
}

bool IsKnownGood(const std::string& path) {
    auto it = KnownGood().find(path);
    if (it == KnownGood().end()) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && it->second.Same(st);
}

// The reason the file at `path` could not be read, when it is still that same file.
std::optional<std::string> UnreadableReason(const std::string& path) {
    auto it = Unreadable().find(path);
    if (it == Unreadable().end()) return std::nullopt;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !it->second.Same(st)) {
        Unreadable().erase(it);
        return std::nullopt;
    }
    return it->second.reason;
}

// "20261224-063000": when a copy was kept aside, in UTC, so the names sort by age.
std::string Stamp() {
    const std::time_t seconds = static_cast<std::time_t>(WallClock::NowMs() / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::string Tip(const std::string& key, const std::vector<std::string>& params = {}) {
    return SystemTips::GetTipsContent(key, params);
}

// What went wrong, in the player's words.
std::string PlainReason(int errorCode) {
    switch (errorCode) {
        case EROFS:
        case EACCES:
        case EPERM:
            return Tip("GameRecord_Reason_ReadOnly");
        case ENOSPC:
        case EDQUOT:
            return Tip("GameRecord_Reason_Full");
        case ENOTDIR:
        case EISDIR:
            return Tip("GameRecord_Reason_NotFolder");
        default:
            return Tip("GameRecord_Reason_Other", {std::strerror(errorCode)});
    }
}

// One fading tip per failed save or deletion; the game goes on.
void TellPlayer(const std::string& tipKey, const std::string& reason) {
    UIWindows::ShowFadeTips(Tip(tipKey, {reason}));
}

// A save's temporary file carries the number of the process writing it, so two programs saving
// into one folder (the game and savetool, say) never write into the same one.
std::string TempName(const std::string& filePath) {
    return filePath + ".tmp-" + std::to_string(::getpid());
}

// Temporary files left by a save that did not finish: this process's own, those of processes
// that have ended, and the single ".tmp" older games wrote. Another running program's are its own.
void RemoveStaleTemp(const std::string& filePath) {
    namespace fs = std::filesystem;
    if (filePath.empty()) return;
    const fs::path path(filePath);
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        if (!rest.empty()) {
            if (rest[0] != '-' || rest.size() > 11 ||
                rest.find_first_not_of("0123456789", 1) != std::string::npos)
                continue;
            const long pid = std::stol(rest.substr(1));
            if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        }
        // A link is taken away, never followed; a folder is nothing a save left.
        const auto status = fs::symlink_status(it->path(), ec);
        if (fs::is_regular_file(status) || fs::is_symlink(status)) stale.push_back(it->path());
    }
    for (const fs::path& temp : stale)
        if (fs::remove(temp, ec))
            Log::Warning("DataRecordLogic removed " + temp.string() + ", left by a save that did not finish");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tree

void GameDataRecord::SavePalyerData() {
    m_CurTime = GameLogic::SaveRecord();
    m_PlayerData = PlayerLogic::SaveRecord();
    m_SceneManagerData = SceneLogic::SaveRecord();
    m_StoveManagerData = StoreLogic::SaveRecord();
    m_BluePrintManagerData = BluePrintLogic::SaveRecord();
    m_AdDataRecord = AirdropLogic::SaveRecord();
    m_GuideManagerData = GuideLogic::SaveRecord();
    m_RunData = RunLogic::SaveRecord();
}

void GameDataRecord::ApplyData() {
    RunLogic::ApplyRecord(m_RunData);
    PlayerLogic::ApplyRecord(m_PlayerData);
    SceneLogic::ApplyRecord(m_SceneManagerData);
    StoreLogic::ApplyRecord(m_StoveManagerData);
    GameLogic::ApplyRecord(m_CurTime);
    BluePrintLogic::ApplyRecord(m_BluePrintManagerData);
    AirdropLogic::ApplyRecord(m_AdDataRecord);
    GuideLogic::ApplyRecord(m_GuideManagerData);
}

// ---------------------------------------------------------------------------------------------
// Files

// Without a save folder the paths are empty: nothing is read from or written to the current
// folder instead.
std::string DataRecordLogic::GAMING_DATA_CACHA() {
    const std::string& dir = GameFunc::GetWritableDir();
    return dir.empty() ? std::string() : dir + "cacha.byte";
}

std::string DataRecordLogic::GAMING_DATA_DAYCACHA() {
    const std::string& dir = GameFunc::GetWritableDir();
    return dir.empty() ? std::string() : dir + "daycacha.byte";
}

void DataRecordLogic::SavePalyerData() {
    if (!m_GameDataRecord) m_GameDataRecord = std::make_shared<GameDataRecord>();
    m_GameDataRecord->SavePalyerData();
}

void DataRecordLogic::ApplyRecord() {
    if (m_GameDataRecord) m_GameDataRecord->ApplyData();
}

namespace {

bool Interrupted(std::string_view step) {
    return DataRecordLogic::s_Interruption && DataRecordLogic::s_Interruption(step);
}

}  // namespace

void DataRecordLogic::SaveTodayRecord() {
    // The manual save goes only once the day save is safely written, so a failed write never
    // leaves the player without any save. Should the game stop between the two, both are there
    // and Continue takes the later one.
    if (!SaveGamingRecord(GAMING_DATA_DAYCACHA())) return;
    if (Interrupted("day save written")) return;
    int errorCode = 0;
    if (!RemoveSave(GAMING_DATA_CACHA(), errorCode))
        TellPlayer("GameRecord_Delete_Fail", PlainReason(errorCode));
}

bool DataRecordLogic::SaveGamingRecord() {
    return SaveGamingRecord(GAMING_DATA_CACHA());
}

bool DataRecordLogic::HasGameToSave() {
    return !PlayerLogic::AttributeList().empty() && !PlayerLogic::IsDeath();
}

bool DataRecordLogic::SaveGameInProgress(SaveMoment moment) {
    if (moment == SaveMoment::Sunrise) {
        // The clock saves the morning only for a living player, checked where it ticks.
        SavePalyerData();
        SaveTodayRecord();
        return true;
    }
    if (!HasGameToSave()) return false;
    SavePalyerData();
    return SaveGamingRecord();
}

std::optional<std::string> DataRecordLogic::EncodeFile(const GameDataRecord& record) {
    // The text is enciphered piece by piece while the rest of it is still being written.
    auto stream = CryptConvert::EncryptStream();
    if (!stream) return std::nullopt;
    struct Sink : RecordJson::TextSink {
        EncipherStream& stream;
        explicit Sink(EncipherStream& s) : stream(s) {}
        size_t PieceBytes() const override { return stream.PieceBytes(); }
        void Piece(std::string_view piece) override { stream.Add(piece); }
    } sink(*stream);
    const std::string rest = RecordJson::Write(record, sink);
    return stream->Finish(rest, kBom);
}

bool DataRecordLogic::SaveGamingRecord(const std::string& filePath) {
    if (!m_GameDataRecord) {
        Log::Error("DataRecordLogic SaveGamingRecord has no record to save");
        return false;
    }
    if (filePath.empty()) {
        Log::Error(
            "DataRecordLogic SaveGamingRecord has no save folder: HOME is not set and the system "
            "knows no home folder for this user");
        TellPlayer("GameRecord_Save_Fail", Tip("GameRecord_Reason_NoFolder"));
        return false;
    }
    Log::Dev("DataRecordLogic SaveGamingRecord " + filePath);
    // What an earlier crash left half-written goes now; it is never read.
    RemoveStaleTemp(GAMING_DATA_CACHA());
    RemoveStaleTemp(GAMING_DATA_DAYCACHA());
    RemoveStaleTemp(filePath);
    const auto fail = [&](const std::string& detail, int errorCode) {
        Log::Error("DataRecordLogic SaveGamingRecord failed, " + filePath + ": " + detail);
        TellPlayer("GameRecord_Save_Fail", PlainReason(errorCode));
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) {
        std::error_code folder;
        if (!FileHelper::CreateFolderDepth(filePath, &folder))
            return fail("cannot create its folder: " + folder.message(), folder.value());
    }
    int errorCode = 0;
    if (!KeepAsideIfUnreadable(filePath, errorCode))
        return fail("cannot keep the unreadable save aside: " + std::string(std::strerror(errorCode)),
                    errorCode);
    auto content = EncodeFile(*m_GameDataRecord);
    if (!content) {
        // The cipher has logged why (never the key itself).
        TellPlayer("GameRecord_Save_Fail",
                   Tip(CryptConvert::CurKeySource() == CryptConvert::KeySource::Environment
                           ? "GameRecord_Reason_KeyEnv"
                           : "GameRecord_Reason_Key"));
        return false;
    }
    std::string error;
    if (!WriteFileSafely(filePath, *content, error, &errorCode)) return fail(error, errorCode);
    MarkGood(filePath);
    ++s_SavesWritten;
    NoteMods(filePath);
    return true;
}

void DataRecordLogic::NoteMods(const std::string& filePath) {
    const std::string note = filePath + ".mods";
    std::error_code ec;
    if (s_WorldMods.empty()) {
        std::filesystem::remove(note, ec);
        return;
    }
    std::string text;
    for (const auto& name : s_WorldMods) text += name + "\n";
    std::string error;
    if (!WriteFileSafely(note, text, error))
        Log::Error("DataRecordLogic could not note the mods of " + filePath + ": " + error);
}

std::vector<std::string> DataRecordLogic::MissingMods() {
    std::vector<std::string> missing;
    for (const std::string& save : {GAMING_DATA_CACHA(), GAMING_DATA_DAYCACHA()}) {
        std::error_code ec;
        if (!std::filesystem::exists(save, ec)) continue;
        std::ifstream in(save + ".mods");
        for (std::string line; std::getline(in, line) && missing.size() < 64;) {
            if (line.empty() || line.size() > 200) continue;
            if (std::find(s_WorldMods.begin(), s_WorldMods.end(), line) == s_WorldMods.end() &&
                std::find(missing.begin(), missing.end(), line) == missing.end())
                missing.push_back(line);
        }
    }
    return missing;
}

bool DataRecordLogic::WriteFileSafely(const std::string& filePath, const std::string& content,
                                      std::string& error, int* errorCode) {
    // The old save stays untouched until the new one is complete on disk.
    const std::string temp = TempName(filePath);
    const auto failed = [&](std::string why, int code) {
        error = std::move(why);
        if (errorCode) *errorCode = code;
        return false;
    };
    // A file left there by an earlier run goes first; the new one is made afresh, so a link
    // planted under that name is never written through.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int code = errno;
        return failed(Errno("cannot create the temporary file"), code);
    }
    const auto fail = [&](std::string why, int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        return failed(std::move(why), code);
    };
    // One call writes it all; a test that cuts the write short gets it in small pieces.
    const size_t kChunk = s_WriteFault ? 4096 : content.size();
    size_t written = 0;
    while (written < content.size()) {
        if (s_WriteFault && !s_WriteFault(written, content.size()))
            return fail("the write was cut short", kCutShort);
        const size_t want = std::min(kChunk, content.size() - written);
        const ssize_t n = ::write(fd, content.data() + written, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            return fail(Errno("cannot write the temporary file"), code);
        }
        written += static_cast<size_t>(n);
    }
    if (s_WriteFault && !s_WriteFault(written, content.size()))
        return fail("the write was cut short", kCutShort);
    if (Interrupted("temporary file written")) return ::close(fd), false;
    if (::fsync(fd) != 0) {
        const int code = errno;
        return fail(Errno("cannot flush the temporary file"), code);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return failed(Errno("cannot close the temporary file"), code);
    }
    if (Interrupted("temporary file flushed")) return false;
    if (::rename(temp.c_str(), filePath.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return failed(Errno("cannot replace the save file"), code);
    }
    if (Interrupted("renamed")) return false;
    // The rename itself reaches the disk with the folder.
    const std::string folder = std::filesystem::path(filePath).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (Interrupted("folder flushed")) return false;
    return true;
}

namespace {

// A kept copy's place in time: its stamp, then its number within that second (the first has
// none and counts as 1), so "-10" comes after "-9".
std::pair<std::string, long> CopyOrder(const std::string& name, size_t prefixSize) {
    const std::string rest = name.substr(prefixSize);
    constexpr size_t kStamp = 15;  // YYYYMMDD-HHMMSS
    if (rest.size() > kStamp + 1 && rest[kStamp] == '-') {
        const std::string number = rest.substr(kStamp + 1);
        if (number.find_first_not_of("0123456789") == std::string::npos && number.size() < 9)
            return {rest.substr(0, kStamp), std::stol(number)};
    }
    return {rest, 1};
}

}  // namespace

std::vector<std::string> DataRecordLogic::UnreadableCopies(const std::string& filePath) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::pair<std::string, long>, std::string>> found;
    const fs::path path(filePath);
    const std::string prefix = path.filename().string() + ".unreadable-";
    std::error_code ec;
    for (fs::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            found.push_back({CopyOrder(name, prefix.size()), it->path().string()});
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> copies;
    for (auto& [order, copy] : found) copies.push_back(std::move(copy));
    return copies;
}

// A save that could not be read moves aside under a dated name before anything writes over it
// or deletes it. False (with the error number) when it cannot be moved: it then stays where it
// is, and nothing may replace it.
bool DataRecordLogic::KeepAsideIfUnreadable(const std::string& filePath, int& errorCode) {
    // Only a file can be a damaged save; a folder or a device there is no save to keep, and the
    // write or deletion that meets it fails with its own reason.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(filePath, ec))) return true;
    CheckBeforeReplacing(filePath);
    const auto reason = UnreadableReason(filePath);
    if (!reason) return true;
    // Copies kept within the same second are numbered after the highest number of that second,
    // so each keeps its own name and sorts after the ones before it.
    const std::string stamp = Stamp();
    const std::string base = filePath + ".unreadable-" + stamp;
    const std::string prefix = std::filesystem::path(filePath).filename().string() + ".unreadable-";
    long last = 0;
    for (const std::string& copy : UnreadableCopies(filePath)) {
        const auto order = CopyOrder(std::filesystem::path(copy).filename().string(), prefix.size());
        if (order.first == stamp) last = std::max(last, order.second);
    }
    std::string aside = last == 0 ? base : base + "-" + std::to_string(last + 1);
    for (long n = last + 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(filePath.c_str(), aside.c_str()) != 0) {
        errorCode = errno;
        return false;
    }
    Unreadable().erase(filePath);
    Log::Error("DataRecordLogic kept the unreadable save " + filePath + " aside as " + aside + ": " +
               *reason);
    // The newest few are kept; each is a whole save, and the oldest are the least likely to
    // matter. The copy just made is never the one to go, whatever the clock says.
    std::vector<std::string> copies = UnreadableCopies(filePath);
    std::erase(copies, aside);
    while (copies.size() + 1 > kKeptUnreadable) {
        std::filesystem::remove(copies.front(), ec);
        copies.erase(copies.begin());
    }
    return true;
}

// A file at a save's path that this game neither wrote nor read as good is read now, so that a
// damaged one is known as such before anything replaces or deletes it.
void DataRecordLogic::CheckBeforeReplacing(const std::string& filePath) {
    if (filePath.empty() || UnreadableReason(filePath) || IsKnownGood(filePath)) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(filePath, ec))) return;
    std::string error;
    if (ReadFile(filePath, error)) {
        MarkGood(filePath);
        return;
    }
    Log::Error("DataRecordLogic found the save " + filePath + " unreadable before replacing it: " + error);
    MarkUnreadable(filePath, error);
}

// Deletes a save file, keeping it aside instead when it could not be read. True when no file
// is left at the path.
bool DataRecordLogic::RemoveSave(const std::string& filePath, int& errorCode) {
    if (filePath.empty()) return true;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(filePath, ec))) return true;
    CheckBeforeReplacing(filePath);
    if (UnreadableReason(filePath)) {
        if (KeepAsideIfUnreadable(filePath, errorCode)) return true;
        Log::Error("DataRecordLogic could not keep the unreadable save " + filePath +
                   " aside, so it stays: " + std::strerror(errorCode));
        return false;
    }
    if (::unlink(filePath.c_str()) != 0) {
        errorCode = errno;
        Log::Error("DataRecordLogic could not delete " + filePath + ": " + std::strerror(errorCode));
        return false;
    }
    return true;
}

namespace {

// When the file was last written, for telling two saves of the same game minute apart.
timespec WrittenAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return st.st_mtim;
}

bool Later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

bool DataRecordLogic::ContinueGameData() {
    // Both saves are read: the one further on in the game is the player's progress, whichever
    // file it is in (a game stopped between the day save and the manual save's removal leaves
    // an older manual save beside a newer day save). The other stays as it is until the game
    // saves again. A save that cannot be read does not cost the other one.
    std::error_code ec;
    const std::string manualPath = GAMING_DATA_CACHA(), dayPath = GAMING_DATA_DAYCACHA();
    const bool manualThere = !manualPath.empty() && std::filesystem::exists(manualPath, ec);
    const bool dayThere = !dayPath.empty() && std::filesystem::exists(dayPath, ec);
    GameDataRecordPtr manual, day;
    if (manualThere && TryLoadGamingData(manualPath)) manual = m_GameDataRecord;
    if (dayThere && TryLoadGamingData(dayPath)) day = m_GameDataRecord;
    if (!manual && !day) return false;
    if (manual && day) {
        const int64_t manualAt = GameLogic::SavedMinutes(*manual->m_CurTime);
        const int64_t dayAt = GameLogic::SavedMinutes(*day->m_CurTime);
        const bool dayIsLater =
            dayAt != manualAt ? dayAt > manualAt : Later(WrittenAt(dayPath), WrittenAt(manualPath));
        m_GameDataRecord = dayIsLater ? day : manual;
        s_LoadedFrom = dayIsLater ? dayPath : manualPath;
        if (dayIsLater)
            Log::Warning("DataRecordLogic continues from the day save " + dayPath +
                         ": it is further on than the manual save beside it");
        return true;
    }
    m_GameDataRecord = manual ? manual : day;
    s_LoadedFrom = manual ? manualPath : dayPath;
    if (manualThere && !manual) UIWindows::ShowFadeTips(Tip("GameRecord_Load_Fallback"));
    return true;
}

bool DataRecordLogic::TryLoadGamingData() {
    return TryLoadGamingData(GAMING_DATA_CACHA());
}

std::optional<std::string> DataRecordLogic::DecodeFileText(std::string_view content, std::string& error) {
    if (content.substr(0, kBom.size()) == kBom) content.remove_prefix(kBom.size());
    auto plain = CryptConvert::Decrypt(TrimSpace(content), &error);
    if (!plain) return std::nullopt;
    return std::string(TrimSpace(*plain));
}

namespace {}  // namespace

// The whole file, read with one call where the system allows; none with the reason.
std::optional<std::string> DataRecordLogic::ReadSaveFile(const std::string& fileName, std::string& error) {
    // Without waiting: a named pipe would hold the open until something writes into it, before
    // it could be refused as no plain file. (A plain file reads the same either way.)
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Errno("cannot open the file");
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read the file: it is not a plain file";
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<uint64_t>(st.st_size) > DataRecordLogic::kMaxFileBytes) {
        error = "the file has " + std::to_string(st.st_size) + " bytes, more than a save can have";
        ::close(fd);
        return std::nullopt;
    }
    std::string content(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < content.size()) {
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != content.size()) {
        error = "cannot read the whole file";
        return std::nullopt;
    }
    return content;
}

namespace {

// Reads the records while the text is still being deciphered. None (with the reason) when the
// file is not a save; `slowly` when its Base64 has breaks in it and must be read whole.
std::optional<GameDataRecordPtr> ReadWhileDeciphering(std::string_view cipherText, std::string& error,
                                                      bool& slowly) {
    slowly = false;
    auto stream = CryptConvert::DecryptStream(cipherText);
    std::string jsonError;
    auto record = RecordJson::Read(*stream, jsonError);
    // The cipher's own reason comes first: a wrong key makes text that is not JSON either.
    if (!stream->Finish(&error)) {
        slowly = stream->NotBase64();
        return std::nullopt;
    }
    if (!record) error = jsonError;
    return record;
}

}  // namespace

std::optional<GameDataRecordPtr> DataRecordLogic::ReadFile(const std::string& fileName, std::string& error,
                                                           std::vector<std::string>* notes) {
    auto content = ReadSaveFile(fileName, error);
    if (!content) return std::nullopt;
    std::string_view text(*content);
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    bool slowly = false;
    auto record = ReadWhileDeciphering(TrimSpace(text), error, slowly);
    if (slowly) {
        auto plain = DecodeFileText(*content, error);
        if (!plain) return std::nullopt;
        record = RecordJson::Read(*plain, error);
    }
    if (!record) return std::nullopt;
    if (!RecordJson::Validate(**record, error)) return std::nullopt;
    std::vector<std::string> mended;
    if (!SaveCheck::Player(**record, mended, error)) return std::nullopt;
    if (notes) *notes = std::move(mended);
    return record;
}

bool DataRecordLogic::TryLoadGamingData(const std::string& fileName) {
    std::error_code ec;
    if (fileName.empty() || !std::filesystem::exists(fileName, ec)) return false;
    std::string error;
    std::vector<std::string> notes;
    auto record = ReadFile(fileName, error, &notes);
    if (!record) {
        Log::Error("DataRecordLogic TryLoadGamingData refused " + fileName + ": " + error);
        MarkUnreadable(fileName, error);
        return false;
    }
    for (const std::string& note : notes) Log::Warning("DataRecordLogic " + fileName + ": " + note);
    MarkGood(fileName);
    m_GameDataRecord = std::move(*record);
    s_LoadedFrom = fileName;
    return true;
}

void DataRecordLogic::DelectContinueFile() {
    // Both files go (an unreadable one is kept aside); the player hears once if either stays.
    int errorCode = 0;
    bool removed = true;
    for (const std::string& path : {GAMING_DATA_CACHA(), GAMING_DATA_DAYCACHA()})
        removed = RemoveSave(path, errorCode) && removed;
    if (!removed) TellPlayer("GameRecord_Delete_Fail", PlainReason(errorCode));
    m_GameDataRecord.reset();
}
