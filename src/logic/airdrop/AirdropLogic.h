#pragma once

#include <cstdint>

#include "logic/datarecord/GameRecords.h"
#include "logic/scene/WorldTypes.h"

// The advertisement rules: the two offers of an airdrop, the daily limit on doubling a search
// result, and the real-time cool-down between the full-screen advertisements of travel.
class AirdropLogic {
public:
    static void OnInit();
    static void OnDestroy();
    static AdDataRecordPtr SaveRecord();
    static void ApplyRecord(AdDataRecordPtr record);

    // Doublings used in the current game day.
    static int32_t DoubleDaily() { return m_DoubleDaily; }
    static void SetDoubleDaily(int32_t value) { m_DoubleDaily = value; }
    static void ResetDoubleDaily() { m_DoubleDaily = 0; }
    // True while the day's doublings (common value DoubleDaily) are not used up.
    static bool CanDouble();

    // The two offers of an airdrop, each one fresh draw from its search table.
    static TempList GenerateLeft();
    static TempList GenerateRight();

    // True when real time has reached the next allowed travel advertisement.
    static bool SwitchScene();
    // Arms the cool-down: the next advertisement may come `CutScene` seconds from now.
    static void SaveSwitchSceneTime();

    static int64_t NextSwitchSceneTime() { return m_DateTime; }
    static void SetNextSwitchSceneTime(int64_t seconds) { m_DateTime = seconds; }

    // Real time in whole seconds since 1970-01-01 UTC (from the game's wall clock).
    static int64_t NowSeconds();

private:
    static TempList Generate(int32_t searchId);

    static inline int32_t m_DoubleDaily = 0;
    static inline int64_t m_DateTime = 0;
    static inline AdDataRecordPtr m_DataRecord;
};
