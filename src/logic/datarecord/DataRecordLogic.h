#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logic/datarecord/GameDataRecord.h"

// Where and when the game is saved: the day save at sunrise ("daycacha.byte") and the manual
// save from the settings window ("cacha.byte"), both in the writable folder. A save is written
// to a temporary file beside the old one, flushed and renamed over it, so a crash or a full disk
// mid-write leaves the last good save readable. A file that does not read as a save of this
// game is refused with a logged reason and changes nothing; when the manual save is refused the
// day save is tried. A save that could not be read is never deleted or written over: it is kept
// aside first ("cacha.byte.unreadable-<date>", the newest few), so savetool can still repair it.
// A save that cannot be written or deleted tells the player why in a fading tip; the game goes
// on.
class DataRecordLogic {
public:
    static std::string GAMING_DATA_CACHA();     // the manual save file
    static std::string GAMING_DATA_DAYCACHA();  // the day save file

    // The mods of the world the game is played in: each save notes them in "<save>.mods"
    // beside it, so a journal is never continued in a world without what it was kept with.
    static void SetWorldMods(std::vector<std::string> names) { s_WorldMods = std::move(names); }
    // The mods the saves of this folder were kept with that the world lacks now.
    static std::vector<std::string> MissingMods();
    static void SavePalyerData();
    static void ApplyRecord();
    static void SaveTodayRecord();
    static bool SaveGamingRecord();
    static bool SaveGamingRecord(const std::string& filePath);
    static bool ContinueGameData();
    static bool TryLoadGamingData();
    static bool TryLoadGamingData(const std::string& fileName);
    static void DelectContinueFile();

    // When a game in progress is saved: at sunrise into the day save (the morning to go back
    // to), or as the player leaves (the pause page, the window's close) into the manual save.
    enum class SaveMoment { Sunrise, Leaving };
    // Whether there is a game to save: a player who is alive. A dead player is not written over
    // the last good save (the lose window's choices stay open from that save).
    static bool HasGameToSave();
    // Saves the game in progress at that moment; false when there was none or it was not written
    // (the player has been told why).
    static bool SaveGameInProgress(SaveMoment moment);

    static const GameDataRecordPtr& CurGameDataRecord() { return m_GameDataRecord; }
    // The file the held record was last read from, and how many saves were written so far (the
    // replay of a game is written beside its save whenever the save is).
    static inline std::string s_LoadedFrom;
    static inline int64_t s_SavesWritten = 0;
    static void SetGameDataRecord(GameDataRecordPtr record) { m_GameDataRecord = std::move(record); }

    // The file's whole content for a record: byte-order mark, then the Base64 cipher text.
    static std::optional<std::string> EncodeFile(const GameDataRecord& record);
    // Reads a save file into a record without touching the held one and checks it for what the
    // game needs; none with the reason. What the check mended (a value held to its range, an
    // attribute given its start value) is said in `notes`.
    static std::optional<GameDataRecordPtr> ReadFile(const std::string& fileName, std::string& error,
                                                     std::vector<std::string>* notes = nullptr);
    // A save file's whole content, read without waiting: what is not a plain file (a named
    // pipe, a device) or is larger than a save can be is refused; none with the reason.
    static std::optional<std::string> ReadSaveFile(const std::string& fileName, std::string& error);
    // The JSON text inside a save file's content; none with the reason.
    static std::optional<std::string> DecodeFileText(std::string_view content, std::string& error);

    // Files larger than this are not saves of this game.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    // Lets a test cut a write short: called with the bytes about to be written; returning false
    // makes the write fail there, as a full disk would (or a crash, for what is left behind).
    static inline std::function<bool(size_t written, size_t total)> s_WriteFault;

    // Lets a test stop a save as a crash would: called at each step of writing and replacing a
    // save ("temporary file written", "renamed", "manual save removed", ...); returning true
    // stops the save right there, leaving the files as a killed process would.
    static inline std::function<bool(std::string_view step)> s_Interruption;

    // Writes the whole content to a temporary file beside `filePath`, flushes it and renames it
    // over the old file; on failure the old file is untouched and no temporary file is left.
    // False with the reason, and the system's error number in `errorCode` when given.
    static bool WriteFileSafely(const std::string& filePath, const std::string& content, std::string& error,
                                int* errorCode = nullptr);

    // How many unreadable copies of one save are kept aside; older ones go.
    static constexpr size_t kKeptUnreadable = 3;
    // The copies kept aside for `filePath`, oldest first.
    static std::vector<std::string> UnreadableCopies(const std::string& filePath);

private:
    static bool KeepAsideIfUnreadable(const std::string& filePath, int& errorCode);
    static void CheckBeforeReplacing(const std::string& filePath);
    static bool RemoveSave(const std::string& filePath, int& errorCode);

    static GameDataRecordPtr m_GameDataRecord;
    static inline std::vector<std::string> s_WorldMods;
    static void NoteMods(const std::string& filePath);
};
