/*
 * Runs the life of the current journal and turns its end into an entry for the past journals. A
 * start is chosen or drawn, OnInit or ApplyRecord loads it into the shared static state and sets
 * up the random source and the id counter, and SaveRecord writes the same state back out. The
 * endings share one path: they build an entry with Entry and pass it to Record, which drops it
 * when no journal is active. OnAbandoned stands apart, as it reads a save instead of the live
 * state.
 */
#include "logic/run/RunLogic.h"

#include <algorithm>
#include <chrono>

#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "common/WallClock.h"
#include "data/card/CardInfo.h"
#include "logic/blueprint/BluePrintData.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/datarecord/GameDataRecord.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/run/RunSeed.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"

namespace {

int64_t ClockMinutes() {
    return std::chrono::duration_cast<std::chrono::minutes>(GameLogic::CurDateTime() - GameLogic::ZeroDate())
        .count();
}

int64_t NowSeconds() {
    return WallClock::NowMs() / 1000;
}

// When a journal begins, in milliseconds: it names the journal, so two begun within one
// millisecond (a script's) are still two.
int64_t StartStamp() {
    // Taking at least last + 1 also keeps stamps rising when the clock steps back: after 1000, a
    // clock reading of 990 gives 1001. The counter lives only as long as the process.
    static int64_t last = 0;
    last = std::max(last + 1, WallClock::NowMs());
    return last;
}

bool RanOut(AttributeType type) {
    auto a = PlayerLogic::GetAttributeData(type);
    return a && a->CurValue() <= 0.0f;
}

// The monster in the place, for a death that no need explains.
std::string Foe() {
    // The scene row is searched before the ground row and the first monster wins. An empty result
    // matters to OnDeath, which then records wounds instead of a fight.
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    if (!scene) return {};
    for (const auto* row : {&scene->SceneList(), &scene->GroundList()})
        for (const auto& stack : *row)
            if (stack && stack->CurCardInfo() && stack->CurCardInfo()->Type == CardType::Monster)
                return stack->CurCardInfo()->Name;
    return {};
}

int32_t IdeasWorkedOut() {
    int32_t ideas = 0;
    for (const auto& [id, bp] : BluePrintLogic::BluePrintMap())
        // Thought through: it needed study and can be made now; what was known at once is not.
        if (bp && bp->NeedStudyTime() > 0 &&
            (bp->CurProgress() == BluePrintStudyProgress::CanMake ||
             bp->CurProgress() == BluePrintStudyProgress::Making))
            ++ideas;
    return ideas;
}

}  // namespace

RunStart RunLogic::NewJournal() {
    uint64_t seed = 0;
    // An untouched source lends its own seed, but only if it fits in 40 bits. OnInit would cut a
    // wider one with the mask, so a fresh word is drawn instead.
    if (GameRandom::Untouched(seed) && seed <= RunSeed::kSeedMask) return {seed, 0, false};
    return {GameRandom::NextWord() & RunSeed::kSeedMask, 0, false};
}

RunStart RunLogic::TodaysJournal() {
    const int32_t day = RunSeed::UtcDay(WallClock::NowMs());
    // Days compare as plain numbers, so a clock set back also counts as tried: with 20270105
    // noted, 20270104 is practice.
    const bool tried = RunHistory::Load().lastDaily >= day;
    return {RunSeed::DailySeed(day), day, tried};
}

void RunLogic::OnInit() {
    const RunStart start = s_NextStart ? *s_NextStart : NewJournal();
    // The choice serves one game only; the next OnInit draws a new seed unless another start is
    // chosen.
    s_NextStart.reset();
    s_Active = true;
    s_Continued = false;
    s_Seed = start.seed & RunSeed::kSeedMask;
    s_Daily = start.daily;
    s_Practice = start.practice;
    s_StartedAt = StartStamp();
    s_Record = std::make_shared<RunRecord>();
    GameRandom::SetSeed(s_Seed);
    GameRandom::ForgetSeed();
    GameFunc::SetGameIdNext(GameFunc::kFirstGameId);
    // The day's try is noted at the start, not at the end, so leaving halfway still uses it up.
    // Practice journals leave the note alone.
    if (s_Daily > 0 && !s_Practice) RunHistory::NoteDailyBegun(s_Daily);
}

