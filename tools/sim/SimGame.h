#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Report.h"
#include "Screen.h"
#include "SimOptions.h"
#include "StepPlayer.h"
#include "WorldCheck.h"

class GameMain;
class Policy;
namespace ui {
class Stage;
class TestDriver;
}  // namespace ui

// What the game played so far tells the policies and the report beyond the screen itself: the
// card whose detail window is open, the tool in hand, the panels opened, the kinds played.
struct PlayContext {
    uint64_t seed = 0;
    int64_t step = 0;
    double days = 0;         // in-game days since the game began
    int64_t minutes = 0;     // the same in minutes
    int64_t changes = 0;     // steps so far that gained or lost cards
    int32_t detailCard = 0;  // card id of the card whose detail window the player opened
    TagType detailTag = TagType::None;
    // The detail window shows a card that turned up by itself (a monster), not one the player
    // opened: it is answered with one of its actions.
    bool detailArrived = false;
    int32_t handCard = 0;  // card id of the tool taken in hand (hand mode), 0 when none
    OpenPanels panels;
    std::map<std::string, int64_t> actions;
    std::map<std::string, int64_t> interactions;
};

// One seeded game of the real program, in this process: it boots the game on a headless stage
// at the instant time scale with a fresh save folder, taps through login and home into a new
// game and plays it through the screens with a policy until the player dies, reaches the end,
// the days are played or a check fails. Every step goes into the trace as a script line.
class SimGame {
public:
    SimGame(const SimOptions& options, uint64_t seed, PolicyKind policy);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    SeedResult Play();
    // Every step also goes to this file as it is taken, so a crash leaves its trace.
    void SetLiveTrace(const std::filesystem::path& file);

    // The script of the steps so far, with a header that says how to replay it.
    std::string TraceText() const;

private:
    void Frame();
    // Plays one step and lets the game settle; false when the step or the settling failed.
    bool Run(const SimStep& step, const std::string& why = {});
    bool RunOne(const SimStep& step, const std::string& why = {});
    bool Settle(int64_t minutesBefore);
    bool WaitsForThePlayer() const;
    void Fail(const std::string& why);
    bool Boot();
    void Note(const Choice* choice, const SimStep& played, const Screen& before);
    void FollowDetail(const Choice* choice, const SimStep& played, const Screen& before, const Screen& after);
    void CheckWorld(const Choice* choice);
    void CheckScreen(const Screen& screen);
    void CheckDaySave();
    void CheckRoundTrip();
    void Sample();
    std::string CauseOfDeath() const;
    static int32_t EndPlace();
    std::string StatusNote() const;
    std::array<float, 6> Body() const;
    // The place keeps the player warm now: a fire burns here, or its roof and shelter hold.
    static bool KeptWarm();
    void WriteTrace();
    std::string GameStateJson() const;

    const SimOptions& m_Options;
    uint64_t m_Seed;
    PolicyKind m_PolicyKind;
    std::filesystem::path m_SaveDir;
    std::unique_ptr<ui::Stage> m_Stage;
    std::unique_ptr<ui::TestDriver> m_Driver;
    std::unique_ptr<GameMain> m_Game;
    std::unique_ptr<StepPlayer> m_Player;
    std::unique_ptr<Policy> m_Policy;
    WorldCheck m_World;
    bool m_WorldStarted = false;
    bool m_Away = false;  // the game was left for the home screen
    PlayContext m_Context;
    SeedResult m_Result;
    std::vector<std::string> m_Trace;
    std::FILE* m_LiveTrace = nullptr;
    std::string m_Failure;
    int64_t m_StartMinutes = 0;
    int64_t m_LastMinutes = -1;
    int64_t m_StepsWithoutTime = 0;
    int64_t m_DaySaveStamp = 0;
    std::vector<std::string> m_ShownBefore;
    std::map<int32_t, double> m_Arrived;  // place -> in-game days when first reached
    std::string m_LastEvent;              // what the last steps did, for the cause of death
    // Per night (by the day its evening belongs to): minutes played, and those kept warm.
    std::map<int64_t, std::pair<int64_t, int64_t>> m_Nights;
};
