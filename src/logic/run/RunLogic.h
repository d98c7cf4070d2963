#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "logic/datarecord/GameRecords.h"
#include "logic/run/RunHistory.h"

class GameDataRecord;

// What a new journal starts from: its seed, and for today's journal its day.
struct RunStart {
    uint64_t seed = 0;
    int32_t daily = 0;      // YYYYMMDD, or 0
    bool practice = false;  // today's journal tried again
};

// The journal under way: its seed (every new game reseeds the one random source from it), the
// day of today's journal, where the clock started; and its end, written into the past journals
// when the player dies, is rescued or leaves.
class RunLogic {
public:
    // What the next new game starts from (the home screen's choice); without one a new seed is
    // drawn from the random source.
    static void ChooseNextStart(std::optional<RunStart> start) { s_NextStart = start; }
    // A new journal with a seed of its own.
    static RunStart NewJournal();
    // Today's journal (UTC): the day's seed; practice when the day's one try was already begun.
    static RunStart TodaysJournal();

    // A new game, before any other part is made: the random source and the ids start afresh.
    static void OnInit();
    // The new game's clock is set (it is made last): the journal's days count from here.
    static void OnClockStarted();
    // A continued game, before any other part is applied: the random source and the ids go on
    // where they were saved. A save without them (an older one) keeps the source as it is and
    // numbers its new cards above every id an older game can hold.
    static void ApplyRecord(RunRecordPtr record);
    static RunRecordPtr SaveRecord();
    static void OnDestroy();
    static void RestoreStartState();

    static bool Active() { return s_Active; }
    // The journal under way was continued from a save (not begun in this run of the program).
    static bool Continued() { return s_Continued; }
    // How many saves were applied in this run of the program (each continue counts).
    static int64_t Applied() { return s_Applied; }
    static uint64_t Seed() { return s_Seed; }
    static std::string SeedCode();
    static int32_t Daily() { return s_Daily; }
    static bool Practice() { return s_Practice; }
    static int64_t StartedAt() { return s_StartedAt; }
    // Game minutes since the journal began, whatever month the clock shows.
    static int64_t MinutesLived();

    // The ends, each written into the past journals (a later end of the same journal replaces an
    // earlier one: a death, back to sunrise, then rescue). A death's cause is the need that ran
    // out (food: hunger, water: thirst, warmth: cold), else the monster the player faced.
    static void OnDeath();
    static void OnRescued();
    // Left for the home screen while alive.
    static void OnLeft();
    // A saved journal that the player gave up for a new one (the continue window's restart).
    static void OnAbandoned(const GameDataRecord& saved);

    // The entry the past journals would get for the journal under way if it ended so now.
    static RunEntry Entry(RunEnd end);

private:
    static void Record(const RunEntry& entry);

    static inline std::optional<RunStart> s_NextStart;
    static inline bool s_Active = false;
    static inline bool s_Continued = false;
    static inline int64_t s_Applied = 0;
    static inline uint64_t s_Seed = 0;
    static inline int32_t s_Daily = 0;
    static inline bool s_Practice = false;
    static inline int64_t s_StartMinutes = 0;
    static inline int64_t s_StartedAt = 0;
    static inline RunRecordPtr s_Record;
};
