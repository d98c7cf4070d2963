#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "common/GameEnums.h"
#include "common/Routine.h"
#include "logic/datarecord/GameRecords.h"

class TimeSearchInfo;

// The game clock and the life of a game. The clock is a calendar that starts on 1 January of
// year 1 at 00:00; game time passes only through OnSpendTime, which ages the world, moves study
// and the player's needs, switches day and night, may grant the day's timed find and writes the
// day save at sunrise. The life-cycle routines start, continue, reset, finish and leave a game,
// calling the managers in a fixed order.
class GameLogic {
public:
    using DateTime = std::chrono::sys_time<std::chrono::minutes>;

    // The main game view.
    static constexpr std::string_view PKG_GAMING = "package_game";
    static constexpr std::string_view VIEW_GAMING = "GameUI";

    // ---- the clock
    static void OnInit();
    static void ApplyRecord(GameTimeRecordPtr record);
    static GameTimeRecordPtr SaveRecord();
    static void OnSpendTime(int32_t nDuration, bool needRefresh);
    static void CheckLight();
    static void RefreshLightEvent(bool hasTorch);

    static int32_t TotalDailys();  // day of the month, 1..31 (the daily rules and the save's m_Days)
    // The day of the game, counted from 1 on and on past every month: what the screen shows
    // and what a run's length is measured in.
    static int32_t GameDay();
    // The day of the game a saved time stands for: its m_GameDay when that falls on its day of
    // the month, else (a save from before the game day was kept, or an edited one) m_Days.
    static int32_t SavedGameDay(const GameTimeRecord& record);
    // A saved time as minutes since the game began, for telling which of two saves is later.
    static int64_t SavedMinutes(const GameTimeRecord& record);
    // The latest game day a save may hold (some 2700 years of play).
    static constexpr int32_t kMaxGameDay = 1000000;
    static int32_t TotalHours();
    static int32_t TotalMinutes();
    static bool IsDaily();
    static DateTime CurDateTime() { return s_CurDateTime; }
    static DailySignType CurLightType() { return s_eLightType; }
    static void SetCurLightType(DailySignType type) { s_eLightType = type; }

    // The day flags: the day save and the timed find of the current day are done.
    static bool HasSave() { return s_HasSave; }
    static bool HasGainTimeSearch() { return s_HasGainTimeSearch; }
    // The zero date of the calendar (1 January of year 1, 00:00).
    static DateTime ZeroDate();

    // Forces the day state seen by the world rules (tests and tools that drive the world
    // without a clock); OnInit and ApplyRecord drop it.
    static void SetDaily(bool isDaily) { s_ForcedDaily = isDaily; }
    static void SetTotalDailys(int32_t days) { s_ForcedDays = days; }

    // Observers of the light calls, for the rules that follow them (and for tests).
    static std::function<void()> s_OnCheckLight;
    static std::function<void(bool)> s_OnRefreshLight;

    // ---- the life of a game
    // A new game's world, every part in the order the game makes them: the scene, the player,
    // the blueprints, the stores, the airdrops, the guide, then the clock. `startScene` replaces
    // the start scene of the tables (authors seeing a place).
    static void InitNewGame(std::optional<int32_t> startScene = std::nullopt);
    // A new game, then its main screen and the opening page.
    static Routine OnStartNewGameSync(std::optional<int32_t> startScene = std::nullopt);
    static Routine OnEnterGameSync();
    static void OnContinueGame();
    static void ResetGame();
    static void ShowEndWindow();
    static void FinishGame();
    static void ExitGame();
    static void DestroyGame();
    // The clock and its flags outlive every game (DestroyGame leaves them): this puts them, and
    // the two light hooks, back as a fresh process has them. Only StartState::Restore calls it.
    static void RestoreStartState();
    // The once-a-day timed find; the tick runs it, and a new game once after its view is shown.
    static void CheckTimeSearchEvent();

private:
    static void CheckStart();
    static bool CheckTodayEvent();
    static void ShowStartWindow();
    static Routine OnContinueGameSync();
    static Routine ResetGameSync();
    static void StartOnMain(Routine routine);

    static DateTime s_CurDateTime;
    static GameTimeRecordPtr s_GameTimeRecord;
    static DailySignType s_eLightType;
    static int32_t s_nDaily;
    static int32_t s_SuppleTime;
    static int32_t s_CurDaily;
    static int32_t s_Sunrise;
    static bool s_HasSave;
    static const TimeSearchInfo* s_AdTimeSearchInfo;
    static bool s_HasGainTimeSearch;

    static std::optional<bool> s_ForcedDaily;
    static std::optional<int32_t> s_ForcedDays;
};
