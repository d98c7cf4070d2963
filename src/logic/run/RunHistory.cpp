/*
 * Stores finished journals as lines of JSON in a text file and reads them back. No history stays
 * in memory: Record and NoteDailyBegun each load the file, change the result and write it out
 * whole. Load sorts lines into journals, the note of the last daily journal, and damaged lines,
 * which it moves to a second file. Best only orders the entries it is given.
 */
#include "logic/run/RunHistory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/GameFunc.h"
#include "common/Log.h"
#include "logic/datarecord/DataRecordLogic.h"

namespace {

// RunEndFromName searches this list, so an end left out of it could be written but its line would
// be counted as damaged when read.
constexpr RunEnd kEnds[] = {RunEnd::Hunger, RunEnd::Thirst,  RunEnd::Cold, RunEnd::Fight,
                            RunEnd::Wounds, RunEnd::Rescued, RunEnd::Left};
constexpr const char* kDailyKey = "daily_begun";

// Start time and seed identify a journal; the other fields may differ when the same journal ends a
// second time.
bool SameJournal(const RunEntry& a, const RunEntry& b) {
    return a.startedAt == b.startedAt && a.seed == b.seed;
}

// The range is checked on 64 bits before the cast, so a number too large for T is refused instead
// of cut. On failure `value` keeps what it had.
template <class T>
bool Read(const nlohmann::json& j, const char* key, T& value, T lowest, T highest) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<int64_t>();
    if (v < static_cast<int64_t>(lowest) || v > static_cast<int64_t>(highest)) return false;
    value = static_cast<T>(v);
    return true;
}

struct FileText {
    std::vector<std::string> lines;
    bool read = false;
};

FileText ReadLines(const std::string& path) {
    FileText text;
    std::ifstream in(path, std::ios::binary);
    if (!in) return text;
    text.read = true;
    std::string line;
    size_t kept = 0;
    // Twice the entries' worth of lines at most: a file grown beyond that is not ours.
    while (std::getline(in, line) && kept++ < 2 * RunHistory::kMaxEntries + 16) text.lines.push_back(line);
    return text;
}

