// One scripted day on the shipped content, saved and continued; and the save tool on its saves.

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "common/FrameDriver.h"
#include "flow/FlowFixture.h"
#include "logic/datarecord/RecordJson.h"
#include "support/RunCommand.h"

using namespace flow;

class ShippedDayTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StaticData::OnDestroy();
        GameFunc::SetAppDir(EW_ASSETS_DIR);
        TextLoader::OnDestroy();
        TextLoader::InitTextLoader(GameFunc::GetBundleResPath() + "StaticData/");
        SystemTips::UnLoadSysTips();
        SystemTips::LoadTips();
        StaticData::LoadStaticData();
        ASSERT_GT(StaticData::BluePrintMgr().RowCount(), 0u);
    }

    static void RunFrames(int n = 10) {
        for (int i = 0; i < n; ++i) FrameDriver::Tick();
    }

    // Every manager's saved state. The slots of a cooking range that is not burning are left
    // out: the scenes rebuild them when the range is lit again, so they are not restored.
    static std::string Snapshot() {
        GameDataRecord record;
        record.SavePalyerData();
        auto tree = nlohmann::ordered_json::parse(RecordJson::Write(record));
        for (auto& scene : tree["m_SceneManagerData"]["m_sceneList"])
            for (auto& cooking : scene["m_CookingList"])
                if (!cooking["m_IsFire"].get<bool>()) cooking["m_CookingArray"] = "not burning";
        return tree.dump();
    }

    // What one time step of the spend-time window does.
    static void Spend(int32_t minutes) { GameLogic::OnSpendTime(minutes, true); }

    // Makes one item of a blueprint from what lies around, as the blueprint window does.
    static bool Make(const BluePrintDataPtr& bp) {
        const BluePrintInfo* info = bp->CurInfo();
        std::vector<std::pair<MaterialData, int32_t>> lines;
        for (const MaterialInfo& line : info->MaterialList) {
            MaterialData material(line.CardList.front(), line.CurType());
            if (material.CheckMaterial() < line.NNum()) return false;
            lines.emplace_back(std::move(material), line.NNum());
        }
        for (auto& [material, n] : lines) material.SpendMaterial(n);
        Spend(info->NMakeTime());
        SceneLogic::AddCard(info->CardId, info->ProductNum);
        return true;
    }

    static std::string Run(const std::string& args) {
        const CommandRun run = RunCommand(std::string(EW_BUILD_DIR) + "/tools/savetool/savetool " + args);
        if (run.status == -1) return "popen failed";
        return run.output + "#" + std::to_string(WEXITSTATUS(run.status));
    }

    MainCoroutine runner;
};

