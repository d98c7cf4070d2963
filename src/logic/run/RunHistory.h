#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How a journal ended.
enum class RunEnd { Hunger, Thirst, Cold, Fight, Wounds, Rescued, Left };

const char* RunEndName(RunEnd end);  // "hunger", ... as the journals file writes it
bool RunEndFromName(const std::string& name, RunEnd& end);

// One finished journal, as the past-journals page lists it.
struct RunEntry {
    int64_t startedAt = 0;  // milliseconds since 1970 UTC when the journal began (its name)
    int64_t endedAt = 0;    // the same when it ended
    uint64_t seed = 0;
    int32_t daily = 0;  // YYYYMMDD of a day's journal, else 0
    bool practice = false;
    int64_t minutes = 0;  // game minutes lived
    RunEnd end = RunEnd::Left;
    std::string foe;  // a fight's end: the name of what won
    int32_t places = 0;
    int32_t ideas = 0;

    // The day the journal ended on, the first day being day 1.
    int32_t Day() const { return static_cast<int32_t>(minutes / 1440) + 1; }
};

// The past journals: a file of its own in the save folder ("journals.txt"), one journal a line
// as a small JSON object, so that a damaged line costs that journal alone: it is skipped, and
// kept in "journals.txt.broken" beside it, never lost with the rest. The file is written like a
// save (temporary file, flush, rename). It keeps the newest kMaxEntries journals.
namespace RunHistory {

constexpr size_t kMaxEntries = 300;
// Lines longer than this are not journals.
constexpr size_t kMaxLineBytes = 4096;

std::string FilePath();
std::string BrokenPath();

struct Loaded {
    std::vector<RunEntry> entries;  // in the file's order, oldest first
    int32_t lastDaily = 0;          // the last day whose journal was begun (its one recorded try)
    size_t broken = 0;              // lines skipped (and kept aside)
};
// Reads the file; a missing file is an empty history. Broken lines are copied to the broken
// file (once: the file is then written again without them).
Loaded Load();
// Adds the entry, or replaces the one of the same journal (a later end of it: a death after
// going back to sunrise), and writes the file. False (logged) when it could not be written.
bool Record(const RunEntry& entry);
// Notes that a day's journal has been begun, so later tries are practice.
bool NoteDailyBegun(int32_t day);

// Best first: rescues (the quickest first), then the longest lives.
std::vector<RunEntry> Best(std::vector<RunEntry> entries);

std::string EntryLine(const RunEntry& entry);
bool ParseEntryLine(const std::string& line, RunEntry& entry);

}  // namespace RunHistory
