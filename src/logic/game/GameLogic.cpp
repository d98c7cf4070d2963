#include "logic/game/GameLogic.h"

#include <cmath>
#include <limits>

#include "common/GameRandom.h"
#include "common/Log.h"
#include "common/MainCoroutine.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "common/UIWindows.h"
#include "data/StaticData.h"
#include "data/scene/SceneInfo.h"
#include "logic/LogicMgr.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/run/RunLogic.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/WorldTypes.h"
#include "logic/store/StoreLogic.h"

using namespace std::chrono;

GameLogic::DateTime GameLogic::s_CurDateTime = GameLogic::ZeroDate();
GameTimeRecordPtr GameLogic::s_GameTimeRecord;
DailySignType GameLogic::s_eLightType = DailySignType::Daily;
int32_t GameLogic::s_nDaily = 0;
int32_t GameLogic::s_SuppleTime = 0;
// Day of the month as it stood before the latest tick added its minutes; OnSpendTime compares it
// with the clock to notice a new day.
int32_t GameLogic::s_CurDaily = 0;
int32_t GameLogic::s_Sunrise = 0;
// Starts true, so CheckTodayEvent asks for no morning save until a day change clears it.
bool GameLogic::s_HasSave = true;
// Borrowed from the static tables and fetched again by CheckStart; null means there is no timed
// find.
const TimeSearchInfo* GameLogic::s_AdTimeSearchInfo = nullptr;
bool GameLogic::s_HasGainTimeSearch = true;
// The two forced values change what IsDaily and TotalDailys answer. The light, the day change and
// the saved record read the real clock instead.
std::optional<bool> GameLogic::s_ForcedDaily;
std::optional<int32_t> GameLogic::s_ForcedDays;
std::function<void()> GameLogic::s_OnCheckLight;
std::function<void(bool)> GameLogic::s_OnRefreshLight;

namespace {

// A common value as a whole number, truncated toward zero; values no hour can have read as 0.
int32_t CommonInt(CommonType type) {
    const float value = StaticData::CommonMgr().GetCommonValue(type);
    // The test must come before the cast: converting a float that does not fit into int32_t is
    // undefined behaviour, and NaN or infinity would hit the same case.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e9f) return 0;
    return static_cast<int32_t>(value);
}

struct ClockParts {
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
};

// Flooring to whole days leaves a remainder of 0 to 1439 minutes, which gives hour and minute by
// division. A remainder of 250, for example, is 04:10.
ClockParts Split(GameLogic::DateTime time) {
    const auto dayStart = floor<days>(time);
    const year_month_day date{dayStart};
    const int64_t minutes = (time - dayStart).count();
    return {static_cast<int32_t>(static_cast<unsigned>(date.day())), static_cast<int32_t>(minutes / 60),
            static_cast<int32_t>(minutes % 60)};
}

}  // namespace

GameLogic::DateTime GameLogic::ZeroDate() {
    return DateTime(sys_days(year{1} / January / 1));
}

// ---------------------------------------------------------------------------------------------
// The clock

int32_t GameLogic::TotalDailys() {
    if (s_ForcedDays) return *s_ForcedDays;
    return Split(s_CurDateTime).day;
}

int32_t GameLogic::TotalHours() {
    return Split(s_CurDateTime).hour;
}

int32_t GameLogic::TotalMinutes() {
    return Split(s_CurDateTime).minute;
}

bool GameLogic::IsDaily() {
    if (s_ForcedDaily) return *s_ForcedDaily;
    const int32_t hour = TotalHours();
    // The range is half open: with limits 6 and 18, hour 6 is day and hour 18 is already night.
    return s_nDaily <= hour && hour < s_SuppleTime;
}

void GameLogic::OnInit() {
    s_ForcedDaily.reset();
    s_ForcedDays.reset();
    s_CurDateTime = ZeroDate() + hours(4);
    s_GameTimeRecord = std::make_shared<GameTimeRecord>();
    CheckStart();
    // Every new game starts with the flags a freshly started program has, so a journal plays
    // the same whatever games came before it in this run of the program.
    s_HasSave = true;
    s_HasGainTimeSearch = false;
}

