#include "app/GameApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "app/AppEvents.h"
#include "app/BackgroundHandshake.h"
#include "app/FramePacer.h"
#include "app/GameGallery.h"
#include "app/GameMain.h"
#include "app/GameMods.h"
#include "app/KeyboardPlay.h"
#include "app/MainScreenPreview.h"
#include "app/NewGameStart.h"
#include "app/RendererChoice.h"
#include "app/Replay.h"
#include "app/ScreenNames.h"
#include "app/ScreenShape.h"
#include "app/ScriptDriver.h"
#include "app/ScriptedInput.h"
#include "app/Speech.h"
#include "common/AssetFiles.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "common/MainCoroutine.h"
#include "common/SaveFolderLock.h"
#include "common/SingleCoroutine.h"
#include "loader/AssetBundleDir.h"
#include "loader/GameLanguage.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/run/RunSeed.h"
#include "sound/GameSound.h"
#include "ui/Fonts.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/TextInput.h"
#include "ui/Tween.h"
#include "ui/Window.h"
#include "view/UIMgr.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSettings.h"
#include "view/home/UI_Mods_Window.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/UI_MainUI_Wnd.h"
#include "view/window/Search/UI_Search_Window.h"
#include "view/window/SpendTime/UI_SpendTime_Window.h"

namespace {

// The first window size on the desktop: two thirds of the design size fits a laptop screen.
constexpr int kFirstWidth = 1472;
constexpr int kFirstHeight = 828;
constexpr float kHeadlessFrameTime = 1.0f / 60;
// The longest step one frame takes, so that a stalled frame does not jump the world ahead.
constexpr float kLongestFrameTime = 0.1f;
// Frames a window close may spend seeing through what is under way before the game is saved.
constexpr int kCloseFrames = 3000;
constexpr int kFramesPerSecond = 60;
constexpr double kBackgroundFramesPerSecond = 30;
constexpr double kHiddenFramesPerSecond = 10;
// Seconds without a touch, a click, the wheel or a key after which the game draws fewer frames
// (its slow animations stay smooth); the first input brings the full rate back.
constexpr double kIdleSeconds = 5;
constexpr const char* kHeadlessHint =
    "emberwild: without a display, run it headless: emberwild --headless --screenshot shot.png --frames "
    "120\n";

std::string ShownViews() {
    std::string names;
    for (const auto& info : UIMgr::ShowingList()) names += (names.empty() ? "" : ",") + info.ViewName;
    return names.empty() ? "none" : names;
}

// ---------------------------------------------------------------------------------------------
// SDL, started and stopped on every way out

struct SdlDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDestroy>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDestroy>;

// SDL itself: quits when the run ends, if it started.
class SdlSystem {
public:
    SdlSystem() = default;
    ~SdlSystem() {
        if (m_Started) SDL_Quit();
    }
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;
    bool Start() {
        m_Started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        // Game controllers are welcome but not needed: the game plays on without them.
        if (m_Started && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warning(std::string("no game controllers: ") + SDL_GetError());
        return m_Started;
    }

private:
    bool m_Started = false;
};

// The sound and the settings' hold on the window, let go before the window and SDL go.
class SoundSession {
public:
    SoundSession() = default;
    ~SoundSession() {
        GameSettings::SetFullscreenHandler(nullptr);
        GameSettings::Flush();
        GameSound::Shutdown();
        GameSound::AllowDevice(false);
    }
    SoundSession(const SoundSession&) = delete;
    SoundSession& operator=(const SoundSession&) = delete;
};

// A script's error quotes the script, which goes to a terminal: a control byte in it is shown as
// "\x1b", never sent for the terminal to act on.
std::string EscapeControlBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        static constexpr char kDigits[] = "0123456789abcdef";
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// Where the game draws: a desktop window and its renderer, or nothing at all when headless.
// The members go in reverse order: the sound, the renderer, the window, then SDL.
// Full screen is a borderless window over the whole display, placed by the game itself. The
// system's full-screen mode needs a window manager: on a display without one the window kept its
// size while the picture was drawn for the whole screen, cut off and blurred, also after leaving.
class ScreenFill {
public:
    static bool On() { return s_On; }
    static void Set(SDL_Window* window, bool on) {
        if (!window || on == s_On) return;
        if (on) {
            SDL_GetWindowPosition(window, &s_Windowed.x, &s_Windowed.y);
            SDL_GetWindowSize(window, &s_Windowed.w, &s_Windowed.h);
            const int index = std::max(0, SDL_GetWindowDisplayIndex(window));
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(index, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
            s_On = true;
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
            SDL_RaiseWindow(window);
        } else {
            s_On = false;
            SDL_SetWindowBordered(window, SDL_TRUE);
            if (s_Windowed.w > 0 && s_Windowed.h > 0) {
                SDL_SetWindowSize(window, s_Windowed.w, s_Windowed.h);
                SDL_SetWindowPosition(window, s_Windowed.x, s_Windowed.y);
            }
        }
    }

private:
    static inline bool s_On = false;
    static inline SDL_Rect s_Windowed{0, 0, 0, 0};
};

struct Display {
    SdlSystem sdl;
    SdlWindowPtr window;
    SdlRendererPtr renderer;
    SoundSession sound;
    // The most frames a second the loop draws. A renderer may say it waits for the screen's
    // refresh and not do it (a virtual display, some drivers): the loop then holds itself to the
    // screen's rate instead of drawing as fast as the processor allows. Where the wait is real
    // the cap sits a little above the rate and never holds a frame back.
    double framesPerSecond = kFramesPerSecond;
    // SDL's software renderer: it draws into the window's pixels, which keep the last picture.
    bool software = false;
};

uint64_t FreshSeed() {
    std::random_device device;
    const uint64_t drawn = (static_cast<uint64_t>(device()) << 32) ^ device();
    return (drawn ^ static_cast<uint64_t>(SDL_GetPerformanceCounter())) & RunSeed::kSeedMask;
}

// The folders and the random source the command line names; false (with the reason) when the
// assets folder does not exist or the save folder is a file. Without any save folder the game
// still runs, and says at once that it cannot save.
bool ApplyFolderOptions(const GameOptions& options, std::ostream& err) {
    if (options.assetsDir) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.assetsDir, ec)) {
            err << "emberwild: --assets " << *options.assetsDir << ": no such folder\n";
            return false;
        }
        GameFunc::SetAppDir(*options.assetsDir);
    }
    if (options.saveDir) {
        // A missing folder is made at the first save; a file in its place never becomes one.
        std::error_code ec;
        if (std::filesystem::exists(*options.saveDir, ec) &&
            !std::filesystem::is_directory(*options.saveDir, ec)) {
            err << "emberwild: --save-dir " << *options.saveDir << ": this is a file, not a folder\n";
            return false;
        }
        GameFunc::SetWritableDir(*options.saveDir);
    } else if (options.newGame && !GameFunc::GetWritableDir().empty()) {
        // An author's look at a place must never replace the player's own saves.
        GameFunc::SetWritableDir(GameFunc::GetWritableDir() + "new-game/");
    } else if (options.replayFile && !GameFunc::GetWritableDir().empty()) {
        // Nor must a replay: its game saves apart.
        GameFunc::SetWritableDir(GameFunc::GetWritableDir() + "replay/");
    } else if (GameFunc::GetWritableDir().empty()) {
        err << "emberwild: no home folder (HOME is not set and the system knows none for this user), so the "
               "game cannot save; name a folder with --save-dir DIR\n";
    }
    // Without a seed every start of the program is a new journal of its own.
    GameRandom::SetSeed(options.seed ? *options.seed : FreshSeed());
    return true;
}