TEST_F(ShippedDayTest, AScriptedDaySavesAndContinuesIntoTheSameWorld) {
    HomeLogic::OnStartGame();
    RunFrames();
    ASSERT_NE(SceneLogic::CurSceneData(), nullptr);
    const int32_t home = SceneLogic::CurSceneId();
    GuideLogic::EnterNewScene(home);

    // Searching the river bank, a walk to the forest and back.
    for (int i = 0; i < 4; ++i) {
        auto found = SceneLogic::CurSceneData()->OnExploreEvent(false);
        if (found) SceneLogic::AddNewCardList(*found);
        Spend(15);
    }
    SceneLogic::SwitchScene(2);
    GuideLogic::EnterNewScene(2);
    Spend(30);
    SceneLogic::SwitchScene(home);
    Spend(30);

    // A fire pit is made, lit and cooks.
    auto pit = BluePrintLogic::GetBluePrint(2);
    ASSERT_NE(pit, nullptr);
    ASSERT_EQ(pit->CurInfo()->CardId, 360);
    SceneLogic::AddCard(204, 2);
    SceneLogic::AddCard(203, 1);
    ASSERT_TRUE(Make(pit));
    auto rangeStack = SceneData::GetCard(Scene().SceneList(), 360);
    ASSERT_NE(rangeStack, nullptr);
    auto range = Scene().GetCooking(rangeStack->CurFuncId());
    ASSERT_NE(range, nullptr);
    range->AddFuelling(60);
    range->IgniteFire(361);
    range->AddCard(NewCard(505));
    Spend(45);

    // A small torch is unlocked by its card, studied and made.
    SceneLogic::AddCard(210, 2);
    SceneLogic::AddCard(203, 1);
    SceneLogic::AddCard(301, 1);
    auto torch = BluePrintLogic::GetBluePrint(3);
    ASSERT_EQ(torch->CurProgress(), BluePrintStudyProgress::CanStudy);
    BluePrintLogic::StartBluePrint(torch);
    Spend(15);
    Spend(15);
    ASSERT_EQ(torch->CurProgress(), BluePrintStudyProgress::CanMake);
    ASSERT_TRUE(Make(torch));

    // The night passes; the next morning's sunrise writes the day save.
    std::error_code ec;
    std::filesystem::remove(DataRecordLogic::GAMING_DATA_DAYCACHA(), ec);
    const int32_t firstDay = GameLogic::TotalDailys();
    while (GameLogic::TotalDailys() == firstDay || GameLogic::TotalHours() < 9) {
        Spend(60);
        if (PlayerLogic::IsDeath()) PlayerLogic::Revive();
    }
    EXPECT_TRUE(std::filesystem::exists(DataRecordLogic::GAMING_DATA_DAYCACHA()));
    EXPECT_TRUE(GameLogic::HasSave());

    // Saved from the settings window, then continued in a torn-down game.
    DataRecordLogic::SavePalyerData();
    ASSERT_TRUE(DataRecordLogic::SaveGamingRecord());
    const std::string before = Snapshot();
    const DailySignType light = GameLogic::CurLightType();
    const float weight = PlayerLogic::CurWeight();
    const auto finished = GuideLogic::CurFinishGuideList();
    GameLogic::DestroyGame();
    DataRecordLogic::SetGameDataRecord(nullptr);
    EXPECT_EQ(SceneLogic::CurSceneData(), nullptr);

    HomeLogic::OnStartGame();
    RunFrames();
    EXPECT_EQ(flowWindows->calls.back(), "continue");
    GameLogic::OnContinueGame();
    RunFrames();
    const std::string after = Snapshot();
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    EXPECT_TRUE(after == before) << "first difference at " << at << ": "
                                 << before.substr(at > 200 ? at - 200 : 0, 400) << "\n vs \n"
                                 << after.substr(at > 200 ? at - 200 : 0, 400);
    EXPECT_EQ(GameLogic::CurLightType(), light);
    EXPECT_EQ(PlayerLogic::CurWeight(), weight);
    EXPECT_EQ(GuideLogic::CurFinishGuideList(), finished);
    EXPECT_EQ(SceneLogic::CurSceneId(), home);
    EXPECT_TRUE(SceneData::GetCard(Scene().SceneList(), 360) || SceneData::GetCard(Scene().SceneList(), 361));

    // The day save of this morning loads too, and the save tool agrees.
    EXPECT_TRUE(DataRecordLogic::TryLoadGamingData(DataRecordLogic::GAMING_DATA_DAYCACHA()));
    const std::string assets =
        std::string(" --assets ") + EW_ASSETS_DIR + " --save-dir " + GameFunc::GetWritableDir();
    EXPECT_EQ(Run(assets + " check " + DataRecordLogic::GAMING_DATA_CACHA()),
              DataRecordLogic::GAMING_DATA_CACHA() + " loads\n#0");
}

