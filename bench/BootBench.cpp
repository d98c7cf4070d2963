// From the root object's creation to the login window on screen, headless, with the shipped
// content: tips, eleven tables and the UI package read one step per frame, then the login
// window drawn once through the software renderer (headless frames are not drawn).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameMain.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/SingleCoroutine.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "ui/Package.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "view/UIWindowsView.h"
#include "view/home/UI_Login_Window.h"

namespace {

void BM_BootToLoginWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    GameFunc::SetAppDir(std::string(EW_ASSETS_DIR) + "/");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1472, 828, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    int frames = 0;
    for (auto _ : state) {
        frames = 0;
        {
            ui::Stage stage;
            stage.SetWindowSize(1472, 828);
            ui::Renderer renderer(sdl);
            GameMain game;
            game.OnAwake();
            game.OnStart();
            while (!(UIWindowsView::Find<UI_Login_Window>() &&
                     UIWindowsView::Find<UI_Login_Window>()->IsShowing()) &&
                   frames < 1000) {
                stage.Update(1.0f / 60);
                FrameDriver::Tick();
                game.OnUpdate();
                ++frames;
            }
            renderer.Draw(stage);
            game.OnQuit();
        }
        state.PauseTiming();
        SingleCoroutine::OnDestroy();
        StaticData::OnDestroy();
        SystemTips::UnLoadSysTips();
        TextLoader::OnDestroy();
        ui::Packages::RemoveAll();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BootToLoginWindow)->Unit(benchmark::kMillisecond);

// The whole program: process start, boot, the login window drawn, and exit. The boot takes
// about two dozen frames, so 30 frames end on the login window.
void BM_ProcessStartToLoginWindow(benchmark::State& state) {
    const std::string command =
        std::string(EW_ASSETS_DIR) + "/../emberwild --headless --frames 30 > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("emberwild did not run");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartToLoginWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