// Whether a window of that width placed there would show the middle of its top edge on one of
// the screens, so that the player can still take hold of it.
bool PlaceOnAScreen(int x, int y, int width) {
    const int screens = SDL_GetNumVideoDisplays();
    for (int i = 0; i < screens; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Point top{x + width / 2, y + 8};
        if (SDL_PointInRect(&top, &bounds)) return true;
    }
    return false;
}

// Starts SDL and, unless the run is headless, opens the window and its renderer. Says why not
// and returns false when one of them fails.
// The game's own picture in the title bar and the task bar (the build puts it with the assets).
// Without it the desktop shows its generic one; the game plays on.
void SetWindowIcon(SDL_Window* window) {
    const std::string path = GameFunc::GetAppDir() + "icon.png";
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Log::Warning("the window has no icon: cannot read " + path + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The game's packaged files through SDL's file streams: on a phone they are read from inside
// the application's package, on the desktop from the disk, the same way.
AssetFiles::Read ReadThroughSdl(const std::string& path, uint64_t maxBytes) {
    AssetFiles::Read read;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return read;
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) {
        SDL_RWclose(rw);
        read.status = AssetFiles::Status::Unreadable;
        return read;
    }
    read.size = static_cast<uint64_t>(size);
    if (read.size > maxBytes) {
        SDL_RWclose(rw);
        read.status = AssetFiles::Status::TooLarge;
        return read;
    }
    read.bytes.resize(static_cast<size_t>(size));
    size_t got = 0;
    while (got < read.bytes.size()) {
        const size_t n = SDL_RWread(rw, read.bytes.data() + got, 1, read.bytes.size() - got);
        if (n == 0) break;
        got += n;
    }
    SDL_RWclose(rw);
    if (got != read.bytes.size()) {
        read.bytes.clear();
        read.status = AssetFiles::Status::Unreadable;
        return read;
    }
    read.status = AssetFiles::Status::Ok;
    return read;
}

// The screen shape the environment asks for (a phone's, looked at from a desktop).
std::optional<ScreenSize> ScreenFromEnvironment() {
    const char* text = std::getenv(kScreenVariable);
    if (!text || !*text) return std::nullopt;
    std::string error;
    std::optional<ScreenSize> size = ParseScreenSize(text, &error);
    if (!size) Log::Warning(error);
    return size;
}

std::optional<ui::Stage::SafeInsets> InsetsFromEnvironment() {
    const char* text = std::getenv(kInsetsVariable);
    if (!text || !*text) return std::nullopt;
    std::string error;
    std::optional<ui::Stage::SafeInsets> insets = ParseSafeInsets(text, &error);
    if (!insets) Log::Warning(error);
    return insets;
}

// Whether the renderer's OpenGL names a software rasteriser.
bool SoftwareGlBehind(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name && IsSoftwareGl(reinterpret_cast<const char*>(name));
}

bool OpenDisplay(const GameOptions& options, Display& display, std::ostream& err) {
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Keep running when the window is in the background; never minimise on focus loss.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Fingers and the mouse are heard each for itself: neither is made up from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A phone's back key comes to the game as a key (it does what Escape does).
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const RendererChoice choice = options.headless
                                      ? RendererChoice{}
                                      : ChooseRenderer(std::getenv(kRendererVariable), HasGraphicsDevice());
    if (!choice.warning.empty()) Log::Warning(choice.warning);
    // SDL would open an OpenGL context just to find out how to show a software window's pixels:
    // with the software renderer, the window's pixels go to the screen as they are.
    if (choice.kind == RendererKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!display.sdl.Start()) {
        err << "emberwild: cannot start SDL: " << SDL_GetError() << '\n';
        if (!options.headless) err << kHeadlessHint;
        return false;
    }
    if (options.headless) return true;

    // The window comes back as the player left it: its size, and full screen or not. A size
    // kept from a larger screen is held to this one.
    const PlayerSettings& kept = GameSettings::Current();
    int width = kept.windowWidth > 0 ? kept.windowWidth : kFirstWidth;
    int height = kept.windowHeight > 0 ? kept.windowHeight : kFirstHeight;
    if (const std::optional<ScreenSize> screen = ScreenFromEnvironment()) {
        width = screen->width;
        height = screen->height;
    }
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    // Its place too, while a screen still shows the top of it (a screen unplugged since: centred).
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (kept.windowPlaced && PlaceOnAScreen(kept.windowX, kept.windowY, width)) {
        x = kept.windowX;
        y = kept.windowY;
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    display.window.reset(SDL_CreateWindow("Emberwild", x, y, width, height, flags));
    if (!display.window) {
        err << "emberwild: cannot open a window: " << SDL_GetError() << '\n' << kHeadlessHint;
        return false;
    }
    SDL_SetWindowMinimumSize(display.window.get(), PlayerSettings::kMinWindowWidth,
                             PlayerSettings::kMinWindowHeight);
    SetWindowIcon(display.window.get());
    SDL_Window* window = display.window.get();
    GameSettings::SetFullscreenHandler([window](bool on) { ScreenFill::Set(window, on); });
    if (kept.fullscreen) ScreenFill::Set(window, true);
    if (choice.kind == RendererKind::Accelerated) {
        display.renderer.reset(SDL_CreateRenderer(display.window.get(), -1,
                                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        // An OpenGL that turns out to run on the processor: the software renderer does better.
        if (display.renderer && !std::getenv(kRendererVariable) && SoftwareGlBehind(display.renderer.get())) {
            Log::Dev("renderer: the OpenGL here draws on the processor; the software renderer draws instead");
            display.renderer.reset();
        }
    }
    if (!display.renderer)
        display.renderer.reset(SDL_CreateRenderer(display.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!display.renderer) {
        err << "emberwild: cannot draw into the window: " << SDL_GetError() << '\n';
        return false;
    }
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(display.renderer.get(), &info) == 0;
    Log::Dev(std::string("renderer: ") + (known ? info.name : "unknown") + " (" + choice.reason + "; " +
             kRendererVariable + "=software|accelerated|auto overrides)");
    const bool vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    display.software = known && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(display.window.get());
    const int refresh = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 ? mode.refresh_rate : 0;
    display.framesPerSecond =
        (refresh >= 30 && refresh <= 500 ? refresh : kFramesPerSecond) * (vsync ? 1.1 : 1.0);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The frame loop

// One run of the game on a display: the stage, the game's root and the scripted input, driven
// frame by frame until the player quits or a scripted run has played its frames.
class GameLoop {
public:
    GameLoop(const GameOptions& options, Display& display, std::ostream& out, std::ostream& err,
             std::optional<Script> script)
        : m_Options(options),
          m_Display(display),
          m_Out(out),
          m_Err(err),
          m_Driver(m_Stage),
          m_Scripted(options.headless || options.screenshotFile.has_value() || script.has_value() ||
                     options.replayFile.has_value()) {
        if (display.renderer) {
            m_Renderer = std::make_unique<ui::Renderer>(display.renderer.get());
            SDL_GetRendererOutputSize(display.renderer.get(), &m_Width, &m_Height);
        } else if (const std::optional<ScreenSize> screen = ScreenFromEnvironment()) {
            m_Width = screen->width;
            m_Height = screen->height;
        }
        if (const std::optional<ui::Stage::SafeInsets> insets = InsetsFromEnvironment())
            m_Stage.SetSafeInsets(*insets);
        m_Stage.SetWindowSize(m_Width, m_Height);
        m_Game.OnAwake();
        if (options.newGame) m_Inputs.push_back(std::make_unique<NewGameStart>(options.startScene, out));
        if (!options.taps.empty()) m_Inputs.push_back(std::make_unique<TapScript>(options.taps));
        if (options.preview) m_Inputs.push_back(std::make_unique<MainScreenPreview>(*options.preview));
        if (options.replayFile) {
            m_Replay = std::make_unique<ReplayPlayer>(m_Stage, m_Driver, out, err);
            if (!m_Replay->Load(*options.replayFile)) {
                m_ExitCode = 1;
                m_Quit = true;
            }
            m_Replay->SetCloser([this] {
                FinishUnderWay();
                m_Game.OnCloseRequested();
            });
        } else {
            // Every game the player plays is written down as it is played, to be watched again.
            m_Recorder = std::make_unique<ReplayRecorder>(m_Stage, m_Driver);
        }
        if (script) {
            m_Script = std::make_unique<ScriptDriver>(std::move(*script), m_Stage, m_Driver);
            m_Script->SetReady(&GameMain::Booted);
            m_Script->SetShotSize(m_Width, m_Height);
        }
    }

    ~GameLoop() { SDL_DelEventWatch(&GameLoop::WatchBackground, this); }
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // Returns the process exit code.
    int Run() {
        m_GameThread = SDL_ThreadID();
        SDL_AddEventWatch(&GameLoop::WatchBackground, this);
        uint64_t last = SDL_GetPerformanceCounter();
        int frames = 0;
        for (int frame = 0; !m_Quit; ++frame) {
            frames = frame + 1;
            m_InputThisFrame = false;
            // Nothing has moved for a while: sleep until an event comes, or a little while.
            if (!m_Scripted && m_Renderer && m_Pacer.Idle(Now())) WaitForEvent(m_Pacer.IdleWait(Now()));
            PollEvents();
            // The system, from its own thread, waits for the game to be saved before it pauses us.
            m_Background.Serve([this] {
                SDL_Event away{};
                away.type = SDL_APP_WILLENTERBACKGROUND;
                m_Events.Handle(away);
            });
            const uint64_t start = SDL_GetPerformanceCounter();
            const float dt = m_Scripted ? kHeadlessFrameTime : SecondsBetween(last, start);
            last = start;

            if (frame == 0) m_Game.OnStart();
            m_Stage.Update(dt);
            FrameDriver::Tick();
            m_Game.OnUpdate();
            m_Keys.Frame();
            if (GameMain::Booted()) {
                ShowPreviews();
                // Scripted input (taps, scripts) acts on what this frame's update left on screen.
                for (const auto& input : m_Inputs) input->Frame(m_Driver, m_Stage, m_Err);
            }
            // A script waits for the boot itself, and gives up when it never comes.
            if (m_Script) m_Script->Frame(dt);
            if (m_Replay) m_Replay->Frame(dt);
            if (m_Recorder) m_Recorder->Frame(dt);

            // A replay in a window: `speed` frames go by for every one drawn, at the screen's rate.
            const bool drawn = (!m_Replay || frame % m_Options.speed == 0) && Draw();
            if (!m_Scripted) {
                m_Pacer.FrameDone(Now(), drawn, m_InputThisFrame, UnderWay());
                if (!m_Pacer.Idle(Now())) HoldFrameRate(start);
            } else if (m_Replay && m_Display.window && drawn) {
                HoldFrameRate(start);
            }
            if (GameMain::QuitRequested()) {
                m_Quit = true;
                if (m_Replay) m_Replay->Conclude();
            }
            if (m_Replay && m_Replay->Finished()) {
                if (m_Replay->Failed()) m_ExitCode = 1;
                if (m_Options.screenshotFile) EndScriptedRun(frame + 1);
                m_Quit = true;
            } else if (!m_Replay &&
                       (m_Script ? m_Script->Finished() : m_Scripted && frame + 1 >= m_Options.frames)) {
                EndScriptedRun(frame + 1);
                m_Quit = true;
            }
        }
        // Closed before the script was played out: the steps left are not passed unchecked.
        if (m_Script && !m_Script->Finished()) {
            m_Script->GameClosed();
            EndScriptedRun(frames);
        }
        if (GameMain::CannotStart()) m_ExitCode = 1;
        // For script authors: the paths of what the run ended on.
        if (m_Options.paths) m_Out << ScreenPaths(m_Stage.Root());
        for (const auto& input : m_Inputs) {
            input->Finish(m_Driver, frames, m_Err);
            if (input->Failed()) m_ExitCode = 1;
        }
        if (m_Recorder) m_Recorder->Write();
        m_Game.OnQuit();
        ClosePads();
        SingleCoroutine::OnDestroy();
        return m_ExitCode;
    }

private:
    static float SecondsBetween(uint64_t from, uint64_t to) {
        return std::min(kLongestFrameTime,
                        static_cast<float>(to - from) / static_cast<float>(SDL_GetPerformanceFrequency()));
    }

    // SDL calls its event watches where the event is raised: a phone raises the going to the
    // background on its own thread and pauses the game's right after; the game's thread saves
    // first (at most a few seconds are waited for). On the game's own thread the queue brings it.
    static int SDLCALL WatchBackground(void* self, SDL_Event* e) {
        auto* loop = static_cast<GameLoop*>(self);
        if (e->type == SDL_APP_WILLENTERBACKGROUND && SDL_ThreadID() != loop->m_GameThread)
            loop->m_Background.Ask(std::chrono::seconds(3));
        return 1;
    }

    double Now() const {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void PollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }

    void WaitForEvent(double seconds) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(seconds * 1000))) HandleEvent(e);
    }

    // Something that changes the picture by itself in the frames to come: a tween or a
    // transition, a step routine, a finger or a button held down.
    bool UnderWay() const {
        const ui::TweenEngine& tweens = ui::Tweens();
        const bool finite = tweens.AnyRunning([](const ui::Tweener& t) { return !t.Endless(); });
        const bool routines = !SingleCoroutine::UsingList().empty() ||
                              (MainCoroutine::Instance() && MainCoroutine::Instance()->RunningCount() > 0);
        return finite || tweens.TransitionCount() > 0 || routines || m_Stage.AnyTouchDown() ||
               m_Events.FingerDown();
    }

    void HandleEvent(const SDL_Event& e) {
        if (IsInput(e)) {
            m_LastInput = SDL_GetPerformanceCounter();
            m_InputThisFrame = true;
        }
        if (e.type == SDL_WINDOWEVENT) m_RedrawWindow = true;
        // A field being typed into takes its letters before any key does what it does elsewhere.
        if ((e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT) && ui::TextInput::HandleSdlEvent(e)) return;
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEWHEEL) m_Keys.PointerUsed();
        if (e.type == SDL_KEYDOWN && m_Keys.HandleKey(e.key)) return;
        if (HandleController(e)) return;
        if (e.type == SDL_QUIT) {
            FinishUnderWay();
            if (m_Game.OnCloseRequested()) {
                m_Quit = true;
                if (m_Recorder) m_Recorder->Closed();
                // A replayed game that closes its window (the pause page's button) ends there.
                if (m_Replay) m_Replay->Conclude();
            }
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                   m_Display.renderer) {
            SDL_GetRendererOutputSize(m_Display.renderer.get(), &m_Width, &m_Height);
            m_Stage.SetWindowSize(m_Width, m_Height);
            NoteWindowSize();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MOVED) {
            NoteWindowPosition();
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat &&
                   m_Display.window) {
            GameSettings::SetFullscreen(!ScreenFill::On());
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) {
            Escape();
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                   !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) &&
                   (e.key.keysym.sym == SDLK_r || e.key.keysym.sym == SDLK_i)) {
            // The main screen's buttons from the keyboard: R rests, I opens the ideas.
            if (m_Stage.TouchEnabled()) {
                if (m_Recorder) m_Recorder->Key(e.key.keysym.sym == SDLK_r ? "R" : "I");
                MuteRecorder(true);
                PressMainScreenButton(e.key.keysym.sym == SDLK_r ? "freeBtn" : "blueprintBtn");
                MuteRecorder(false);
            }
        } else if (m_Events.Handle(e)) {
            // Fingers, the back key, the application's going to the background and back.
        } else {
            m_Stage.HandleSdlEvent(e);
        }
    }

    // A controller plugged in is opened, one pulled out closed; the focus stays where it was.
    // Its buttons play as the keys do: B as Escape; Start opens the pause page.
    bool HandleController(const SDL_Event& e) {
        switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    if (m_Pads.count(id)) {
                        SDL_GameControllerClose(pad);  // heard twice: it stays open once
                        return true;
                    }
                    m_Pads[id] = pad;
                    const char* name = SDL_GameControllerName(pad);
                    Log::Dev(std::string("a game controller came: ") + (name ? name : "unnamed"));
                }
                return true;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = m_Pads.find(e.cdevice.which); it != m_Pads.end()) {
                    SDL_GameControllerClose(it->second);
                    m_Pads.erase(it);
                    Log::Dev("a game controller went");
                }
                return true;
            case SDL_CONTROLLERAXISMOTION:
                m_Keys.HandleAxis(e.caxis.axis, e.caxis.value);
                return true;
            case SDL_CONTROLLERBUTTONDOWN:
                if (m_Keys.HandleButton(e.cbutton.button)) return true;
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                    if (m_Stage.TouchEnabled() && !WindowWaiting(m_Stage)) PressMainScreenButton("setBtn");
                } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                    SDL_Event escape{};
                    escape.type = SDL_KEYDOWN;
                    escape.key.state = SDL_PRESSED;
                    escape.key.keysym.sym = SDLK_ESCAPE;
                    HandleEvent(escape);
                }
                return true;
            case SDL_CONTROLLERBUTTONUP:
                return true;
            default:
                return false;
        }
    }

    void ClosePads() {
        for (auto& [id, pad] : m_Pads) SDL_GameControllerClose(pad);
        m_Pads.clear();
    }

    // With nothing left to close, Escape (and a phone's back key) opens the pause page, as its
    // button would. The replay hears it as the key (and not as the taps it makes).
    void Escape() {
        if (!m_Stage.TouchEnabled()) return;
        if (m_Recorder) m_Recorder->Key("Escape");
        MuteRecorder(true);
        if (!PressEscape(m_Stage)) PressMainScreenButton("setBtn");
        MuteRecorder(false);
    }

    AppEvents::Hooks EventHooks() {
        AppEvents::Hooks hooks;
        hooks.escape = [this] { Escape(); };
        hooks.toBackground = [this] {
            FinishUnderWay();
            m_Game.OnBackground();
        };
        hooks.toForeground = [this] { m_RedrawWindow = true; };
        hooks.lowMemory = [this] {
            if (m_Renderer) m_Renderer->ClearCache();
        };
        return hooks;
    }

    // Closing the window saves the game; what the player has just set going is seen through
    // first, at once, so the save holds it: the time of an action passes, and a find waiting to
    // be taken is taken as it is (else its cards would be gone: the search itself is done). It
    // stops at a page that waits for the player's answer (a monster's, the lose page).
    void FinishUnderWay() {
        UI_MainUI_Wnd* main = UI_MainUI_Wnd::Current();
        if (!GameMain::Booted() || !main || !main->OperateCtrl()) return;
        const float scale = m_Stage.TimeScale();
        m_Stage.SetTimeScale(ui::Stage::kInstant);
        for (int frame = 0; frame < kCloseFrames; ++frame) {
            auto* search = UIWindowsView::Find<UI_Search_Window>();
            const bool finding = search && search->IsShowing();
            if (finding) search->RequestClose();
            auto* spend = UIWindowsView::Find<UI_SpendTime_Window>();
            const bool passing = spend && spend->IsShowing();
            const bool queued = main->OperateCtrl()->IsBusy() && !ScriptDriver::WaitsForThePlayer(m_Stage);
            if (!finding && !passing && !queued) break;
            m_Stage.Update(kHeadlessFrameTime);
            FrameDriver::Tick();
            m_Game.OnUpdate();
            if (UI_MainUI_Wnd::Current() != main) break;
        }
        m_Stage.SetTimeScale(scale);
    }

    // The size the window is given back at the next start: the one it has when it is neither full
    // screen nor maximised.
    void NoteWindowSize() {
        SDL_Window* window = m_Display.window.get();
        if (!window || ScreenFill::On() ||
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
            return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) GameSettings::NoteWindowSize(w, h);
    }

    void NoteWindowPosition() {
        SDL_Window* window = m_Display.window.get();
        if (!window || ScreenFill::On() ||
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
            return;
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        GameSettings::NoteWindowPosition(x, y);
    }

    // The message window and the fading tip asked for on the command line, once after boot.
    void ShowPreviews() {
        if (m_PreviewShown) return;
        m_PreviewShown = true;
        if (m_Options.showMessage) UIWindowsView::ShowCommonWindow(*m_Options.showMessage);
        if (m_Options.showTip) UIWindowsView::ShowFadeTips(*m_Options.showTip);
        if (m_Options.galleryPage) {
            const int pages = GameGallery::Show(m_Stage.Root(), *m_Options.galleryPage);
            if (pages == 0) {
                m_Err << "emberwild: --gallery " << *m_Options.galleryPage << ": no such page\n";
                m_ExitCode = 1;
            } else {
                m_Out << "emberwild: gallery page " << *m_Options.galleryPage << " of " << pages << "\n";
            }
        }
    }

    // The taps a key makes are the key's, recorded as the key.
    void MuteRecorder(bool muted) {
        if (m_Recorder) m_Recorder->Mute(muted);
    }

    // A button of the main screen's journal column, pressed as a click on it would, when the
    // main screen shows with nothing over it that waits for the player.
    void PressMainScreenButton(const char* name) {
        UI_MainUI_Wnd* main = UI_MainUI_Wnd::Current();
        ui::Component* root = main ? main->RootComponent() : nullptr;
        if (!root || !root->Visible() || !root->Parent() || WindowWaiting(m_Stage)) return;
        ui::Object* button = root->FindByPath(std::string("RoleNode/") + name);
        if (button && button->Visible() && button->Touchable()) m_Driver.Tap(button);
    }

    // A window nobody can see is not drawn; the game still runs (an action under way ends).
    bool OutOfSight() const {
        if (m_Events.InBackground()) return true;
        if (!m_Display.window) return false;
        return (SDL_GetWindowFlags(m_Display.window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    }

    // Draws and presents the frame when its picture differs from the one on the screen (or the
    // window asks for it again); true when it drew. A software renderer draws into the window's
    // own pixels, which keep the last picture: it draws again only where something changed.
    bool Draw() {
        if (!m_Renderer) return false;
        if (!m_Scripted && OutOfSight()) return false;
        const ui::Renderer::Change change = m_Renderer->Look(m_Stage);
        if (m_Scripted || m_RedrawWindow || !m_Display.software || change.whole) {
            if (!m_Scripted && !m_RedrawWindow && !change.changed) return false;
            m_Renderer->Draw(m_Stage);
        } else {
            if (!change.changed) return false;
            m_Renderer->Draw(m_Stage, &change.region);
        }
        m_RedrawWindow = false;
        SDL_RenderPresent(m_Display.renderer.get());
        return true;
    }

    static bool IsInput(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                return true;
            default:
                return false;
        }
    }

    void HoldFrameRate(uint64_t frameStart) {
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const uint64_t spent = SDL_GetPerformanceCounter() - frameStart;
        // In the background the game slows down to spare the processor: fewer frames while
        // another window has the keyboard or nobody plays, fewer still while it is minimised.
        double rate = m_Display.framesPerSecond;
        if (m_Display.window) {
            const Uint32 flags = SDL_GetWindowFlags(m_Display.window.get());
            if (OutOfSight())
                rate = kHiddenFramesPerSecond;
            else if (!(flags & SDL_WINDOW_INPUT_FOCUS))
                rate = std::min(rate, kBackgroundFramesPerSecond);
        }
        // Nobody has touched the game for a while: the same, a held button excepted.
        const bool held = SDL_GetMouseState(nullptr, nullptr) != 0 || m_Events.FingerDown();
        // (An input handled after this frame began is newer than its start: not idle.)
        const bool idle = frameStart > m_LastInput && static_cast<double>(frameStart - m_LastInput) >
                                                          kIdleSeconds * static_cast<double>(frequency);
        if (!held && idle) rate = std::min(rate, kBackgroundFramesPerSecond);
        const auto budget = static_cast<uint64_t>(static_cast<double>(frequency) / rate);
        if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000 / frequency));
    }

    // The end of a headless or screenshot run: writes the screenshot, or says how far it ran.
    void EndScriptedRun(int frames) {
        if (m_Script) {
            if (m_Script->Failed()) m_Err << EscapeControlBytes(m_Script->Error()) << '\n';
            m_ExitCode = m_Script->Failed() ? 1 : 0;
            m_Out << "emberwild: " << EscapeControlBytes(m_Script->GetScript().file) << ": "
                  << m_Script->StepsDone() << " of " << m_Script->GetScript().steps.size()
                  << " steps passed (views: " << ShownViews() << ")\n";
            return;
        }
        if (!m_Options.screenshotFile) {
            m_Out << "emberwild: ran " << frames << " frames (views: " << ShownViews() << ")\n";
            return;
        }
        const std::string& file = *m_Options.screenshotFile;
        std::string error;
        if (!ui::Renderer::Screenshot(m_Stage, file, m_Width, m_Height, &error)) {
            m_Err << "emberwild: cannot write the screenshot " << file << ": " << error << '\n';
            m_ExitCode = 1;
            return;
        }
        m_Out << "emberwild: wrote " << file << " after " << frames << " frames (views: " << ShownViews()
              << ")\n";
    }

    const GameOptions& m_Options;
    Display& m_Display;
    std::ostream& m_Out;
    std::ostream& m_Err;
    // Declared in the order they are made; torn down in reverse, before the display closes.
    ui::Stage m_Stage;
    ui::TestDriver m_Driver;
    KeyboardPlay m_Keys{m_Stage};
    std::unique_ptr<ui::Renderer> m_Renderer;
    GameMain m_Game;
    std::vector<std::unique_ptr<ScriptedInput>> m_Inputs;
    std::unique_ptr<ScriptDriver> m_Script;
    std::unique_ptr<ReplayPlayer> m_Replay;
    std::unique_ptr<ReplayRecorder> m_Recorder;
    int m_Width = kFirstWidth;
    int m_Height = kFirstHeight;
    const bool m_Scripted;
    bool m_PreviewShown = false;
    bool m_Quit = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_Pads;
    AppEvents m_Events{m_Stage, EventHooks()};
    FramePacer m_Pacer;
    BackgroundHandshake m_Background;
    SDL_threadID m_GameThread = 0;
    bool m_InputThisFrame = false;
    // The window lost or may have lost what it showed (shown again, resized, uncovered).
    bool m_RedrawWindow = true;
    // When the player last touched, clicked, scrolled or typed (performance counter).
    uint64_t m_LastInput = SDL_GetPerformanceCounter();
    int m_ExitCode = 0;
};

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

