#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/GameMain.h"
#include "app/ScriptDriver.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/SingleCoroutine.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Window.h"
#include "view/UIMgr.h"
#include "view/UIWindowsView.h"
#include "view/extra/UIBigLoading.h"

namespace {

// The first window size on the desktop: two thirds of the design size fits a laptop screen.
constexpr int kFirstWidth = 1472;
constexpr int kFirstHeight = 828;
constexpr float kHeadlessFrameTime = 1.0f / 60;
// Frames a scripted tap waits after the previous one, so that each screen has settled.
constexpr int kTapSpacing = 20;

// Runs the scripted taps of a headless run, one after another as their objects become touchable.
class TapScript {
public:
    explicit TapScript(std::vector<std::string> taps) : m_Taps(std::move(taps)) {}
    void Frame(ui::TestDriver& driver, ui::Stage& stage, std::ostream& err) {
        if (m_Next >= m_Taps.size()) return;
        if (++m_Wait < kTapSpacing || !stage.TouchEnabled()) return;
        ui::Object* target = driver.Find(m_Taps[m_Next]);
        if (!target || !target->OnStage() || !driver.IsHittable(target)) {
            if (m_Wait > 600) {
                err << "emberwild: --tap " << m_Taps[m_Next] << ": nothing to tap there\n";
                m_Failed = true;
                m_Next = m_Taps.size();
            }
            return;
        }
        driver.Tap(target);
        ++m_Next;
        m_Wait = 0;
    }
    bool Done() const { return m_Next >= m_Taps.size(); }
    bool Failed() const { return m_Failed; }

private:
    std::vector<std::string> m_Taps;
    size_t m_Next = 0;
    int m_Wait = 0;
    bool m_Failed = false;
};

std::string ShownViews() {
    std::string names;
    for (const auto& info : UIMgr::ShowingList()) names += (names.empty() ? "" : ",") + info.ViewName;
    return names.empty() ? "none" : names;
}

}  // namespace

