// One frame of a busy main screen on the shipped world, as the game runs it: the stage's clock,
// the step routines, the view's update and a software draw of the whole screen at 2208 x 1242 on
// one core. The screen holds 30 (or 300) stacks in the scene row, 20 on the ground, a full hand
// with a carried backpack, the cooking panel of a burning range, and bars that keep animating.
// Reported: the median and the 99th-percentile frame in milliseconds, idle, while a drag moves
// across the rows, and near death (the screen-wide red pulse over everything); whole frames,
// and frames as the window draws them (only what changed).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/FrameDriver.h"
#include "common/GameRandom.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "common/SingleCoroutine.h"
#include "data/StaticData.h"
#include "data/card/CardDataMgr.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "logic/StartState.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "view/UIFlag.h"
#include "view/UIManager.h"
#include "view/UIMgr.h"
#include "view/UIWindowsView.h"
#include "view/mainui/UI_Card_BagItem.h"
#include "view/mainui/UI_MainUI_BagCtrl.h"
#include "view/mainui/UI_MainUI_GroundCtrl.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/UI_MainUI_Wnd.h"
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class BusyScreen {
public:
    BusyScreen(int sceneStacks, bool panel, bool nearDeath = false)
        : m_Driver(m_Stage), m_NearDeath(nearDeath) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 2208, 1242, 32, SDL_PIXELFORMAT_ARGB8888);
        m_Sdl = SDL_CreateSoftwareRenderer(m_Surface);
        m_Renderer = std::make_unique<ui::Renderer>(m_Sdl);
        m_Stage.SetWindowSize(2208, 1242);
        ui::Packages::AddPackageFromDirectory(std::string(EW_SOURCE_DIR) + "/content/ui/package_game");
        TextLoader::InitTextLoader(std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/");
        SystemTips::LoadTips();
        StaticData::LoadStaticData();
        UIMgr::Init();
        m_Pool = std::make_unique<UIManager>();
        GameRandom::SetSeed(3);
        GameLogic::InitNewGame();
        Routine show = UIMgr::ShowUISync(UIFlag::VIEW_GAMING);
        for (int i = 0; i < 100 && show.Step(); ++i) FrameDriver::Tick();
        Fill(sceneStacks, panel);
        if (nearDeath) {
            // Blood at the edge: the near-death pulse runs for as long as it stays there.
            if (AttributeDataPtr blood = PlayerLogic::GetAttributeData(AttributeType::Blood))
                blood->ApplyData(10);
            Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH,
                                   MessengerMode::DONT_REQUIRE_LISTENER);
        }
        m_Driver.SetFrameTime(kFrame);
        // Warm up: the first frames fill the texture caches, as a screen's first frames do.
        for (int i = 0; i < 30; ++i) Frame();
    }
    ~BusyScreen() {
        UIWindowsView::DestroyAll();
        UIMgr::DestoryAll();
        m_Pool.reset();
        m_Renderer.reset();
        SDL_DestroyRenderer(m_Sdl);
        SDL_FreeSurface(m_Surface);
        ui::Packages::RemoveAll();
        StartState::Restore();
    }

    UI_MainUI_OperateCtrl* Ctrl() const { return UI_MainUI_Wnd::Current()->OperateCtrl(); }

    // One frame as the game loop runs it, with the draw.
    void Frame() {
        ++m_Frames;
        // A need or blood changes every 40 frames, so some bar is always moving (blood stays clear
        // of near death: that screen-wide pulse is a state of its own).
        if (m_Frames % 40 == 0) {
            const AttributeType types[] = {AttributeType::Blood, AttributeType::Food, AttributeType::Water};
            const AttributeType type =
                types[(m_Frames / 40) % 3 == 0 && m_NearDeath ? 1 : (m_Frames / 40) % 3];
            const float low = type == AttributeType::Blood ? 0.5f : 0.2f;
            AttributeDataPtr a = PlayerLogic::GetAttributeData(type);
            if (a)
                a->ApplyData(a->CurValue() > a->MaxValue() * 0.7f ? a->MaxValue() * low
                                                                  : a->MaxValue() * 0.9f);
            Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH,
                                   MessengerMode::DONT_REQUIRE_LISTENER);
        }
        m_Stage.Update(kFrame);
        FrameDriver::Tick();
        UIMgr::OnUpdate();
        if (!m_AsDrawn) {
            m_Renderer->Draw(m_Stage);
            return;
        }
        // As the game's window draws with the software renderer: only what changed.
        const ui::Renderer::Change change = m_Renderer->Look(m_Stage);
        if (change.whole)
            m_Renderer->Draw(m_Stage);
        else if (change.changed)
            m_Renderer->Draw(m_Stage, &change.region);
    }
    void SetAsDrawn(bool on) { m_AsDrawn = on; }

    // A finger lifts a ground stack and then keeps moving between the ground and the hand.
    void StartDrag() {
        ui::List* ground = Ctrl()->GroundCtrl()->SceneList();
        ui::Object* card = ground->GetChildAt(1);
        m_DragFrom = m_Driver.CenterOf(card);
        m_Driver.PressAt(m_DragFrom);
        for (int i = 0; i < 20; ++i) Frame();
        m_Driver.MoveTo(m_DragFrom + ui::Vec2{0, 150});
        Frame();
    }
    void MoveDrag() {
        const float t = static_cast<float>(m_Frames % 120) / 120.0f;
        const float x = 200 + 1400 * (t < 0.5f ? t * 2 : 2 - t * 2);
        const float y = t < 0.5f ? 620 : 1050;
        m_Driver.MoveTo({x, y});
    }