int32_t GameLogic::GameDay() {
    if (s_ForcedDays) return *s_ForcedDays;
    return static_cast<int32_t>((floor<days>(s_CurDateTime) - floor<days>(ZeroDate())).count()) + 1;
}

int32_t GameLogic::SavedGameDay(const GameTimeRecord& record) {
    if (record.m_GameDay >= 1 && record.m_GameDay <= kMaxGameDay &&
        Split(ZeroDate() + days(record.m_GameDay - 1)).day == record.m_Days)
        return record.m_GameDay;
    return record.m_Days;
}

int64_t GameLogic::SavedMinutes(const GameTimeRecord& record) {
    return (int64_t{SavedGameDay(record)} - 1) * 24 * 60 + int64_t{record.m_Hours} * 60 + record.m_Minutes;
}

void GameLogic::ApplyRecord(GameTimeRecordPtr record) {
    s_ForcedDaily.reset();
    s_ForcedDays.reset();
    s_GameTimeRecord = record ? std::move(record) : std::make_shared<GameTimeRecord>();
    // A save from before the game day was kept holds only the day of the month: it resumes in
    // January, on the same day number and at the same time, as it always did.
    const int32_t day = SavedGameDay(*s_GameTimeRecord);
    if (s_GameTimeRecord->m_GameDay != 0 && day != s_GameTimeRecord->m_GameDay)
        Log::Warning("GameLogic the saved game day " + std::to_string(s_GameTimeRecord->m_GameDay) +
                     " does not fall on the saved day of the month " +
                     std::to_string(s_GameTimeRecord->m_Days) + "; the game goes on from day " +
                     std::to_string(day));
    s_CurDateTime =
        ZeroDate() + days(day - 1) + hours(s_GameTimeRecord->m_Hours) + minutes(s_GameTimeRecord->m_Minutes);
    CheckStart();
    // The day's two flags follow from the hour, as the game that was saved had them: whether
    // the program was started again in between or not, a continued day goes on the same way.
    const int32_t hour = TotalHours();
    s_HasSave = hour >= s_Sunrise;
    s_HasGainTimeSearch = !s_AdTimeSearchInfo || s_AdTimeSearchInfo->RefreshList.empty() ||
                          hour >= s_AdTimeSearchInfo->RefreshList.front().Value;
}

GameTimeRecordPtr GameLogic::SaveRecord() {
    if (!s_GameTimeRecord) s_GameTimeRecord = std::make_shared<GameTimeRecord>();
    const ClockParts parts = Split(s_CurDateTime);
    s_GameTimeRecord->m_Days = parts.day;
    s_GameTimeRecord->m_Hours = parts.hour;
    s_GameTimeRecord->m_Minutes = parts.minute;
    s_GameTimeRecord->m_GameDay = GameDay();
    return s_GameTimeRecord;
}

void GameLogic::CheckStart() {
    // Taking the current day here keeps the first tick after a start or load from seeing a day
    // change.
    s_CurDaily = Split(s_CurDateTime).day;
    // The limits must be loaded before CheckLight, which compares the hour with them. In this code
    // MudPitStop supplies the first hour of day and MudPitAddWater the first hour of night.
    s_nDaily = CommonInt(CommonType::MudPitStop);
    s_SuppleTime = CommonInt(CommonType::MudPitAddWater);
    s_Sunrise = CommonInt(CommonType::Sunrise);
    CheckLight();
    s_CurDaily = Split(s_CurDateTime).day;
    s_AdTimeSearchInfo = StaticData::TimeSearchMgr().GetTimeSearchInfo(TimeSearchType::TimeSearch);
}

