// One action through the real main screen, from the choice to the settled screen: a search of
// the place that finds three cards and a wolf, under the instant time scale (every window's
// animation ends within a frame), so what remains is the game's own computation per action.
// The wolf's card is answered with its one action, as a player must. Counters: frames per
// action beside the time and CPU per action in ms (the goal is under 2 ms, so a bot can play
// thousands a minute).
// The world is reset between actions: the finds are cleared, the search's limits start over.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/data/TableWriter.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "common/SingleCoroutine.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/StoreLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "view/UIFlag.h"
#include "view/UIManager.h"
#include "view/UIMgr.h"
#include "view/UIWindowsView.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/UI_MainUI_Wnd.h"

namespace {

enum Card : int32_t { Camp = 1, Stone = 2, Stick = 3, Leaf = 4, Wolf = 5 };
constexpr int32_t kGround = 2, kScene = 1;

void LoadTables() {
    StaticData::OnDestroy();
    const std::vector<int32_t> anyLight{0, 1, 2, 3, 4};
    std::vector<CardRow> cards = {
        {.Id = Camp, .Name = "Camp", .IconType = 1, .Type = 1, .DefaultTagId = kScene, .NoDel = true},
        {.Id = Stone, .Name = "Stone", .TagList = {kGround}},
        {.Id = Stick, .Name = "Stick", .TagList = {kGround}},
        {.Id = Leaf, .Name = "Leaf", .TagList = {kGround}},
        {.Id = Wolf,
         .Name = "Wolf",
         .Type = 10,
         .TagList = {kGround},
         .AttributeList = {{static_cast<int32_t>(ComAttributeType::Attack), 100}},
         .ProductList = {{Stone, 1}}},
    };
    std::vector<ActionRow> actions = {
        {.CardId = Camp,
         .StrName = "Search",
         .ActItemInfo = {2, 1, 0},
         .Brightness = anyLight,
         .NegativeList = {{999, 30}}},
        // The wolf's fight costs no blood, so thousands of them leave the player standing.
        {.CardId = Wolf,
         .StrName = "Fight",
         .ActItemInfo = {19, 0, 0},
         .Brightness = anyLight,
         .NegativeList = {{999, 15}}},
    };
    auto once = [](int32_t id) {
        return SearchItemRow{.SearchId = 1,
                             .ItemId = id,
                             .IncreaseParam = {1, 2},
                             .Weight = 10,
                             .LimitSearch = {{.SearchType = 2, .MaxNum = 1}}};
    };
    std::vector<SearchRow> searches = {
        {.SearchId = 1,
         .EachProgress = 1,
         .SearchParam = {0, 0, 0, 100},
         .IsLimit = true,
         .SearchItemList = {once(Stone), once(Stick), once(Leaf), once(Wolf)}}};
    std::vector<CommonRow> commons = {
        {static_cast<int32_t>(CommonType::DefaultScene), 1},
        {static_cast<int32_t>(CommonType::StoveUse), 15},
        {static_cast<int32_t>(CommonType::Sunrise), 99},  // no day save in the loop
        {static_cast<int32_t>(CommonType::DoubleDaily), 3}};
    std::vector<AttributeRow> attributes = {{.Id = 1, .Name = "Blood", .IsSpecify = true},
                                            {.Id = 2, .Name = "Food"},
                                            {.Id = 3, .Name = "Water"},
                                            {.Id = 4, .Name = "Energy"},
                                            {.Id = 5, .Name = "Strength"}};
    LoadBytes(StaticData::CardMgr(), TableBytes<CardRow>(cards));
    LoadBytes(StaticData::ActMgr(), ActTableBytes(actions, {}));
    LoadBytes(StaticData::SearchMgr(), TableBytes<SearchRow>(searches));
    LoadBytes(StaticData::CommonMgr(), TableBytes<CommonRow>(commons));
    LoadBytes(StaticData::SceneMgr(), TableBytes<SceneRow>({{.SceneId = 1, .MainId = Camp}}));
    LoadBytes(StaticData::AttributeMgr(), TableBytes<AttributeRow>(attributes));
    LoadBytes(StaticData::RestMgr(), TableBytes<RestRow>({{.ID = 3, .Name = "Collapse", .Duration = 60}}));
}

// The game on a headless stage, its main screen shown.
struct Game {
    Game() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        saveDir = std::filesystem::temp_directory_path() / ("ew_action_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(saveDir);
        GameFunc::SetWritableDir(saveDir.string());
        stage = std::make_unique<ui::Stage>();
        driver = std::make_unique<ui::TestDriver>(*stage);
        ui::Packages::AddPackageFromDirectory(std::string(EW_SOURCE_DIR) + "/content/ui/package_game");
        TextLoader::InitTextLoader(std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/");
        SystemTips::LoadTips();
        UIMgr::Init();
        SDKMain::Instance().Start(std::make_shared<DesktopHost>(), ui::Stage::kDesignWidth,
                                  ui::Stage::kDesignHeight);
        pool = std::make_unique<UIManager>();
        LoadTables();
        GameRandom::SetSeed(1);
        GameLogic::InitNewGame();
        driver->SetFrameHook([](float) {
            FrameDriver::Tick();
            UIMgr::OnUpdate();
            UIWindowsView::OnUpdate();
        });
        Routine show = UIMgr::ShowUISync(UIFlag::VIEW_GAMING);
        for (int i = 0; i < 100 && show.Step(); ++i) FrameDriver::Tick();
        ctrl = UI_MainUI_Wnd::Current() ? UI_MainUI_Wnd::Current()->OperateCtrl() : nullptr;
        stage->SetTimeScale(ui::Stage::kInstant);
        driver->Advance(2);
    }
    ~Game() {
        UIWindowsView::DestroyAll();
        UIMgr::DestoryAll();
        pool.reset();
        GameLogic::DestroyGame();
        StaticData::OnDestroy();
        SingleCoroutine::OnDestroy();
        SystemTips::UnLoadSysTips();
        TextLoader::OnDestroy();
        driver.reset();
        stage.reset();
        ui::Packages::RemoveAll();
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
    }

    bool Settled() const {
        for (const char* name : {"SpendTime", "AddCards", "Search", "CardDetail"})
            if (UIWindowsView::IsShowing(name)) return false;
        return ctrl->m_OperateCardQueue.empty();
    }

    // One search through the screen; the frames it took to settle, or -1 when it never did.
    int Act() {
        const ActionInfo* search = StaticData::ActMgr().GetActList(Camp)->front();
        ctrl->m_CurSelectCard = SceneLogic::CurSceneData()->CurDardData();
        ctrl->m_nCurCardFuncId = ctrl->m_CurSelectCard->CurFuncId();
        ctrl->m_nCurFuncId = 0;
        ctrl->OnClickEvent(search);
        for (int frames = 1; frames < 1000; ++frames) {
            driver->Advance();
            // The wolf's card waits for its answer.
            if (UIWindowsView::IsShowing("CardDetail"))
                if (ui::Object* line = driver->Find("CardDetailWindow/operateList");
                    line && line->NumChildren() > 0)
                    driver->Tap(line->GetChildAt(0));
            if (Settled()) return frames;
        }
        return -1;
    }

    // Back to the empty camp: the finds cleared, the search's limits renewed.
    static void Reset() {
        const auto ground = SceneLogic::CurSceneData()->GroundList();
        for (const CardDataPtr& stack : ground)
            SceneLogic::RemoveCard(stack->ItemId(), stack->CurNum(), TagType::Ground);
        SceneLogic::NextDailyEvent();
    }

    std::filesystem::path saveDir;
    std::unique_ptr<ui::Stage> stage;
    std::unique_ptr<ui::TestDriver> driver;
    std::unique_ptr<UIManager> pool;
    UI_MainUI_OperateCtrl* ctrl = nullptr;
};

void BM_SearchWithAWolfToTheSettledScreen(benchmark::State& state) {
    Log::SetVerbose(false);
    Game game;
    if (!game.ctrl) {
        state.SkipWithError("no main screen");
        return;
    }
    int64_t frames = 0, actions = 0;
    {
        // The first action, checked: the three finds on the ground and the wolf met (and gone
        // back into the wild, there being no weapon), half an hour and a quarter passed.
        const int64_t before = (GameLogic::CurDateTime() - GameLogic::ZeroDate()).count();
        const bool settled = game.Act() > 0;
        const int64_t spent = (GameLogic::CurDateTime() - GameLogic::ZeroDate()).count() - before;
        if (!settled || SceneLogic::CurSceneData()->GroundList().size() != 3 || spent != 45) {
            state.SkipWithError("the search did not go as it should");
            return;
        }
        Game::Reset();
    }
    for (auto _ : state) {
        const int taken = game.Act();
        if (taken < 0) {
            state.SkipWithError("the screen never settled");
            break;
        }
        frames += taken;
        ++actions;
        state.PauseTiming();
        Game::Reset();
        state.ResumeTiming();
    }
    // Time and CPU are per action (in ms); frames is the number of frames an action takes.
    state.counters["frames"] = actions ? static_cast<double>(frames) / static_cast<double>(actions) : 0;
}
BENCHMARK(BM_SearchWithAWolfToTheSettledScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