bool Write(const std::vector<RunEntry>& entries, int32_t lastDaily) {
    const std::string path = RunHistory::FilePath();
    if (path.empty()) return false;
    std::string content;
    if (lastDaily > 0) content += nlohmann::json{{kDailyKey, lastDaily}}.dump() + "\n";
    // Entries run oldest first, so the surplus is dropped from the front: of 305 entries the first
    // 5 are skipped.
    const size_t skip =
        entries.size() > RunHistory::kMaxEntries ? entries.size() - RunHistory::kMaxEntries : 0;
    for (size_t i = skip; i < entries.size(); ++i) content += RunHistory::EntryLine(entries[i]) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (!DataRecordLogic::WriteFileSafely(path, content, error)) {
        Log::Error("RunHistory cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

// Appends, so lines set aside by earlier loads stay. A line is cut to kMaxLineBytes, which bounds
// what one damaged line can add.
void KeepAside(const std::vector<std::string>& broken) {
    const std::string path = RunHistory::BrokenPath();
    if (broken.empty() || path.empty()) return;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    for (const auto& line : broken) out << line.substr(0, RunHistory::kMaxLineBytes) << '\n';
    if (!out) Log::Error("RunHistory cannot keep the damaged journals aside in " + path);
}

}  // namespace

// These words are part of the file format: changing one makes lines already written with it
// unreadable to RunEndFromName. The last return covers a value outside the enum.
const char* RunEndName(RunEnd end) {
    switch (end) {
        case RunEnd::Hunger:
            return "hunger";
        case RunEnd::Thirst:
            return "thirst";
        case RunEnd::Cold:
            return "cold";
        case RunEnd::Fight:
            return "fight";
        case RunEnd::Wounds:
            return "wounds";
        case RunEnd::Rescued:
            return "rescued";
        case RunEnd::Left:
            return "left";
    }
    return "left";
}

bool RunEndFromName(const std::string& name, RunEnd& end) {
    for (RunEnd e : kEnds)
        if (name == RunEndName(e)) {
            end = e;
            return true;
        }
    return false;
}

namespace RunHistory {

// The name is joined on directly, so the folder has to end in a separator. An empty result means
// there is nowhere to store, and Load and Write then stop early.
std::string FilePath() {
    const std::string& dir = GameFunc::GetWritableDir();
    return dir.empty() ? std::string() : dir + "journals.txt";
}

std::string BrokenPath() {
    const std::string path = FilePath();
    return path.empty() ? path : path + ".broken";
}

std::string EntryLine(const RunEntry& e) {
    nlohmann::json j{{"started", e.startedAt},   {"ended", e.endedAt},     {"seed", e.seed},
                     {"daily", e.daily},         {"practice", e.practice}, {"minutes", e.minutes},
                     {"end", RunEndName(e.end)}, {"foe", e.foe},           {"places", e.places},
                     {"ideas", e.ideas}};
    return j.dump();
}

// Fills a local entry and moves it to `e` only at the end, so a refused line leaves `e` untouched.
// Parsing is told not to throw; bad JSON gives a value that is not an object. Every field but foe
// is required.
bool ParseEntryLine(const std::string& line, RunEntry& e) {
    if (line.size() > kMaxLineBytes) return false;
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    RunEntry entry;
    constexpr int64_t kMaxInt = INT64_MAX;
    // The upper limit on minutes keeps RunEntry::Day within 32 bits: 2^40 / 1440 is about 764
    // million.
    if (!Read<int64_t>(j, "started", entry.startedAt, 0, kMaxInt) ||
        !Read<int64_t>(j, "ended", entry.endedAt, 0, kMaxInt) ||
        !Read<int64_t>(j, "minutes", entry.minutes, 0, int64_t{1} << 40) ||
        !Read<int32_t>(j, "daily", entry.daily, 0, 99991231) ||
        !Read<int32_t>(j, "places", entry.places, 0, 1 << 20) ||
        !Read<int32_t>(j, "ideas", entry.ideas, 0, 1 << 20))
        return false;
    // The seed uses the full unsigned 64-bit range, which the signed Read helper could not hold.
    auto seed = j.find("seed");
    if (seed == j.end() || !seed->is_number_unsigned()) return false;
    entry.seed = seed->get<uint64_t>();
    auto practice = j.find("practice");
    if (practice == j.end() || !practice->is_boolean()) return false;
    entry.practice = practice->get<bool>();
    auto end = j.find("end");
    if (end == j.end() || !end->is_string() || !RunEndFromName(end->get<std::string>(), entry.end))
        return false;
    if (auto foe = j.find("foe"); foe != j.end()) {
        if (!foe->is_string()) return false;
        entry.foe = foe->get<std::string>().substr(0, 120);
    }
    e = std::move(entry);
    return true;
}

Loaded Load() {
    Loaded loaded;
    const std::string path = FilePath();
    if (path.empty()) return loaded;
    FileText text = ReadLines(path);
    std::vector<std::string> broken;
    for (const auto& line : text.lines) {
        if (line.empty()) continue;
        RunEntry entry;
        if (ParseEntryLine(line, entry)) {
            loaded.entries.push_back(std::move(entry));
            continue;
        }
        // The daily note has none of a journal's fields, so it fails ParseEntryLine and is
        // recognised here by its single key. If several are found, the latest day wins.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.size() == 1 && j.contains(kDailyKey) && j[kDailyKey].is_number_integer()) {
            loaded.lastDaily = std::max(loaded.lastDaily, j[kDailyKey].get<int32_t>());
            continue;
        }
        broken.push_back(line);
    }
    loaded.broken = broken.size();
    if (!broken.empty()) {
        Log::Error("RunHistory skipped " + std::to_string(broken.size()) + " damaged journals in " + path +
                   "; they are kept in " + BrokenPath());
        // The damaged lines are copied out before the rewrite removes them from the main file; the
        // rewrite keeps the next load from copying them again.
        KeepAside(broken);
        Write(loaded.entries, loaded.lastDaily);
    }
    return loaded;
}

// The old entry of the same journal is erased and the new one goes to the end, so it counts as the
// newest when Write trims the list.
bool Record(const RunEntry& entry) {
    Loaded loaded = Load();
    auto& entries = loaded.entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const RunEntry& e) { return SameJournal(e, entry); }),
                  entries.end());
    entries.push_back(entry);
    return Write(entries, loaded.lastDaily);
}

bool NoteDailyBegun(int32_t day) {
    Loaded loaded = Load();
    // Days written as YYYYMMDD compare in date order, so the same or an earlier day needs no write
    // and still counts as success.
    if (loaded.lastDaily >= day) return true;
    return Write(loaded.entries, day);
}

// A rescue after 2000 minutes comes before one after 3000, and both come before a death at 5000.
// Other ends of equal length put the later one first; rescues of equal length keep their given
// order through the stable sort.
std::vector<RunEntry> Best(std::vector<RunEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const RunEntry& a, const RunEntry& b) {
        const bool ra = a.end == RunEnd::Rescued, rb = b.end == RunEnd::Rescued;
        if (ra != rb) return ra;
        if (ra) return a.minutes < b.minutes;
        if (a.minutes != b.minutes) return a.minutes > b.minutes;
        return a.endedAt > b.endedAt;
    });
    return entries;
}

}  // namespace RunHistory