void RunLogic::OnClockStarted() {
    // Must run after the clock is set, because MinutesLived subtracts this value from the clock.
    s_StartMinutes = ClockMinutes();
}

void RunLogic::ApplyRecord(RunRecordPtr record) {
    s_Record = record ? std::move(record) : std::make_shared<RunRecord>();
    // A start chosen earlier but not used must not leak into a later new game.
    s_NextStart.reset();
    s_Active = true;
    s_Continued = true;
    ++s_Applied;
    s_Seed = static_cast<uint64_t>(s_Record->m_Seed) & RunSeed::kSeedMask;
    s_Daily = s_Record->m_Daily;
    s_Practice = s_Record->m_Practice;
    s_StartMinutes = s_Record->m_StartMinutes;
    s_StartedAt = s_Record->m_StartedAt;
    // The state is four 64-bit words, each saved as a high and a low 32-bit half. Going through
    // uint32_t stops sign extension: the halves 1 and -1 give 0x00000001FFFFFFFF, where a plain
    // widening of -1 would set the upper bits too.
    if (s_Record->m_Random.size() == 8) {
        GameRandom::State state{};
        for (size_t i = 0; i < 4; ++i)
            state[i] = (static_cast<uint64_t>(static_cast<uint32_t>(s_Record->m_Random[2 * i])) << 32) |
                       static_cast<uint32_t>(s_Record->m_Random[2 * i + 1]);
        if (!GameRandom::SetState(state))
            Log::Error("RunLogic ApplyRecord: the saved random source is empty");
    }
    GameFunc::SetGameIdNext(std::max(s_Record->m_NextId, GameFunc::kFirstGameId));
}

RunRecordPtr RunLogic::SaveRecord() {
    // The returned handle is the live record itself, not a copy, so the next call overwrites what
    // an earlier caller still holds.
    if (!s_Record) s_Record = std::make_shared<RunRecord>();
    s_Record->m_Seed = static_cast<int64_t>(s_Seed);
    s_Record->m_Daily = s_Daily;
    s_Record->m_Practice = s_Practice;
    s_Record->m_StartMinutes = s_StartMinutes;
    s_Record->m_StartedAt = s_StartedAt;
    s_Record->m_NextId = GameFunc::GameIdNext();
    const GameRandom::State state = GameRandom::GetState();
    s_Record->m_Random.assign(8, 0);
    for (size_t i = 0; i < 4; ++i) {
        s_Record->m_Random[2 * i] = static_cast<int32_t>(static_cast<uint32_t>(state[i] >> 32));
        s_Record->m_Random[2 * i + 1] = static_cast<int32_t>(static_cast<uint32_t>(state[i]));
    }
    return s_Record;
}

void RunLogic::OnDestroy() {
    // Later endings are ignored from here on. The seed, day and start stay readable, and a start
    // already chosen survives for the next OnInit.
    s_Active = false;
    s_Record.reset();
}

void RunLogic::RestoreStartState() {
    OnDestroy();
    s_NextStart.reset();
    s_Seed = 0;
    s_Daily = 0;
    s_Practice = false;
    s_StartMinutes = 0;
    s_StartedAt = 0;
}

std::string RunLogic::SeedCode() {
    return RunSeed::Code(s_Seed);
}

int64_t RunLogic::MinutesLived() {
    // A clock that stands before the start counts as zero minutes.
    return std::max<int64_t>(0, ClockMinutes() - s_StartMinutes);
}

