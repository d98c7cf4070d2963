#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The save records of the clock, the blueprints, the advertisement counters and the guide.
// Plain public fields in save order, shared by reference with the manager that fills them.

struct GameTimeRecord {
    int32_t m_Days = 0;  // day of the month of the game clock, 1..31
    int32_t m_Hours = 0;
    int32_t m_Minutes = 0;
    // The day of the game, 1 on: the month m_Days lies in. 0 in saves written before it was
    // kept (they resume in January); older readers pass over it.
    int32_t m_GameDay = 0;
};
using GameTimeRecordPtr = std::shared_ptr<GameTimeRecord>;

struct BluePrintDataRecord {
    int32_t m_nId = 0;
    int32_t m_eState = 0;  // a BluePrintStudyProgress
    int32_t m_StudyTime = 0;
    int32_t m_AdNum = 0;
};
using BluePrintDataRecordPtr = std::shared_ptr<BluePrintDataRecord>;

struct BluePrintManagerRecord {
    std::vector<BluePrintDataRecordPtr> m_BlueList;
};
using BluePrintManagerRecordPtr = std::shared_ptr<BluePrintManagerRecord>;

struct AdDataRecord {
    int32_t m_DoubleDaily = 0;
    int64_t m_DateTime = 0;  // seconds since 1970-01-01 UTC
};
using AdDataRecordPtr = std::shared_ptr<AdDataRecord>;

struct GuideRecord {
    std::vector<int32_t> m_FinishList;
    int32_t m_CurFinishId = 0;
    std::vector<int32_t> m_UnFinishList;
    std::vector<int32_t> m_SceneList;
    bool m_IsGuideTips = false;
};
using GuideRecordPtr = std::shared_ptr<GuideRecord>;

// The journal a game belongs to: its seed (and whether it is a day's journal), where its clock
// started, when it began on the player's calendar, and what the random source and the id counter
// hold, so a continued game draws and numbers exactly as it would have without the pause.
struct RunRecord {
    int64_t m_Seed = 0;
    int32_t m_Daily = 0;            // YYYYMMDD of today's journal; 0 for a journal of any other seed
    bool m_Practice = false;        // a later try at a day's journal
    int64_t m_StartMinutes = 0;     // the game clock at the start, minutes after its zero date
    int64_t m_StartedAt = 0;        // milliseconds since 1970-01-01 UTC when the journal began
    int64_t m_NextId = 0;           // the next instance id (0: none kept)
    std::vector<int32_t> m_Random;  // the random source: eight 32-bit words (empty: none kept)
};
using RunRecordPtr = std::shared_ptr<RunRecord>;