void GameLogic::OnSpendTime(int32_t nDuration, bool needRefresh) {
    // The day change is noticed before this tick's minutes are added: a tick that crosses
    // midnight still runs under the old day's flags.
    if (s_CurDaily != Split(s_CurDateTime).day) {
        SceneLogic::NextDailyEvent();
        AirdropLogic::SetDoubleDaily(0);
        s_HasSave = false;
        s_HasGainTimeSearch = false;
    }
    s_CurDaily = Split(s_CurDateTime).day;
    s_CurDateTime += minutes(nDuration);
    BluePrintLogic::CheckBluePrintProgress(nDuration);
    StoreLogic::CheckStoveEvent(nDuration);
    SceneLogic::CheckSpendEvent(nDuration);
    PlayerLogic::CheckSpendTime(nDuration);
    CheckLight();
    CheckTimeSearchEvent();
    // A player who died in this step is not kept as the morning to go back to: the day is saved
    // at the first step after getting up again.
    if (!PlayerLogic::IsDeath() && CheckTodayEvent()) {
        s_HasSave = true;
        DataRecordLogic::SaveGameInProgress(DataRecordLogic::SaveMoment::Sunrise);
    }
    Messenger<>::Broadcast(MessengerEventDef::REFRESH_TIME, MessengerMode::DONT_REQUIRE_LISTENER);
    if (needRefresh)
        Messenger<>::Broadcast(MessengerEventDef::MAINUI_REFRESH_CARD, MessengerMode::DONT_REQUIRE_LISTENER);
}

bool GameLogic::CheckTodayEvent() {
    // Compares with "at least" because a tick can jump over the sunrise hour. With sunrise at 6, a
    // step from 05:50 to 06:10 still saves, and s_HasSave then blocks further saves that day.
    return TotalHours() >= s_Sunrise && !s_HasSave;
}

void GameLogic::CheckLight() {
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    const SceneInfo* info = scene ? scene->CurSceneInfo() : nullptr;
    DailySignType light;
    // A scene that is not marked sunny, or has no info, is a Hole at any hour. Without a scene the
    // clock decides.
    if (scene && !(info && info->IsSun)) {
        light = DailySignType::Hole;
    } else {
        const int32_t hour = TotalHours();
        light = (hour < s_nDaily || hour >= s_SuppleTime) ? DailySignType::Night : DailySignType::Daily;
    }
    // Stored before the torch check and the hook so that both see the new state. This also drops a
    // ByFire variant, which RefreshLightEvent can raise again from plain Night or Hole.
    s_eLightType = light;
    if (light == DailySignType::Night || light == DailySignType::Hole) SceneLogic::CheckTorchEvent();
    if (s_OnCheckLight) s_OnCheckLight();
}

// Moves between the plain and the ByFire form of the same darkness, so repeating a call with the
// same argument changes nothing more. Daily is left as it is, and the hook runs whether or not the
// state changed.
void GameLogic::RefreshLightEvent(bool hasTorch) {
    switch (s_eLightType) {
        case DailySignType::Night:
            if (hasTorch) s_eLightType = DailySignType::NightByFire;
            break;
        case DailySignType::NightByFire:
            if (!hasTorch) s_eLightType = DailySignType::Night;
            break;
        case DailySignType::Hole:
            if (hasTorch) s_eLightType = DailySignType::HoleByFire;
            break;
        case DailySignType::HoleByFire:
            if (!hasTorch) s_eLightType = DailySignType::Hole;
            break;
        default:
            break;
    }
    if (s_OnRefreshLight) s_OnRefreshLight(hasTorch);
}

void GameLogic::CheckTimeSearchEvent() {
    // Content without a timed-search row, or a row without a refresh hour, has no timed find.
    if (!s_AdTimeSearchInfo || s_AdTimeSearchInfo->RefreshList.empty()) return;
    if (TotalHours() < s_AdTimeSearchInfo->RefreshList.front().Value) return;
    if (s_HasGainTimeSearch) return;
    s_HasGainTimeSearch = true;  // the day's roll is used whether or not it grants
    const int32_t roll = GameRandom::RangeInclusive(0, 100);
    // A roll equal to Probability still grants: with 30, rolls 0 to 30 succeed and 31 to 100 fail.
    if (s_AdTimeSearchInfo->Probability < roll) return;
    TempList list{TempData(s_AdTimeSearchInfo->ItemId, s_AdTimeSearchInfo->Quantity)};
    Messenger<TempList>::Broadcast(MessengerEventDef::SCENE_ADD_NEWCARD, list,
                                   MessengerMode::DONT_REQUIRE_LISTENER);
}

// ---------------------------------------------------------------------------------------------
// The life of a game