RunEntry RunLogic::Entry(RunEnd end) {
    RunEntry e;
    // The start is in milliseconds and serves as the journal's name, while the end is in seconds.
    e.startedAt = s_StartedAt;
    e.endedAt = NowSeconds();
    e.seed = s_Seed;
    e.daily = s_Daily;
    e.practice = s_Practice;
    e.minutes = MinutesLived();
    e.end = end;
    e.places = static_cast<int32_t>(SceneLogic::SceneMap().Count());
    e.ideas = IdeasWorkedOut();
    if (end == RunEnd::Fight) e.foe = Foe();
    return e;
}

void RunLogic::Record(const RunEntry& entry) {
    if (!s_Active) return;
    RunHistory::Record(entry);
}

void RunLogic::OnDeath() {
    // The journal names what the lose window names: the need that took the most health over the
    // last day, or a fight. A wound the player logic cannot put down to a need falls back to the
    // first need that ran out.
    const DeathCause& cause = PlayerLogic::LastDeathCause();
    // Fight is also what remains when no test below matches; without a monster in the place it
    // becomes Wounds further down. If food and water have both run out, food is tested first and
    // the end is Hunger.
    RunEnd end = RunEnd::Fight;
    if (cause.fight)
        end = RunEnd::Fight;
    else if (cause.attribute == AttributeType::Food)
        end = RunEnd::Hunger;
    else if (cause.attribute == AttributeType::Water)
        end = RunEnd::Thirst;
    else if (cause.attribute == AttributeType::Warmth)
        end = RunEnd::Cold;
    else if (RanOut(AttributeType::Food))
        end = RunEnd::Hunger;
    else if (RanOut(AttributeType::Water))
        end = RunEnd::Thirst;
    else if (RanOut(AttributeType::Warmth))
        end = RunEnd::Cold;
    RunEntry entry = Entry(end);
    if (end == RunEnd::Fight && entry.foe.empty()) entry.end = RunEnd::Wounds;
    Record(entry);
}

void RunLogic::OnRescued() {
    Record(Entry(RunEnd::Rescued));
}

void RunLogic::OnLeft() {
    // Leaving after a death keeps the death as the end.
    if (PlayerLogic::IsDeath()) return;
    Record(Entry(RunEnd::Left));
}

void RunLogic::OnAbandoned(const GameDataRecord& saved) {
    const RunRecordPtr& run = saved.m_RunData;
    // Without a start stamp there is nothing to name the journal by.
    if (!run || run->m_StartedAt == 0) return;
    RunEntry e;
    e.startedAt = run->m_StartedAt;
    e.endedAt = NowSeconds();
    e.seed = static_cast<uint64_t>(run->m_Seed);
    e.daily = run->m_Daily;
    e.practice = run->m_Practice;
    if (const auto& t = saved.m_CurTime) {
        const int64_t day = t->m_GameDay > 0 ? t->m_GameDay : t->m_Days;
        // Days count from 1, so day 3 at 07:30 is 2 * 1440 + 450 = 3330 minutes; with a start at
        // 420 the journal lasted 2910.
        const int64_t clock = (day - 1) * 1440 + t->m_Hours * 60 + t->m_Minutes;
        e.minutes = std::max<int64_t>(0, clock - run->m_StartMinutes);
    }
    e.end = RunEnd::Left;
    if (const auto& scenes = saved.m_SceneManagerData)
        e.places = static_cast<int32_t>(scenes->m_sceneList.size());
    if (const auto& bps = saved.m_BluePrintManagerData)
        for (const auto& bp : bps->m_BlueList)
            if (bp && bp->m_StudyTime > 0 && (bp->m_eState == 3 || bp->m_eState == 4)) ++e.ideas;
    // A journal that already ended (a death, then leaving) keeps that end.
    for (const auto& old : RunHistory::Load().entries)
        if (old.startedAt == e.startedAt && old.seed == e.seed) return;
    // Goes straight to the history, since Record would refuse it when no journal is active.
    RunHistory::Record(e);
}