bool WindowWaiting(ui::Stage& stage) {
    auto* root = stage.Root();
    for (int i = 0; i < root->NumChildren(); ++i)
        if (auto* w = dynamic_cast<ui::Window*>(root->GetChildAt(i));
            w && w->IsShowing() && (w->Modal() || w->CloseButton()))
            return true;
    return false;
}

bool PressEscape(ui::Stage& stage) {
    if (ui::Window* top = EscapeTarget(stage)) {
        top->RequestClose();
        return true;
    }
    auto* root = stage.Root();
    for (int i = 0; i < root->NumChildren(); ++i)
        if (auto* w = dynamic_cast<ui::Window*>(root->GetChildAt(i)); w && w->IsShowing() && w->Modal())
            return true;
    if (UI_MainUI_Wnd* main = UI_MainUI_Wnd::Current())
        if (UI_MainUI_OperateCtrl* operate = main->OperateCtrl()) return operate->OnEscape();
    return false;
}

// The language of the run: --lang, else the settings'. A --lang the assets do not have ends the
// run naming those they have; a setting that names one they lack (a language since taken out)
// falls back to English with a warning.
static bool ChooseLanguage(const GameOptions& options, std::ostream& err) {
    const std::string staticData =
        GameFunc::GetBundleResPath() + std::string(AssetBundleDir::BUNDLE_PATH_STATIC_DATA);
    const auto available = GameLanguage::Available(staticData);
    const std::string wanted = options.language ? *options.language : GameSettings::Current().language;
    if (std::find(available.begin(), available.end(), wanted) != available.end()) {
        GameLanguage::Set(wanted);
    } else if (options.language) {
        std::string names;
        for (const auto& code : available) names += (names.empty() ? "" : ", ") + code;
        err << "--lang " << wanted << ": the game has no such language; it speaks " << names << "\n";
        return false;
    } else {
        Log::Warning("settings: the language " + wanted + " is not among the game's; English is spoken");
        GameLanguage::Set(std::string(GameLanguage::kDefault));
    }
    ui::Fonts::SetCjkText(GameLanguage::UsesCjkText());
    return true;
}

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
    // The player's settings stay with the player's saves, also while an author looks at a new
    // game (whose saves go into a folder of their own).
    const std::string playerFolder = options.saveDir ? std::string() : GameFunc::GetWritableDir();
    if (!ApplyFolderOptions(options, err)) return 2;
    // A second game on the same saves would write over the first one's: it does not start.
    if (!GameFunc::GetWritableDir().empty()) {
        std::string why;
        if (SaveFolderLock::Take(GameFunc::GetWritableDir(), &why) == SaveFolderLock::Result::Busy) {
            const std::string message = "Another Emberwild is playing from the save folder " +
                                        GameFunc::GetWritableDir() +
                                        ".\nClose that one first, or give this one a folder of its own with "
                                        "--save-dir DIR.\n";
            err << "emberwild: " << message;
            if (!options.headless)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Emberwild", message.c_str(), nullptr);
            return 1;
        }
    }
    GameSettings::Load(options.saveDir ? GameFunc::GetWritableDir() : playerFolder);
    if (options.assists) GameSettings::SetAssistsForRun(*options.assists);
    if (!GameFunc::AppDirFound()) {
        const std::string message = GameFunc::AssetsNotFoundMessage("emberwild");
        err << message;
        // Started from a desktop menu, nobody reads the terminal: say it in a box as well.
        if (!options.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Emberwild", message.c_str(), nullptr);
        return 1;
    }
    if (!ChooseLanguage(options, err)) return 2;
    // The mods of the save folder and the command line, over the language's tables.
    GameMods::Discover(GameFunc::GetWritableDir(), options.mods, GameSettings::Current().modsOff);
    GameMods::SetWatching(options.watch);
    {
        const std::string res = GameFunc::GetBundleResPath();
        const std::string tables =
            GameLanguage::TablesFolder(res + std::string(AssetBundleDir::BUNDLE_PATH_STATIC_DATA));
        const std::string folder =
            GameMods::Build(tables, res + std::string(AssetBundleDir::BUNDLE_PATH_UI) + "package_game.ui");
        GameMain::SetTablesFolder(folder == tables ? std::string() : folder);
        DataRecordLogic::SetWorldMods(GameMods::LoadedNames());
        std::vector<UI_Mods_Window::Line> lines;
        for (const auto& e : GameMods::Entries()) {
            std::string first = e.errors.empty() ? std::string() : e.errors.front();
            if (first.rfind(e.dir + "/", 0) == 0) first = first.substr(e.dir.size() + 1);
            lines.push_back({e.name, e.title, e.loaded, first});
        }
        UI_Mods_Window::SetMods(std::move(lines));
        for (const auto& e : GameMods::Entries())
            if (e.loaded) out << "emberwild: the mod " << e.name << " (" << e.title << ") is in the world\n";
    }
    // A script that does not read fails before the game starts.
    std::optional<Script> script;
    if (options.scriptFile) {
        ParsedScript parsed = LoadScript(*options.scriptFile);
        if (!parsed.error.empty()) {
            err << EscapeControlBytes(parsed.error) << '\n';
            return 1;
        }
        script = std::move(parsed.script);
    }
    Display display;
    if (!OpenDisplay(options, display, err)) return 1;
    AssetFiles::SetReader(&ReadThroughSdl);
    struct DiskAgain {
        ~DiskAgain() { AssetFiles::SetReader(nullptr); }
    } diskAgain;
    // Only a player's own run makes sound: never a headless, scripted or screenshot run.
    const bool scripted = options.headless || options.screenshotFile || options.scriptFile;
    GameSound::AllowDevice(!scripted && !options.noSound && display.window);
    Speech::SetOn(options.speak.value_or(GameSettings::Current().speech));
    if (options.speakLog && !Speech::SetLogFile(*options.speakLog)) {
        err << "emberwild: --speak-log " << *options.speakLog << ": cannot write this file\n";
        return 1;
    }
    struct SpeechSession {
        ~SpeechSession() { Speech::Shutdown(); }
    } speech;
    return GameLoop(options, display, out, err, std::move(script)).Run();
}