// Full-screen screens (login, home) have no close button, so Escape never leaves nothing behind.
ui::Window* EscapeTarget(ui::Stage& stage) {
    auto* root = stage.Root();
    for (int i = root->NumChildren() - 1; i >= 0; --i) {
        auto* w = dynamic_cast<ui::Window*>(root->GetChildAt(i));
        if (!w || !w->IsShowing()) continue;
        if (w->CloseButton()) return w;
        // A modal window waits for its own buttons; what lies under it is out of reach.
        if (w->Modal()) return nullptr;
    }
    return nullptr;
}

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (options.assetsDir) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.assetsDir, ec)) {
            err << "emberwild: --assets " << *options.assetsDir << ": no such folder\n";
            return 2;
        }
        GameFunc::SetAppDir(*options.assetsDir);
    }
    if (options.saveDir) GameFunc::SetWritableDir(*options.saveDir);
    if (options.seed) GameRandom::SetSeed(*options.seed);
    // A script that does not read fails before the game starts.
    ParsedScript script = options.scriptFile ? LoadScript(*options.scriptFile) : ParsedScript{};
    if (!script.error.empty()) {
        err << script.error << '\n';
        return 1;
    }

    // Keep running when the window is in the background; never minimise on focus loss.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "emberwild: cannot start SDL: " << SDL_GetError() << '\n';
        if (!options.headless)
            err << "emberwild: without a display, run it headless: emberwild --headless --screenshot "
                   "shot.png --frames 120\n";
        return 1;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    if (!options.headless) {
        window = SDL_CreateWindow("Emberwild", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstWidth,
                                  kFirstHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            err << "emberwild: cannot open a window: " << SDL_GetError() << '\n'
                << "emberwild: without a display, run it headless: emberwild --headless --screenshot "
                   "shot.png --frames 120\n";
            SDL_Quit();
            return 1;
        }
        SDL_SetWindowMinimumSize(window, 640, 360);
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer) {
            err << "emberwild: cannot draw into the window: " << SDL_GetError() << '\n';
            SDL_DestroyWindow(window);
            SDL_Quit();
            return 1;
        }
    }

    int exitCode = 0;
    {
        ui::Stage stage;
        ui::TestDriver driver(stage);
        std::unique_ptr<ui::Renderer> renderer;
        int outW = kFirstWidth, outH = kFirstHeight;
        if (sdlRenderer) {
            renderer = std::make_unique<ui::Renderer>(sdlRenderer);
            SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
        }
        stage.SetWindowSize(outW, outH);

        GameMain game;
        game.OnAwake();
        TapScript taps(options.taps);
        std::optional<ScriptDriver> steps;
        if (options.scriptFile) {
            steps.emplace(std::move(script.script), stage, driver);
            steps->SetReady(&GameMain::Booted);
            steps->SetShotSize(outW, outH);
        }
        bool previewShown = false;
        bool quit = false;
        int64_t firstFinger = -1;
        uint64_t last = SDL_GetPerformanceCounter();
        const bool scripted = options.headless || options.screenshotFile.has_value() || steps.has_value();
        // Without vsync (the software fallback) the loop holds itself to about 60 frames a second.
        bool vsync = false;
        if (sdlRenderer) {
            SDL_RendererInfo info;
            vsync = SDL_GetRendererInfo(sdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        }
        for (int frame = 0; !quit; ++frame) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    quit = true;
                } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                           sdlRenderer) {
                    SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
                    stage.SetWindowSize(outW, outH);
                } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && window) {
                    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) {
                    if (stage.TouchEnabled())
                        if (ui::Window* top = EscapeTarget(stage)) top->Hide();
                } else if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
                    // One finger at a time: the others are ignored until it lifts.
                    if (firstFinger < 0 && e.type == SDL_FINGERDOWN) firstFinger = e.tfinger.fingerId;
                    if (e.tfinger.fingerId != firstFinger) continue;
                    if (e.type == SDL_FINGERUP) firstFinger = -1;
                    stage.HandleSdlEvent(e);
                } else {
                    stage.HandleSdlEvent(e);
                }
            }

            float dt = kHeadlessFrameTime;
            uint64_t now = SDL_GetPerformanceCounter();
            if (!scripted)
                dt = std::min(
                    0.1f, static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
            last = now;

            if (frame == 0) game.OnStart();
            stage.Update(dt);
            FrameDriver::Tick();
            game.OnUpdate();

            if (GameMain::Booted()) {
                if (!previewShown) {
                    previewShown = true;
                    if (options.showMessage) UIWindowsView::ShowCommonWindow(*options.showMessage);
                    if (options.showTip) UIWindowsView::ShowFadeTips(*options.showTip);
                }
                taps.Frame(driver, stage, err);
            }
            if (steps) steps->Frame(dt);

            if (renderer) {
                renderer->Draw(stage);
                SDL_RenderPresent(sdlRenderer);
            }
            if (!scripted && !vsync) {
                uint64_t spent = SDL_GetPerformanceCounter() - now;
                uint64_t budget = SDL_GetPerformanceFrequency() / 60;
                if (spent < budget)
                    SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000 / SDL_GetPerformanceFrequency()));
            }

            if (steps && steps->Finished()) {
                if (steps->Failed()) err << steps->Error() << '\n';
                exitCode = steps->Failed() ? 1 : 0;
                out << "emberwild: " << *options.scriptFile << ": " << steps->StepsDone() << " of "
                    << steps->GetScript().steps.size() << " steps passed (views: " << ShownViews() << ")\n";
                quit = true;
            } else if (!steps && scripted && frame + 1 >= options.frames) {
                if (options.screenshotFile) {
                    std::string error;
                    if (!ui::Renderer::Screenshot(stage, *options.screenshotFile, outW, outH, &error)) {
                        err << "emberwild: cannot write the screenshot " << *options.screenshotFile << ": "
                            << error << '\n';
                        exitCode = 1;
                    } else {
                        out << "emberwild: wrote " << *options.screenshotFile << " after " << (frame + 1)
                            << " frames (views: " << ShownViews() << ")\n";
                    }
                } else {
                    out << "emberwild: ran " << (frame + 1) << " frames (views: " << ShownViews() << ")\n";
                }
                quit = true;
            }
        }
        if (taps.Failed()) exitCode = 1;
        game.OnQuit();
        SingleCoroutine::OnDestroy();
    }
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}
