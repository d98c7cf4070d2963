#include "SimGame.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <set>
#include <system_error>

#include "Policy.h"
#include "app/GameMain.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/attribute/AttributeInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/scene/SceneDataMgr.h"
#include "data/scene/SceneInfo.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/GameDataRecord.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/player/WarmthRule.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "ui/List.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Window.h"

namespace fs = std::filesystem;

namespace {

// Without a step that moves the clock for this long, the player is going round in circles.
constexpr int64_t kStepsWithoutTime = 3000;
// Frames in a row the game must be quiet for a step to be over, as for the script driver.
constexpr int kQuietFrames = 3;
// The longest a step may take to come to rest, in frames (the script driver's 30 s).
constexpr int kSettleFrames = 1800;
// Log lines kept for the report of a failed game.
constexpr size_t kLogLinesKept = 40;

// CPU time used by the whole process, so time spent waiting or asleep does not count. Play takes
// the difference of two readings; one reading alone says little.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game clock as whole minutes since the zero date, with seconds cut off. The day limit, the
// samples and the test for a stuck game all work on differences of this number.
int64_t GameMinutes() {
    return std::chrono::duration_cast<std::chrono::minutes>(GameLogic::CurDateTime() - GameLogic::ZeroDate())
        .count();
}

// The key under which gained and lost cards are counted, so related cards share one entry: a
// family of 12 becomes "12xx".
std::string FamilyName(int32_t cardId) {
    return std::to_string(WorldCheck::Family(cardId)) + "xx";
}

const CardInfo* CardRow(int32_t cardId) {
    return StaticData::CardMgr().GetCardInfo(cardId);
}

// Falls back to the number when the table has no such card, so a failure message can still say
// which card it means.
std::string CardName(int32_t cardId) {
    const CardInfo* info = CardRow(cardId);
    return info ? info->Name : std::to_string(cardId);
}

// An attribute that does not exist reads as 0, which lets Body and StatusNote run without testing
// for it.
float Attribute(AttributeType type) {
    auto a = PlayerLogic::GetAttributeData(type);
    return a ? a->CurValue() : 0.0f;
}

std::string AttributeName(AttributeType type) {
    auto a = PlayerLogic::GetAttributeData(type);
    return a && a->CurAttributeInfo() ? a->CurAttributeInfo()->Name : std::string(EnumName(type));
}

// Makes a new, empty folder for this game's saves. An empty path means that it could not be made;
// Play tests for that before it boots anything.
fs::path MakeSaveFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "emberwild-sim-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // writable buffer, and the pointer it returns is that same buffer.
    if (char* made = mkdtemp(pattern.data())) return made;
    return {};
}

// The log of the game, quiet: the last lines are kept for the report of a failed game.
std::deque<std::string>& KeptLog() {
    // Built at first use and shared by the whole process: the log sink, which captures nothing,
    // fills it and WriteTrace reads it.
    static std::deque<std::string> lines;
    return lines;
}

}  // namespace

// The log sink, the writable folder and the random seed are set through static calls rather than
// on this object, so they must be in place before GameMain is made and starts to use them.
SimGame::SimGame(const SimOptions& options, uint64_t seed, PolicyKind policy)
    : m_Options(options), m_Seed(seed), m_PolicyKind(policy) {
    m_Result.seed = seed;
    m_Result.policy = PolicyName(policy);
    m_Context.seed = seed;
    Log::SetSink([](LogLevel level, std::string_view text) {
        // Dev lines are dropped; of the rest, whatever is not an error is marked as a warning.
        if (level == LogLevel::Dev) return;
        auto& lines = KeptLog();
        lines.emplace_back(std::string(level == LogLevel::Error ? "error: " : "warning: ") +
                           std::string(text));
        // One line goes in and at most one goes out, so the list stays at 40: the 41st line pushes
        // out the first.
        if (lines.size() > kLogLinesKept) lines.pop_front();
    });
    m_SaveDir = MakeSaveFolder();
    GameFunc::SetWritableDir(m_SaveDir.string());
    // The same seed goes to the game's random numbers and to the policy below, so a seed and a
    // policy together name one game.
    GameRandom::SetSeed(seed);
    m_Stage = std::make_unique<ui::Stage>();
    // The window size a headless run of the program has, so the stage lays out the same way.
    m_Stage->SetWindowSize(1472, 828);
    // The driver and the player are both handed the stage by reference, so the stage has to be
    // made first.
    m_Driver = std::make_unique<ui::TestDriver>(*m_Stage);
    m_Driver->SetFrameTime(StepPlayer::kFrameTime);
    m_Player = std::make_unique<StepPlayer>(*m_Stage, *m_Driver);
    m_Policy = Policy::Make(policy, seed);
    m_Game = std::make_unique<GameMain>();
}

// The game goes before the stage, so it can still reach the stage while it shuts down. The save
// folder is removed after both, and an error there is ignored because a destructor has no one to
// report it to.
SimGame::~SimGame() {
    if (m_LiveTrace) std::fclose(m_LiveTrace);
    m_Game.reset();
    m_Stage.reset();
    if (!m_SaveDir.empty()) {
        std::error_code ec;
        fs::remove_all(m_SaveDir, ec);
    }
}