private:
    void Fill(int sceneStacks, bool panel) {
        SceneData& scene = *SceneLogic::CurSceneData();
        std::vector<int32_t> ids;
        for (const auto& [id, info] : StaticData::CardMgr().CardMap())
            if (info.Type != CardType::Scene && info.Type != CardType::CookingRange &&
                info.Type != CardType::Cantainer)
                ids.push_back(id);
        // Stacks of every kind of card, kept apart by the row (one stack per add).
        for (int i = 0; static_cast<int>(scene.SceneList().size()) < sceneStacks; ++i)
            scene.AddCard(std::make_shared<CardData>(ids[static_cast<size_t>(i) % ids.size()], 1 + i % 3),
                          TagType::Scene);
        for (int i = 0; static_cast<int>(scene.GroundList().size()) < 20 && i < 200; ++i)
            scene.AddCard(std::make_shared<CardData>(ids[static_cast<size_t>(i * 7) % ids.size()], 1 + i % 4),
                          TagType::Ground);
        // A burning fire pit with two things cooking, its panel open.
        SceneLogic::AddCard(360, 1);
        CookingRangePtr range;
        for (const auto& [key, r] : scene.CurCookingMap()) range = r;
        if (range) {
            range->IgniteFire(361);
            range->AddFuelling(200);
            range->AddCard(NewCard(505));
            range->AddCard(NewCard(507));
            range->CheckCookingEvent(5);
        }
        // A full hand, a backpack among it.
        SceneLogic::AddCard(372, 1);
        CardDataPtr pack;
        for (const auto& stack : scene.GroundList())
            if (stack->ItemId() == 372) pack = stack;
        if (pack) {
            const int64_t key = pack->CurFuncId();
            const CardBaseList cards = pack->CurCardList();
            SceneLogic::RemoveCard(cards, TagType::Ground, key);
            SceneLogic::AddCard(std::make_shared<CardData>(372, cards), TagType::Hand, 0);
            if (StoreDataPtr store = SceneLogic::RemoveStore(key)) {
                store->InputCard(std::make_shared<CardData>(204, 3));
                StoreLogic::AddStore(store);
            }
        }
        const int32_t hand[] = {303, 304, 350, 601, 505};
        for (int i = 0; i < 5; ++i)
            SceneLogic::AddCard(std::make_shared<CardData>(hand[i], 1), TagType::Hand, i + 1);
        Ctrl()->OnRefreshAllCards();
        if (range && panel) Ctrl()->CookingRangeCtrl()->RefreshItem(range, TagType::Scene);
    }

    ui::Stage m_Stage;
    ui::TestDriver m_Driver;
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Sdl = nullptr;
    std::unique_ptr<ui::Renderer> m_Renderer;
    std::unique_ptr<UIManager> m_Pool;
    int m_Frames = 0;
    ui::Vec2 m_DragFrom;
    bool m_NearDeath = false;
    bool m_AsDrawn = false;
};

void Run(benchmark::State& state, int sceneStacks, bool drag, bool panel = true, bool nearDeath = false,
         bool asDrawn = false) {
    BusyScreen screen(sceneStacks, panel, nearDeath);
    screen.SetAsDrawn(asDrawn);
    if (drag) screen.StartDrag();
    std::vector<double> ms;
    for (auto _ : state) {
        if (drag) screen.MoveDrag();
        const auto start = std::chrono::steady_clock::now();
        screen.Frame();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    if (drag && !screen.Ctrl()->m_IsMove) state.SkipWithError("the drag did not follow the finger");
}

void BM_MainScreenIdle(benchmark::State& state) {
    Run(state, 30, false);
}
void BM_MainScreenDrag(benchmark::State& state) {
    Run(state, 30, true);
}
void BM_MainScreenIdle300(benchmark::State& state) {
    Run(state, 300, false);
}
void BM_MainScreenDrag300(benchmark::State& state) {
    Run(state, 300, true);
}
// Near death, the red pulse over the whole screen, still and while dragging.
void BM_MainScreenNearDeath(benchmark::State& state) {
    Run(state, 30, false, true, true);
}
void BM_MainScreenNearDeathDrag(benchmark::State& state) {
    Run(state, 30, true, true, true);
}
// The frames as the game's window draws them with the software renderer: only the part of the
// screen that changed (the look at what changed included).
void BM_MainScreenIdleAsDrawn(benchmark::State& state) {
    Run(state, 30, false, true, false, true);
}
void BM_MainScreenDragAsDrawn(benchmark::State& state) {
    Run(state, 30, true, true, false, true);
}
// The same with the cooking panel closed, so the scene row itself is drawn.
void BM_SceneRowShown(benchmark::State& state) {
    Run(state, 30, false, false);
}
void BM_SceneRowShown300(benchmark::State& state) {
    Run(state, 300, false, false);
}

}  // namespace

BENCHMARK(BM_MainScreenIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_MainScreenDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_MainScreenIdle300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_MainScreenDrag300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_MainScreenNearDeath)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_MainScreenNearDeathDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_MainScreenIdleAsDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_MainScreenDragAsDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_SceneRowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_SceneRowShown300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

BENCHMARK_MAIN();
