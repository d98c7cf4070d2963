/*
 * Runs scripts against the real game and checks what their steps do to the player, the scene and
 * the files written. The fixture starts a game in a folder of its own, and Run parses a text and
 * drives stage, game and script together until the script ends. Tests first play kIntoTheGame to
 * get past the menus, then run the steps they are about and read the result from the game's static
 * logic classes. The game stays alive between calls of Run within a test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/GameMain.h"
#include "app/ScriptDriver.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "common/SingleCoroutine.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/SceneLogic.h"
#include "support/StageTest.h"
#include "support/StartState.h"
#include "support/TestFolder.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "view/ScriptHooks.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kDriftwood = 122;

// Ends with a newline so that a test can append its own steps directly.
const std::string kIntoTheGame =
    "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\ntap "
    "StartDialogueWindow/startBtn\nsettle\n";

// The real game on the shipped content, in this process, driven frame by frame as the program
// drives it.
class ScriptGameTest : public StageTest {
protected:
    // The folders and the seed are set before the game is made, so that its start already finds
    // the shipped assets, writes into the test's folder and begins from a fixed random seed.
    void SetUp() override {
        StageTest::SetUp();
        GameFunc::SetAppDir(std::string(EW_ASSETS_DIR) + "/");
        GameFunc::SetWritableDir(folder.Slashed());
        GameRandom::SetSeed(7);
        game = std::make_unique<GameMain>();
        game->OnAwake();
        game->OnStart();
    }
    // The game is destroyed before the base class takes down what its own SetUp made, the reverse
    // of the order they were built in.
    void TearDown() override {
        game.reset();
        StageTest::TearDown();
    }
    // Returns the driver's error, which is empty when the steps succeed. Each call makes a new
    // driver on the same game, so a second script goes on from the state the first one left, while
    // its line numbers start again at 1.
    std::string Run(const std::string& text) {
        ParsedScript parsed = ParseScript(text, "g.script");
        EXPECT_EQ(parsed.error, "");
        ScriptDriver script(parsed.script, *stage, *driver);
        script.SetReady(&GameMain::Booted);
        // The script has its turn last, after the stage, the frame driver and the game have moved
        // on by a frame. The limit stops a script that never finishes: 20000 frames of 1/60 second
        // are about 333 seconds of game time.
        for (int frame = 0; !script.Finished() && frame < 20000; ++frame) {
            stage->Update(kDt);
            FrameDriver::Tick();
            game->OnUpdate();
            script.Frame(kDt);
        }
        EXPECT_TRUE(script.Finished());
        return script.Error();
    }
    std::string Read(const std::string& file) {
        std::ifstream in(folder.Path() / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TestFolder folder{"script-game-"};
    std::unique_ptr<GameMain> game;
};

TEST_F(ScriptGameTest, TheStateIsWhatTheSaveOfThisMomentHolds) {
    // The attribute's name is accepted in lower case too, and it reaches the one the code calls
    // Blood. The travel stands before the give because the cards go to the current scene.
    ASSERT_EQ(Run(kIntoTheGame + "attr health 40\ntravel 2\ngive 122 2\nstate " +
                  (folder.Path() / "state.json").string()),
              "");
    EXPECT_FLOAT_EQ(PlayerLogic::GetAttributeData(AttributeType::Blood)->CurValue(), 40);
    EXPECT_EQ(SceneLogic::CurSceneId(), 2);
    EXPECT_EQ(SceneLogic::CaculateItemNumInScene(kDriftwood), 2) << "given in the scene the player is in";

    // The save the game would write now, read back the way savetool decrypt prints it.
    DataRecordLogic::SavePalyerData();
    auto content = DataRecordLogic::EncodeFile(*DataRecordLogic::CurGameDataRecord());
    ASSERT_TRUE(content);
    std::string error;
    auto json = DataRecordLogic::DecodeFileText(*content, error);
    ASSERT_TRUE(json) << error;
    // The state step writes the same text as the decoded save, with one newline added at the end.
    EXPECT_EQ(Read("state.json"), *json + "\n");
}

TEST_F(ScriptGameTest, TheWorldStepsRefuseWhatTheTablesDoNotHave) {
    ASSERT_EQ(Run(kIntoTheGame), "");
    struct Case {
        std::string step;
        std::string error;
    };
    // These steps are well formed, so ParseScript accepts them and the refusal comes only when
    // they run. The expected text is searched for within the message, so it may leave out the path
    // or the end of a list.
    const Case cases[] = {
        {"give 99999", "g.script:1: give 99999: no card 99999 in the card table"},
        {"attr Vigour 3",
         "g.script:1: attr Vigour 3: no attribute is named \"Vigour\" (the attributes are Health, Hunger, "
         "Thirst, "
         "Energy, Strength, Warmth)"},
        {"attr Health 101", "g.script:1: attr Health 101: Health goes up to 100, not 101"},
        {"travel 77", "g.script:1: travel 77: no scene 77 in the scene table (the scenes are 1, 2, 3, 4, "},
        {"shot " + (folder.Path() / "no/such/folder/a.png").string(), "cannot write the picture"},
        {"state " + (folder.Path() / "no/such/folder/a.json").string(), "cannot write the state"},
    };
    for (const auto& c : cases) EXPECT_NE(Run(c.step).find(c.error), std::string::npos) << Run(c.step);
    // The refused steps changed nothing: the player is still in scene 1 with full health.
    EXPECT_EQ(SceneLogic::CurSceneId(), 1);
    EXPECT_FLOAT_EQ(PlayerLogic::GetAttributeData(AttributeType::Blood)->CurValue(), 100);
}

TEST_F(ScriptGameTest, GiveGoesThroughTheMainScreenWhenItHasSetItsHook) {
    ASSERT_EQ(Run(kIntoTheGame), "");
    EXPECT_TRUE(ScriptHooks::GiveCards) << "the main screen sets its placement when it is built";
    // With the hook empty, the driver has to place the cards in the scene itself and send the
    // refresh message.
    ScriptHooks::GiveCards = nullptr;
    const int before = SceneLogic::CaculateItemNumInScene(kDriftwood);
    int refreshes = 0;
    // Kept in a variable because RemoveListener is given the same callback at the end.
    Callback<> refresh([&refreshes] { ++refreshes; });
    Messenger<>::AddListener(MessengerEventDef::MAINUI_REFRESH_CARD, refresh);
    ASSERT_EQ(Run("give 122 3"), "");
    EXPECT_EQ(SceneLogic::CaculateItemNumInScene(kDriftwood), before + 3);
    EXPECT_EQ(refreshes, 1) << "without the main screen's placement, the rows are told to refresh";

    std::vector<std::pair<int32_t, int32_t>> placed;
    ScriptHooks::GiveCards = [&](const std::vector<TempData>& cards) {
        for (const auto& c : cards) placed.emplace_back(c.Id(), c.Num());
    };
    ASSERT_EQ(Run("give 122 4"), "");
    EXPECT_EQ(placed, (std::vector<std::pair<int32_t, int32_t>>{{kDriftwood, 4}}));
    EXPECT_EQ(SceneLogic::CaculateItemNumInScene(kDriftwood), before + 3)
        << "the hook places them, not the driver";
    // Still 1: when a hook takes the cards, the driver sends no refresh.
    EXPECT_EQ(refreshes, 1);
    Messenger<>::RemoveListener(MessengerEventDef::MAINUI_REFRESH_CARD, refresh);
}

TEST_F(ScriptGameTest, HealthSetToNothingIsADeath) {
    ASSERT_EQ(Run(kIntoTheGame + "attr Health 0"), "");
    EXPECT_TRUE(PlayerLogic::IsDeath());
}

}  // namespace