// Opening with "w" empties an existing file. If the file cannot be opened the pointer stays null,
// and the places that write to it then skip the live trace without failing the game.
void SimGame::SetLiveTrace(const std::filesystem::path& file) {
    if (m_LiveTrace) std::fclose(m_LiveTrace);
    m_LiveTrace = std::fopen(file.c_str(), "w");
}

// ---------------------------------------------------------------------------------------------
// Frames and steps

void SimGame::Frame() {
    // One frame for everything: the stage, then the frame driver, then the game. Boot, RunOne and
    // Settle all move time through here, so the frame count and the window count cover the whole
    // run.
    m_Stage->Update(StepPlayer::kFrameTime);
    FrameDriver::Tick();
    m_Game->OnUpdate();
    ++m_Result.frames;
    // Windows that open and close within one step are counted too.
    std::vector<std::string> shown;
    // A window is counted in the frame it appears, when its name was not among those of the frame
    // before. One that stays up for ten frames counts once; one that closes and opens again in a
    // later frame counts twice.
    for (const auto& c : m_Stage->Root()->Children()) {
        const auto* w = dynamic_cast<const ui::Window*>(c.get());
        if (!w || !w->IsShowing() || !w->ContentPane()) continue;
        shown.push_back(w->ContentPane()->Name());
        if (std::find(m_ShownBefore.begin(), m_ShownBefore.end(), shown.back()) == m_ShownBefore.end())
            ++m_Result.windows[shown.back()];
    }
    m_ShownBefore = std::move(shown);
}

// Writes the step to the trace before running it, so a step that fails is still in the trace.
// Returns false when the player reports an error, with the failure already noted.
bool SimGame::RunOne(const SimStep& step, const std::string& why) {
    // What the player meant by the step, as a comment the script reader skips.
    m_Trace.push_back(why.empty() ? step.Line() : step.Line() + "  # " + why);
    if (m_LiveTrace) {
        // Flushed at once, so the file names the step under way even if the process dies in the
        // middle of it.
        std::fputs((m_Trace.back() + "\n").c_str(), m_LiveTrace);
        std::fflush(m_LiveTrace);
    }
    m_Player->Begin(step);
    // A finger that stays down counts real time: the hold lifts as many cards as it would in
    // a replay of the trace, which runs at the normal time scale.
    const bool realTime = step.kind == SimStep::Kind::Hold || step.kind == SimStep::Kind::Drag;
    if (realTime) m_Stage->SetTimeScale(1);
    bool done = false;
    while (!done) {
        // The game's frame comes before the player's, so the player judges the step by what the
        // game has just done. At least one frame runs for any step.
        Frame();
        done = m_Player->Frame();
    }
    // Set back before the error is looked at, so a failed hold or drag does not leave the stage at
    // the normal time scale.
    if (realTime) m_Stage->SetTimeScale(ui::Stage::kInstant);
    if (!m_Player->Error().empty()) {
        Fail(m_Player->Error());
        return false;
    }
    return true;
}

// The clock is read before the step because the step itself may let time pass, and Settle needs
// the whole span. A step that failed is not settled.
bool SimGame::Run(const SimStep& step, const std::string& why) {
    const int64_t before = m_WorldStarted ? GameMinutes() : 0;
    return RunOne(step, why) && Settle(before);
}

// Whether a window is up that waits for the player's answer (a search result, a monster's card,
// a question), rather than one that runs by itself (time passing, new cards flying, a tip).
bool SimGame::WaitsForThePlayer() const {
    // One window that shows, takes touches and has content is enough, unless it is one of the
    // three named below, which close without an answer.
    for (const auto& c : m_Stage->Root()->Children()) {
        const auto* w = dynamic_cast<const ui::Window*>(c.get());
        if (!w || !w->IsShowing() || !w->Touchable() || !w->ContentPane()) continue;
        const std::string& name = w->ContentPane()->Name();
        if (name != "SpendTimeWindow" && name != "AddCardsWindow" && name != "FadeWindow") return true;
    }
    return false;
}