TEST_F(ShippedDayTest, TheSaveToolDecryptsEncryptsAndChecks) {
    HomeLogic::OnStartGame();
    RunFrames();
    Spend(30);
    DataRecordLogic::SavePalyerData();
    ASSERT_TRUE(DataRecordLogic::SaveGamingRecord());
    const std::string save = DataRecordLogic::GAMING_DATA_CACHA();
    const std::string json = RecordJson::Write(*DataRecordLogic::CurGameDataRecord());
    const std::string dirs =
        std::string(" --assets ") + EW_ASSETS_DIR + " --save-dir " + GameFunc::GetWritableDir();

    EXPECT_EQ(Run(dirs + " decrypt " + save), json + "\n#0");

    // Repair: edit the JSON, write it back, and the game loads the edit.
    auto tree = nlohmann::json::parse(json);
    tree["m_AdDataRecord"]["m_DoubleDaily"] = 2;
    const auto edited = saveDir / "edited.json";
    WriteAll(edited, tree.dump(2));  // indentation is fine for the tool
    const std::string repaired = GameFunc::GetWritableDir() + "repaired.byte";
    EXPECT_EQ(Run(dirs + " encrypt " + edited.string() + " " + repaired), "#0");
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData(repaired));
    EXPECT_EQ(DataRecordLogic::CurGameDataRecord()->m_AdDataRecord->m_DoubleDaily, 2);
    EXPECT_EQ(Run(dirs + " check " + repaired), repaired + " loads\n#0");

    // It reports what the game mends and what it refuses, in the game's words.
    auto& attributes = tree["m_PlayerData"]["m_List"];
    for (auto& a : attributes)
        if (a["m_AttributeId"] == 1) a["m_nValue"] = 1099511627776.0;
    WriteAll(edited, tree.dump());
    EXPECT_EQ(Run(dirs + " encrypt " + edited.string() + " " + repaired), "#0");
    EXPECT_EQ(
        Run(dirs + " check " + repaired),
        repaired +
            " loads, mended as the game mends it:\n  the player's Health (attribute 1) 1099511627776 is "
            "above its maximum 100; it is set to 100\n#0");
    auto noHealth = tree;
    noHealth["m_PlayerData"]["m_List"].erase(0);
    WriteAll(edited, noHealth.dump());
    EXPECT_EQ(Run(dirs + " encrypt " + edited.string() + " " + repaired), "#0");
    EXPECT_EQ(Run(dirs + " check " + repaired),
              repaired + " does not load: the save has no Health (attribute 1) for the player\n#1");

    tree["m_SceneManagerData"]["m_CurSceneId"] = 4242;
    WriteAll(edited, tree.dump());
    EXPECT_EQ(Run(dirs + " encrypt " + edited.string() + " " + repaired), "#0");
    EXPECT_EQ(Run(dirs + " check " + repaired),
              repaired + " does not load: the current scene 4242 is not among the saved scenes\n#1");

    WriteAll(edited, "{ not json");
    const std::string out = Run(dirs + " encrypt " + edited.string() + " " + repaired);
    EXPECT_NE(out.find("is not the JSON of a save"), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 2), "#1");
    EXPECT_NE(Run(dirs + " decrypt " + edited.string()).find("cannot be deciphered"), std::string::npos);
    EXPECT_EQ(Run(dirs + " check " + save + ".none"),
              save + ".none does not load: there is no such file\n#1");
    // A named pipe is no save: said at once, without waiting for a writer.
    const std::string pipe = GameFunc::GetWritableDir() + "pipe.byte";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string piped = Run(dirs + " decrypt " + pipe);
    EXPECT_NE(piped.find("it is not a plain file"), std::string::npos) << piped;
    EXPECT_EQ(piped.substr(piped.size() - 2), "#1");
    // A key from the environment that cannot be used says so, and not what it is.
    const std::string badKey = RunCommand("EMBERWILD_SAVE_KEY=sekrit " + std::string(EW_BUILD_DIR) +
                                          "/tools/savetool/savetool" + dirs + " decrypt " + save)
                                   .output;
    EXPECT_NE(badKey.find("EMBERWILD_SAVE_KEY is 6 bytes long, not 16"), std::string::npos) << badKey;
    EXPECT_EQ(badKey.find("sekrit"), std::string::npos) << badKey;
    EXPECT_EQ(Run("frobnicate").substr(0, 6), "usage:");
    EXPECT_EQ(Run("--assets").substr(0, 9), "savetool:");
}