void GameLogic::StartOnMain(Routine routine) {
    // Without a runner the routine is dropped after the log entry, so the requested start,
    // continue or reset does not happen.
    MainCoroutine* runner = MainCoroutine::Instance();
    if (!runner) {
        Log::Error("GameLogic has no MainCoroutine to run on");
        return;
    }
    runner->StartCoroutine(std::move(routine));
}

void GameLogic::InitNewGame(std::optional<int32_t> startScene) {
    // The journal comes first: it seeds the random source the world is drawn from. The clock
    // comes last: its first light check reads the scene that SceneLogic made.
    RunLogic::OnInit();
    SceneLogic::OnInit(startScene);
    PlayerLogic::OnInit();
    BluePrintLogic::OnInit();
    StoreLogic::OnInit();
    AirdropLogic::OnInit();
    GuideLogic::OnInit();
    GameLogic::OnInit();
    RunLogic::OnClockStarted();
}

// Does not tear down a running game; ResetGameSync calls DestroyGame first for that reason. The
// find is checked after the view is shown because its broadcast needs no listener and could
// otherwise go unnoticed. As the clock starts at 04:00, it can grant here if the refresh hour is 4
// or earlier.
Routine GameLogic::OnStartNewGameSync(std::optional<int32_t> startScene) {
    InitNewGame(startScene);
    co_await OnEnterGameSync();
    CheckTimeSearchEvent();
    ShowStartWindow();
}

Routine GameLogic::OnEnterGameSync() {
    co_await UIWindows::ShowUISync(PKG_GAMING, VIEW_GAMING);
}

void GameLogic::ShowStartWindow() {
    UIWindows::ShowStartDailgueWindow(nullptr);
}

void GameLogic::OnContinueGame() {
    StartOnMain(OnContinueGameSync());
}

Routine GameLogic::OnContinueGameSync() {
    UIWindows::ShowBigLoading();
    // The old state must be gone before the record is applied: GuideLogic::ApplyRecord, for one,
    // appends to its lists and would mix two games.
    DestroyGame();
    DataRecordLogic::ApplyRecord();
    co_await OnEnterGameSync();
    UIWindows::HideBigLoading();
}

void GameLogic::ResetGame() {
    StartOnMain(ResetGameSync());
}

Routine GameLogic::ResetGameSync() {
    UIWindows::ShowBigLoading();
    DestroyGame();
    co_await OnStartNewGameSync();
    Messenger<>::Broadcast(MessengerEventDef::GAME_RESET, MessengerMode::DONT_REQUIRE_LISTENER);
    UIWindows::HideBigLoading();
}

void GameLogic::ShowEndWindow() {
    UIWindows::ShowEndDailgueWindow([] { FinishGame(); });
}

void GameLogic::FinishGame() {
    RunLogic::OnRescued();
    DataRecordLogic::DelectContinueFile();
    DestroyGame();
    UIWindows::ShowHomeWindow();
}

void GameLogic::ExitGame() {
    RunLogic::OnLeft();
    DestroyGame();
    UIWindows::HideUI(PKG_GAMING, VIEW_GAMING);
    UIWindows::ShowHomeWindow();
}

// The values must match the initializers at the top of the file; a new static needs its line in
// both places.
void GameLogic::RestoreStartState() {
    s_CurDateTime = ZeroDate();
    s_GameTimeRecord.reset();
    s_eLightType = DailySignType::Daily;
    s_nDaily = 0;
    s_SuppleTime = 0;
    s_CurDaily = 0;
    s_Sunrise = 0;
    s_HasSave = true;
    s_AdTimeSearchInfo = nullptr;
    s_HasGainTimeSearch = true;
    s_ForcedDaily.reset();
    s_ForcedDays.reset();
    s_OnCheckLight = nullptr;
    s_OnRefreshLight = nullptr;
}

void GameLogic::DestroyGame() {
    LogicMgr::DestroyAllData();
    SceneLogic::OnDestroy();
    BluePrintLogic::OnDestroy();
    PlayerLogic::OnDestroy();
    StoreLogic::OnDestroy();
    AirdropLogic::OnDestroy();
    GuideLogic::OnDestroy();
    RunLogic::OnDestroy();
}