// Lets the game come to rest after a step: a `settle` of the script driver when nothing is left
// to happen. When the main screen's operations wait behind a window that waits for the player,
// the script driver's settle would wait for ever (the queued steps run only after the player
// answers), so the trace lets frames pass instead: enough for a replay at the normal time scale
// to show the window (the time passed, a quarter hour's visual step at a time, then the window).
bool SimGame::Settle(int64_t minutesBefore) {
    // The settle line goes in now and its place is remembered, because the line may be replaced
    // once it is known how the wait ended.
    const size_t line = m_Trace.size();
    m_Trace.push_back(SimStep::Settle().Line());
    int quiet = 0, waiting = 0;
    for (int frame = 0;; ++frame) {
        Frame();
        const std::string busy = m_Player->Busy();
        // This looks for words in the text that Busy returns. If that wording changes, a game
        // waiting behind a window is no longer recognised and runs into the frame limit instead.
        const bool queueOnly = busy.find("operations queued") != std::string::npos;
        // Both counts fall back to 0 as soon as one frame does not fit, so only an unbroken run of
        // three frames ends the wait.
        quiet = busy.empty() ? quiet + 1 : 0;
        waiting = queueOnly && WaitsForThePlayer() ? waiting + 1 : 0;
        if (quiet >= kQuietFrames) break;
        if (waiting >= kQuietFrames) {
            // Whole quarter hours passed since before the step. If 50 minutes passed, 50 / 15
            // gives 3, and the trace waits 180 + 12 * 3 = 216 frames. The cap of 6000 is reached
            // at 485 quarters. A clock that went back, as after loading another game, counts as 0.
            const int64_t quarters =
                m_WorldStarted ? std::max<int64_t>(0, GameMinutes() - minutesBefore) / 15 : 0;
            m_Trace[line] =
                SimStep::Frames(static_cast<int>(std::min<int64_t>(180 + 12 * quarters, 6000))).Line();
            break;
        }
        // Tested after the two ways out above, so a game that comes to rest in the very last frame
        // still passes.
        if (frame > kSettleFrames) {
            Fail("settle: the game did not settle: " + busy);
            return false;
        }
    }
    // The live trace gets this line only now, since a line already written to the file could not
    // be replaced.
    if (m_LiveTrace) {
        std::fputs((m_Trace[line] + "\n").c_str(), m_LiveTrace);
        std::fflush(m_LiveTrace);
    }
    return true;
}

// Keeps the first failure and drops later ones. Several checks run after one step, and a later one
// may only be a result of the first. Play's loop stops when it next tests m_Failure.
void SimGame::Fail(const std::string& why) {
    if (m_Failure.empty()) m_Failure = why;
}

