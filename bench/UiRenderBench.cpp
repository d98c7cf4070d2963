// Drawing a full screen at design size through SDL's software renderer, one core.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace {

// Times the UI on a Screen that each benchmark makes for itself: an SDL software renderer draws
// into a surface in memory, and ui::Renderer draws the stage through it. A benchmark fills the
// stage's root, either by hand in BuildGrid or with a panel from the showcase package, and then
// repeats one operation. The two drawing benchmarks draw once before their loops, so the timed
// frames come after the first-frame work; the scrolling one sets positions and never draws.
struct Screen {
    Screen() {
        // The dummy driver lets SDL video start on a machine without a display. It has to be set
        // before SDL_Init, which picks the driver, and the 1 replaces any value already in the
        // environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 2208, 1242, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<ui::Renderer>(sdl);
        stage.SetWindowSize(2208, 1242);
        ui::Packages::AddPackageFromDirectory(std::string(EW_SOURCE_DIR) + "/content/ui/showcase");
    }
    ~Screen() {
        // The ui::Renderer was made from sdl, and sdl draws into surface, so they are let go in
        // that order. Left to its own member destructor, the ui::Renderer would outlive the SDL
        // renderer it was given.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        ui::Packages::RemoveAll();
    }
    ui::Stage stage;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<ui::Renderer> renderer;
};

// 100 cells of a card grid, each a rounded panel, an emoji picture and a name: 300 objects.
void BuildGrid(ui::Stage& stage) {
    auto bg = ui::Make<ui::Graph>();
    bg->SetShape(ui::Graph::Shape::Rect);
    bg->SetSize(2208, 1242);
    bg->SetFillColor({120, 160, 180, 255});
    bg->SetFillColor2({230, 210, 170, 255});
    stage.Root()->AddChild(bg);
    const char* pictures[] = {"apple", "wood",    "stone", "water", "mushroom",
                              "fish",  "berries", "torch", "tent",  "deer"};
    for (int i = 0; i < 100; ++i) {
        // Ten columns 218 apart and ten rows 122 apart. Cell 37 is in column 7, row 3, so x = 24 +
        // 7 * 218 = 1550 and y = 20 + 3 * 122 = 386. The last cell ends at 2192 by 1228, inside
        // the 2208 by 1242 stage.
        float x = 24 + static_cast<float>(i % 10) * 218, y = 20 + static_cast<float>(i / 10) * 122;
        auto cell = ui::Make<ui::Graph>();
        cell->SetShape(ui::Graph::Shape::Rect);
        cell->SetCorner(14);
        cell->SetLine(3, {107, 74, 43, 255});
        cell->SetFillColor({251, 243, 228, 255});
        cell->SetPosition(x, y);
        cell->SetSize(206, 110);
        stage.Root()->AddChild(cell);
        auto icon = ui::Make<ui::Loader>();
        icon->SetPosition(x + 8, y + 15);
        icon->SetSize(80, 80);
        icon->SetUrl(pictures[i % 10]);
        stage.Root()->AddChild(icon);
        auto name = ui::Make<ui::TextField>();
        name->SetPosition(x + 92, y + 10);
        name->SetSize(110, 90);
        name->SetFontSize(26);
        name->SetVerticalAlign(ui::VAlign::Middle);
        name->SetText(std::string(pictures[i % 10]) + " " + std::to_string(i));
        stage.Root()->AddChild(name);
    }
}

void BM_DrawFullScreen300Objects(benchmark::State& state) {
    Screen s;
    BuildGrid(s.stage);
    s.renderer->Draw(s.stage);  // fills the texture caches, as the first frame of a screen does
    for (auto _ : state) {
        s.renderer->Draw(s.stage);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
    // The background and 100 cells of three objects each; a fixed number, to be changed together
    // with BuildGrid.
    state.counters["objects"] = 301;
    state.counters["textures"] = static_cast<double>(s.renderer->CachedTextures());
}
BENCHMARK(BM_DrawFullScreen300Objects)->Unit(benchmark::kMillisecond);

void BM_DrawShowcasePanelWithRow(benchmark::State& state) {
    Screen s;
    auto panel = ui::Packages::CreateObject("showcase", "Panel");
    auto* list = panel->GetChild<ui::List>("list");
    list->itemRenderer = [](int i, ui::Object* item) {
        item->GetChild("icon")->SetIcon(i % 2 ? "torch" : "fish");
        item->GetChild("name")->SetText("Card " + std::to_string(i));
    };
    list->SetNumItems(30);
    s.stage.Root()->AddChild(panel);
    s.renderer->Draw(s.stage);
    for (auto _ : state) {
        s.renderer->Draw(s.stage);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
}
BENCHMARK(BM_DrawShowcasePanelWithRow)->Unit(benchmark::kMillisecond);

// Scrolling a virtual row by one item: the recycling and the re-render of the new item.
void BM_ScrollVirtualRow(benchmark::State& state) {
    Screen s;
    auto panel = ui::Packages::CreateObject("showcase", "Panel");
    auto* list = panel->GetChild<ui::List>("list");
    list->itemRenderer = [](int i, ui::Object* item) {
        item->GetChild("name")->SetText("Card " + std::to_string(i));
    };
    list->SetNumItems(1000);
    s.stage.Root()->AddChild(panel);
    int step = 0;
    for (auto _ : state) {
        // Positions run 0, 228, 456 and so on to 899 * 228 = 204972, then return to 0, so one pass
        // in 900 is a long jump back and not a step of one item.
        list->GetScrollPane()->SetPosX(static_cast<float>((step++ % 900) * 228));
        benchmark::DoNotOptimize(list->NumChildren());
    }
}
BENCHMARK(BM_ScrollVirtualRow)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