// Boots as far as the login screen, with the time scale made instant before OnStart so that waits
// do not use up the 5000 frames. Beyond that point the policy plays the menus like any other
// screen.
bool SimGame::Boot() {
    m_Game->OnAwake();
    m_Stage->SetTimeScale(ui::Stage::kInstant);
    m_Game->OnStart();
    for (int frame = 0; frame < 5000 && !GameMain::Booted(); ++frame) Frame();
    if (!GameMain::Booted()) {
        Fail("the game did not boot to its login screen");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The game

SeedResult SimGame::Play() {
    const double cpuStart = CpuSeconds();
    if (m_SaveDir.empty()) {
        m_Result.end = "check failed";
        m_Result.cause = "no temporary save folder could be made";
        return m_Result;
    }
    if (Boot()) {
        Screen screen = ReadScreen(*m_Stage, *m_Driver, m_Context.panels);
        while (m_Failure.empty()) {
            if (SceneLogic::CurSceneData() && !m_WorldStarted) {
                m_WorldStarted = true;
                m_StartMinutes = GameMinutes();
                m_LastMinutes = m_StartMinutes;
                for (AttributeType type :
                     {AttributeType::Blood, AttributeType::Food, AttributeType::Water, AttributeType::Energy,
                      AttributeType::Strength, AttributeType::Warmth}) {
                    auto a = PlayerLogic::GetAttributeData(type);
                    if (!a && type == AttributeType::Warmth) continue;  // a world without warmth
                    m_Result.attributes.emplace_back(AttributeName(type),
                                                     a ? static_cast<float>(a->MaxValue()) : 100.0f);
                }
                Sample();
                if (std::string broken = m_World.Check(); !broken.empty()) Fail("the new game: " + broken);
                continue;
            }
            if (m_WorldStarted) {
                m_Context.minutes = GameMinutes() - m_StartMinutes;
                m_Context.days = static_cast<double>(m_Context.minutes) / 1440.0;
                if (PlayerLogic::IsDeath()) {
                    m_Result.end = "died";
                    m_Result.cause = CauseOfDeath();
                    m_Result.deathCause = PlayerLogic::LastDeathCause().Name();
                    break;
                }
                if (screen.Shows("EndDialogueWindow")) {
                    m_Result.end = "end reached";
                    m_Result.cause =
                        "the end dialogue on day " + std::to_string(static_cast<int>(m_Context.days) + 1);
                    break;
                }
                if (m_Context.days >= m_Options.days) {
                    m_Result.end = "days played";
                    break;
                }
            }
            if (m_Context.step >= m_Options.maxSteps) {
                m_Result.end = "stuck";
                m_Result.cause = "the step limit (" + std::to_string(m_Options.maxSteps) + ") was reached";
                break;
            }
            std::optional<Decision> decision = m_Policy->Choose(screen, m_Context);
            if (!decision) {
                Fail("the screen offers nothing to do (on the screen: " + screen.top + ")");
                break;
            }
            ++m_Context.step;
            const std::array<float, 6> body = Body();
            const int64_t minutesBefore = GameMinutes();
            const bool nightBefore = !GameLogic::IsDaily() && m_WorldStarted && !m_Away;
            const bool keptBefore = nightBefore && KeptWarm();
            if (!Run(decision->step, decision->why + StatusNote())) break;
            // What the step gave the body (eating, drinking, resting): the rises, not the drift.
            if (m_WorldStarted && !m_Away && SceneLogic::CurSceneData()) {
                const std::array<float, 6> now = Body();
                for (size_t i = 0; i < body.size() && i < m_Result.attributes.size(); ++i)
                    if (now[i] > body[i]) m_Result.gains[m_Result.attributes[i].first] += now[i] - body[i];
                // The night's hours, and whether the place kept the player warm through them (as
                // it stood when they began: a fire that burns out in the sleep counts).
                const int64_t spent = GameMinutes() - minutesBefore;
                if (nightBefore && spent > 0 && spent < 24 * 60) {
                    m_Result.nightHours += static_cast<double>(spent) / 60.0;
                    if (keptBefore) m_Result.nightHoursKept += static_cast<double>(spent) / 60.0;
                    // The night this step began in, from 18:00 to 06:00 (counted from the
                    // evening's side: six hours on, every night falls in one day).
                    auto& night = m_Nights[(minutesBefore + 6 * 60) / (24 * 60)];
                    night.first += spent;
                    if (keptBefore) night.second += spent;
                }
            }
            Screen after = ReadScreen(*m_Stage, *m_Driver, m_Context.panels);
            // A line the policy tapped out of view (the script driver scrolled to it) is named by
            // its path alone.
            Choice named;
            const Choice* chosen = decision->choice ? decision->choice : screen.Find(decision->step.path);
            if (!chosen) {
                named.step = decision->step;
                named.root = decision->step.path.substr(0, decision->step.path.find('/'));
                const size_t cut = decision->step.path.rfind('/');
                const std::string last =
                    cut == std::string::npos ? std::string() : decision->step.path.substr(cut + 1);
                if (!last.empty() && last.find_first_not_of("0123456789") == std::string::npos) {
                    named.list = decision->step.path.substr(0, cut);
                    named.index = std::atoi(last.c_str());
                }
                chosen = &named;
            }
            Note(chosen, decision->step, screen);
            FollowDetail(chosen, decision->step, screen, after);
            // Out of the game (saved and left, back at home): nothing to check until it continues,
            // and then the continued game must hold what the left one held.
            const bool away = after.Shows("HomeView") || after.Shows("ContinueWindow") ||
                              after.Shows("LoginWindow") || !SceneLogic::CurSceneData();
            if (m_WorldStarted && away) {
                m_Away = true;
            } else if (m_WorldStarted && m_Away) {
                m_Away = false;
                CheckRoundTrip();
            } else if (m_WorldStarted) {
                if (const int32_t here = SceneLogic::CurSceneId(); !m_Arrived.count(here))
                    m_Arrived[here] = static_cast<double>(GameMinutes() - m_StartMinutes) / 1440.0;
                CheckWorld(decision->step.kind == SimStep::Kind::Drag ? decision->choice : nullptr);
                CheckScreen(after);
                CheckDaySave();
                const int64_t now = GameMinutes();
                if (now != m_LastMinutes) {
                    m_LastMinutes = now;
                    m_StepsWithoutTime = 0;
                    Sample();
                } else if (++m_StepsWithoutTime >= kStepsWithoutTime) {
                    m_Result.end = "stuck";
                    m_Result.cause = "no time passed in " + std::to_string(kStepsWithoutTime) +
                                     " steps (on the screen: " + after.top + ")";
                    break;
                }
            }
            screen = std::move(after);
        }
    }
    if (!m_Failure.empty()) {
        m_Result.end = "check failed";
        m_Result.cause = m_Failure;
    }
    if (m_WorldStarted) {
        m_Result.days = static_cast<double>(GameMinutes() - m_StartMinutes) / 1440.0;
        Sample();
    }
    m_Result.steps = m_Context.step;
    m_Result.actions = m_Context.actions;
    m_Result.interactions = m_Context.interactions;
    std::set<std::string> actions, interactions;
    for (const auto& [id, info] : StaticData::CardMgr().CardMap()) {
        if (const auto* list = StaticData::ActMgr().GetActList(id))
            for (const ActionInfo* a : *list)
                actions.insert(EnumNameOrNumber(EnumFromInt<ActType>(a->ActItemInfo.ID)));
        if (const auto* list = StaticData::ActMgr().GetInteractionList(id))
            for (const InteractionInfo* i : *list)
                interactions.insert(EnumNameOrNumber(EnumFromInt<ActType>(i->ActInfo.ID)));
    }
    m_Result.offeredActions.assign(actions.begin(), actions.end());
    m_Result.offeredInteractions.assign(interactions.begin(), interactions.end());
    for (const auto& [id, scene] : SceneLogic::SceneMap()) {
        auto name = StaticData::SceneMgr().GetSceneName(id);
        m_Result.visited.push_back(name ? *name : std::to_string(id));
    }
    const auto placeName = [](int32_t id) {
        return StaticData::SceneMgr().GetSceneName(id).value_or(std::to_string(id));
    };
    for (const auto& [id, day] : m_Arrived) m_Result.arrived[placeName(id)] = day;
    if (const int32_t place = EndPlace(); place != 0) {
        m_Result.endPlace = placeName(place);
        if (auto it = m_Arrived.find(place); it != m_Arrived.end()) m_Result.endPlaceDay = it->second;
    }
    // A night played mostly (six hours or more) counts; it was spent by a fire or under a roof
    // when three hours of it or more were.
    for (const auto& [night, minutes] : m_Nights) {
        if (minutes.first < 6 * 60) continue;
        ++m_Result.nights;
        if (minutes.second >= 3 * 60) ++m_Result.nightsKept;
    }
    if (!m_Failure.empty() || m_Options.traceFile) WriteTrace();
    m_Result.seconds = CpuSeconds() - cpuStart;
    m_Game->OnQuit();
    return m_Result;
}

// The place where the game ends: the one that holds, from the first visit, a card with the end
// among its actions, or a card a tool turns into one (the dead radio a battery wakes). 0 when the
// world has none.
int32_t SimGame::EndPlace() {
    // Works in three passes: cards with an End action, then targets of a Change whose Param is
    // such a card, then the first scene that starts with one of either. Only one change is
    // followed; a card that needs two to become an ending card is not found.
    const ActDataMgr& acts = StaticData::ActMgr();
    std::set<int32_t> ending;
    for (const auto& [id, info] : StaticData::CardMgr().CardMap())
        if (const auto* list = acts.GetActList(id))
            for (const ActionInfo* a : *list)
                if (EnumFromInt<ActType>(a->ActItemInfo.ID) == ActType::End) ending.insert(id);
    std::set<int32_t> leading = ending;
    for (const auto& [id, info] : StaticData::CardMgr().CardMap())
        if (const auto* list = acts.GetInteractionList(id))
            for (const InteractionInfo* i : *list)
                if (EnumFromInt<ActType>(i->ActInfo.ID) == ActType::Change && ending.count(i->ActInfo.Param))
                    leading.insert(i->TargetId);
    for (const auto& [id, scene] : StaticData::SceneMgr().SceneMap())
        for (int32_t card : scene.DefaultList)
            if (leading.count(card)) return id;
    return 0;
}

// What the step did, for the report: the action or interaction it chose, the card it opened,
// the panel it opened.
void SimGame::Note(const Choice* choice, const SimStep& played, const Screen& before) {
    if (!choice) return;
    const ActDataMgr& acts = StaticData::ActMgr();
    if (choice->root == "CardDetailWindow" && choice->list == "CardDetailWindow/operateList" &&
        choice->index >= 0) {
        const ActDataMgr::ActList* list = acts.GetActList(m_Context.detailCard);
        if (list && static_cast<size_t>(choice->index) < list->size()) {
            const ActionInfo* act = (*list)[static_cast<size_t>(choice->index)];
            const ActType kind = EnumFromInt<ActType>(act->ActItemInfo.ID);
            ++m_Context.actions[EnumNameOrNumber(kind)];
            m_LastEvent = EnumNameOrNumber(kind) + " (" + act->StrName + ")";
            if (kind == ActType::InHand) m_Context.handCard = m_Context.detailCard;
            if (kind == ActType::Eat) ++m_Result.eaten[CardName(m_Context.detailCard)];
        }
        return;
    }
    // The cooking panel's buttons apply the range card's quench and take-all actions.
    if (choice->root == kMainView && (choice->name == "QuenchBtn" || choice->name == "TakeAllBtn")) {
        const ActType kind = choice->name == "QuenchBtn" ? ActType::Quench : ActType::TakeAll;
        ++m_Context.actions[EnumNameOrNumber(kind)];
        m_LastEvent = EnumNameOrNumber(kind);
        return;
    }
    if (choice->name == "operateBtn" && m_Context.handCard != 0 && choice->stack) {
        const ActDataMgr::InteractionList* list = acts.GetInteractionList(m_Context.handCard);
        const InteractionInfo* found = nullptr;
        for (const InteractionInfo* i : list ? *list : ActDataMgr::InteractionList{})
            if (i->TargetId == choice->stack->ItemId()) found = i;
        if (found) {
            const ActType kind = EnumFromInt<ActType>(found->ActInfo.ID);
            ++m_Context.interactions[EnumNameOrNumber(kind)];
            m_LastEvent = EnumNameOrNumber(kind) + " (" + found->StrName + ")";
        }
        m_Context.handCard = 0;
        return;
    }
    // A drag starts on a card the screen also offers as a tap: only a step played as a tap opens it.
    if (played.kind == SimStep::Kind::Tap && before.top == kMainView) {
        if (choice->area == Area::HeadCard && SceneLogic::CurSceneData() &&
            SceneLogic::CurSceneData()->CurDardData()) {
            m_Context.detailCard = SceneLogic::CurSceneData()->CurDardData()->ItemId();
            m_Context.detailTag = TagType::None;
        } else if (choice->stack && choice->ownerIndex < 0) {
            m_Context.detailCard = choice->stack->ItemId();
            m_Context.detailTag = choice->tag;
            FollowPanels(*choice, played, m_Context.panels);
            // In hand mode a tap on a card body puts the tool down.
            m_Context.handCard = 0;
        }
    }
}

// Which card the detail window shows, and whether the player opened it or it turned up.
void SimGame::FollowDetail(const Choice* choice, const SimStep& played, const Screen& before,
                           const Screen& after) {
    const char* detail = "CardDetailWindow";
    if (!after.Shows(detail)) {
        m_Context.detailArrived = false;
        return;
    }
    const bool openedByTap = !before.Shows(detail) && choice && played.kind == SimStep::Kind::Tap &&
                             before.top == kMainView &&
                             (choice->area == Area::HeadCard || (choice->stack && choice->ownerIndex < 0));
    if (openedByTap) {
        m_Context.detailArrived = false;
        return;
    }
    if (before.Shows(detail) && choice && choice->root != detail) return;
    m_Context.detailArrived = true;
    ui::Object* title = m_Player->Resolve("CardDetailWindow/title");
    const std::string name = title ? FirstText(title) : std::string();
    // The card of that name that has just turned up: in the scene's rows first, else in the table.
    if (const SceneDataPtr& scene = SceneLogic::CurSceneData()) {
        for (const StackRow* row : {&scene->SceneList(), &scene->GroundList()})
            for (const auto& stack : *row)
                if (stack && stack->CurCardInfo() && stack->CurCardInfo()->Name == name) {
                    m_Context.detailCard = stack->ItemId();
                    return;
                }
    }
    for (const auto& [id, info] : StaticData::CardMgr().CardMap())
        if (info.Name == name) {
            m_Context.detailCard = id;
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// Checks

void SimGame::CheckWorld(const Choice* dragged) {
    const std::string broken = m_World.Check();
    if (!broken.empty()) {
        Fail(broken);
        return;
    }
    // Counts the steps that changed the cards, not the cards: losing three at once adds 1 here and
    // 3 to the lost families below.
    if (!m_World.Gained().empty() || !m_World.Lost().empty()) ++m_Context.changes;
    for (const auto& held : m_World.Gained()) ++m_Result.gained[FamilyName(held.card->ItemId())];
    for (const auto& held : m_World.Lost()) ++m_Result.lost[FamilyName(held.card->ItemId())];
    // Carrying cards from row to row neither makes nor destroys any.
    if (dragged && (!m_World.Gained().empty() || !m_World.Lost().empty())) {
        // One card is enough for the message; when cards were both made and lost, a lost one is
        // named.
        const auto& any = m_World.Lost().empty() ? m_World.Gained().front() : m_World.Lost().front();
        Fail("dragging " + dragged->step.path + " " + (m_World.Lost().empty() ? "made" : "lost") + " card " +
             std::to_string(any.card->ItemId()) + " (" + CardName(any.card->ItemId()) + ", " + any.where +
             ")");
    }
}

// The game was saved and left and is continued: the same cards in the same places, the same
// time. The continued game's instances are new ones with the saved ids.
void SimGame::CheckRoundTrip() {
    WorldCheck continued;
    if (std::string broken = continued.Check(); !broken.empty()) {
        Fail("the continued game: " + broken);
        return;
    }
    // Compared by card and place, with repeats: two equal cards in one row are two entries, so
    // losing one of them shows.
    std::multiset<std::pair<int32_t, std::string>> before, after;
    for (const auto& [address, held] : m_World.Instances()) before.emplace(held.card->ItemId(), held.where);
    for (const auto& [address, held] : continued.Instances()) after.emplace(held.card->ItemId(), held.where);
    if (before != after) {
        std::string what;
        for (const auto& c : before)
            if (before.count(c) != after.count(c)) {
                what = "card " + std::to_string(c.first) + " (" + CardName(c.first) + ") in " + c.second +
                       ": " + std::to_string(before.count(c)) + " before leaving, " +
                       std::to_string(after.count(c)) + " after";
                break;
            }
        // This matters when the first loop found no difference. A pair that still differs cannot
        // have been there before, which is why the text can say "none before leaving".
        for (const auto& c : after)
            if (what.empty() && before.count(c) != after.count(c))
                what = "card " + std::to_string(c.first) + " (" + CardName(c.first) + ") in " + c.second +
                       ": none before leaving, " + std::to_string(after.count(c)) + " after";
        Fail("saving, leaving and continuing changed the cards: " + what);
        return;
    }
    if (GameMinutes() != m_LastMinutes)
        Fail("saving, leaving and continuing moved the clock by " +
             std::to_string(GameMinutes() - m_LastMinutes) + " minutes");
    // The continued game's cards become the base for later checks, because the instances of the
    // left game are no longer the ones in play.
    m_World = std::move(continued);
    ++m_Result.roundTrips;
}

// Expects a current scene, whose rows it reads without a test; Play calls it only when there is
// one. It changes nothing in the game, and a mismatch in a row ends the check at once.
void SimGame::CheckScreen(const Screen& screen) {
    // No window stays on the screen without a way out of it.
    if (screen.windowOpen && screen.taps.empty() && !screen.Shows("LoseWindow") &&
        !screen.Shows("EndDialogueWindow"))
        Fail("the window " + screen.top + " is open and nothing on the screen takes a tap");
    if (screen.top != kMainView) return;
    // Every row shows its stacks: as many items as stacks, each showing its card's name.
    for (const auto& row : kRows) {
        ui::Object* object = m_Player->Resolve(row.list);
        auto* list = dynamic_cast<ui::List*>(object);
        if (!list || !list->OnStage()) continue;
        std::vector<CardDataPtr> stacks;
        const SceneDataPtr& scene = SceneLogic::CurSceneData();
        switch (row.tag) {
            case TagType::Scene:
                stacks = scene->SceneList();
                break;
            case TagType::Ground:
                stacks = scene->GroundList();
                break;
            case TagType::Hand:
                stacks.assign(StoreLogic::CurBagCardArray().begin(), StoreLogic::CurBagCardArray().end());
                break;
            case TagType::Container:
                // No store for the remembered key leaves the stacks empty, so a list on the stage
                // must then show no items. The cooking range below works the same way.
                if (auto store = SceneLogic::GetStore(m_Context.panels.storeKey)) stacks = store->CardList();
                break;
            case TagType::Cooking:
                // A range holds plain cards, not stacks. Each is wrapped in a stack of its own
                // here, so the comparison below is the same for every row.
                if (auto range = SceneLogic::GetCooking(m_Context.panels.rangeKey))
                    for (const auto& card : range->CardList())
                        stacks.push_back(std::make_shared<CardData>(card));
                break;
            default:
                break;
        }
        // Besides being a check, this makes the lookup below valid: an item's index is below the
        // number of items, which is now known to equal the number of stacks.
        if (list->NumItems() != static_cast<int>(stacks.size())) {
            Fail(std::string(row.list) + " shows " + std::to_string(list->NumItems()) +
                 " cards but the row holds " + std::to_string(stacks.size()));
            return;
        }
        for (int i = 0; i < list->NumChildren(); ++i) {
            ui::Object* item = list->GetChildAt(i);
            // A list's children need not be all its items in order, so a child's place is turned
            // into the item's index first. Items hidden or cut off at the edge are passed over.
            const int index = list->ChildIndexToItemIndex(i);
            if (index < 0 || !item->IsShown() || !list->IsChildFullyInView(item)) continue;
            const CardDataPtr& stack = stacks[static_cast<size_t>(index)];
            if (!stack) continue;
            std::string name = CardName(stack->ItemId());
            // A cooking range shows the card it is now (the fire while it burns).
            if (auto range = SceneLogic::GetCooking(stack->CurFuncId()); range && range->CurCard())
                if (!ShowsText(item, name)) name = CardName(range->CurCard()->ItemId());
            if (!ShowsText(item, name)) {
                Fail(std::string(row.list) + "/" + std::to_string(index) + " should show " + name +
                     " but shows \"" + FirstText(item) + "\"");
                return;
            }
            // A stack of more than one shows how many it holds.
            if (stack->CurNum() > 1 && !ShowsText(item, std::to_string(stack->CurNum()))) {
                Fail(std::string(row.list) + "/" + std::to_string(index) + " holds " +
                     std::to_string(stack->CurNum()) + " " + name + " but does not show the count");
                return;
            }
        }
    }
}

// Reads the day save back whenever it has been written anew. No file yet is no failure, since the
// first day may not be over.
void SimGame::CheckDaySave() {
    const std::string file = DataRecordLogic::GAMING_DATA_DAYCACHA();
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return;
    const auto stamp = fs::last_write_time(file, ec).time_since_epoch().count();
    // The time of the last write is compared with the one seen before, so an unchanged file is not
    // read again after every step.
    if (ec || stamp == m_DaySaveStamp) return;
    m_DaySaveStamp = stamp;
    std::string error;
    auto record = DataRecordLogic::ReadFile(file, error);
    if (!record) {
        Fail("the day save does not read back: " + error);
        return;
    }
    // Reading and checking are separate: a file can be read without error and still hold a record
    // that breaks the rules of Validate.
    if (!RecordJson::Validate(**record, error)) Fail("the day save does not check: " + error);
    ++m_Result.daySaves;
}

// ---------------------------------------------------------------------------------------------
// The report

void SimGame::Sample() {
    ::Sample s;
    s.hour = static_cast<double>(GameMinutes() - m_StartMinutes) / 60.0;
    s.blood = Attribute(AttributeType::Blood);
    s.food = Attribute(AttributeType::Food);
    s.water = Attribute(AttributeType::Water);
    s.energy = Attribute(AttributeType::Energy);
    s.strength = Attribute(AttributeType::Strength);
    s.warmth = Attribute(AttributeType::Warmth);
    m_Result.samples.push_back(s);
}

std::array<float, 6> SimGame::Body() const {
    return {Attribute(AttributeType::Blood),    Attribute(AttributeType::Food),
            Attribute(AttributeType::Water),    Attribute(AttributeType::Energy),
            Attribute(AttributeType::Strength), Attribute(AttributeType::Warmth)};
}

bool SimGame::KeptWarm() {
    // A fire burning here, the place's own roof, or a shelter put up in it.
    if (SceneLogic::HasBurningFire()) return true;
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    if (!scene) return false;
    if (scene->CurSceneInfo() && WarmthRule::CardWarmth(scene->CurSceneInfo()->MainId) > 0.0f) return true;
    for (const CardDataPtr& stack : scene->SceneList())
        if (stack && stack->CurCardInfo() && stack->CurCardInfo()->Type != CardType::CookingRange &&
            WarmthRule::CardWarmth(stack->ItemId()) > 0.0f)
            return true;
    return false;
}

// The body and the clock, for the trace's comments.
std::string SimGame::StatusNote() const {
    if (!m_WorldStarted) return {};
    char text[160];
    std::snprintf(
        text, sizeof text,
        " (day %d %02d:%02d; health %.0f hunger %.0f thirst %.0f energy %.0f strength %.0f warmth %.0f)",
        GameLogic::GameDay(), GameLogic::TotalHours(), GameLogic::TotalMinutes(),
        Attribute(AttributeType::Blood), Attribute(AttributeType::Food), Attribute(AttributeType::Water),
        Attribute(AttributeType::Energy), Attribute(AttributeType::Strength),
        Attribute(AttributeType::Warmth));
    return text;
}

std::string SimGame::CauseOfDeath() const {
    std::vector<std::string> empty;
    for (AttributeType type :
         {AttributeType::Food, AttributeType::Water, AttributeType::Energy, AttributeType::Warmth})
        if (PlayerLogic::GetAttributeData(type) && Attribute(type) <= 0.0f)
            empty.push_back(AttributeName(type));
    std::string cause;
    if (!empty.empty()) {
        cause = "out of ";
        for (size_t i = 0; i < empty.size(); ++i)
            cause += (i ? (i + 1 == empty.size() ? " and " : ", ") : "") + empty[i];
    }
    if (!m_LastEvent.empty()) cause += (cause.empty() ? "" : "; ") + std::string("last: ") + m_LastEvent;
    return cause.empty() ? "health ran out" : cause;
}

// Takes the record from the running game, so it must be called before OnQuit.
std::string SimGame::GameStateJson() const {
    GameDataRecord record;
    record.SavePalyerData();
    return RecordJson::Write(record);
}

// The header lines start with "#", which the script reader skips, so the text can be run as it
// stands. The seed is in the replay line because the steps fit only the game that this seed makes.
std::string SimGame::TraceText() const {
    std::string text;
    text += "# A game of the simulator: seed " + std::to_string(m_Seed) + ", policy " +
            PolicyName(m_PolicyKind) + ".\n";
    text += "# Replay: emberwild --headless --seed " + std::to_string(m_Seed) +
            " --save-dir \"$(mktemp -d)\" --script THIS_FILE\n";
    if (!m_Failure.empty()) text += "# The last step broke a check: " + m_Failure + "\n";
    for (const auto& line : m_Trace) text += line + "\n";
    return text;
}

// Writes the steps, and the game's state if there is a scene. Called for a failed game, or for any
// game when a trace file was asked for; without that option it goes to the folder for failures.
void SimGame::WriteTrace() {
    const bool failed = !m_Failure.empty();
    const std::string stem = "sim-seed" + std::to_string(m_Seed) + "-" + PolicyName(m_PolicyKind);
    fs::path trace;
    if (m_Options.traceFile) {
        trace = *m_Options.traceFile;
        // With several games in one run, each needs its own file or the last would overwrite the
        // others: "out.script" becomes "out-seed7-" plus the policy's name and ".script" for seed
        // 7.
        if (m_Options.SeedCount() > 1 || m_Options.policies.size() > 1)
            trace = trace.parent_path() / (trace.stem().string() + "-seed" + std::to_string(m_Seed) + "-" +
                                           PolicyName(m_PolicyKind) + trace.extension().string());
    } else {
        trace = fs::path(m_Options.failDir) / (stem + ".script");
    }
    std::string text = TraceText();
    if (failed) {
        text += "# The game's last log lines:\n";
        for (const auto& line : KeptLog()) text += "#   " + line + "\n";
    }
    std::string error;
    std::error_code ec;
    if (!trace.parent_path().empty()) fs::create_directories(trace.parent_path(), ec);
    // The path enters the report only if the file was written. A folder that could not be made
    // shows up here too, as a failed write.
    if (DataRecordLogic::WriteFileSafely(trace.string(), text, error)) m_Result.trace = trace.string();
    if (!SceneLogic::CurSceneData()) return;
    // The state at the end: beside the trace, or with the trace of a failed game.
    fs::path state = trace;
    // Replaces the last extension, so "game.script" gets "game.state.json" beside it.
    state.replace_extension(".state.json");
    fs::create_directories(state.parent_path(), ec);
    if (DataRecordLogic::WriteFileSafely(state.string(), GameStateJson() + "\n", error))
        m_Result.state = state.string();
}
