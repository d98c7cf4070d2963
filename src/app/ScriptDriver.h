#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptParser.h"
#include "ui/Types.h"

namespace ui {
class Object;
class Stage;
class TestDriver;
}  // namespace ui

// Plays a script on the running game: the frame loop calls Frame() once per frame, after the
// game's own update, and the current step does that frame's work through the test driver (a
// press, a move, a release, a check). The first step that fails ends the run with
// "FILE:LINE: " and what was expected and found.
class ScriptDriver {
public:
    ScriptDriver(Script script, ui::Stage& stage, ui::TestDriver& driver);

    // Steps wait until this says the game has booted (the login screen); by default they run at once.
    void SetReady(std::function<bool()> ready) { m_Ready = std::move(ready); }
    // The size of `shot` pictures, in pixels.
    void SetShotSize(int w, int h) {
        m_ShotW = w;
        m_ShotH = h;
    }

    // dt: the real seconds of the frame (holds and drags count frames of it).
    void Frame(float dt);
    // The game ended before the script did: the step under way (or the next one) fails.
    void GameClosed();
    bool Finished() const { return m_Finished; }
    bool Failed() const { return !m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    size_t StepsDone() const { return m_Next; }
    const Script& GetScript() const { return m_Script; }

    // The topmost window is a page the player reads and answers (a find to take, a monster to
    // answer), not a full-screen one that runs by itself (time passing, new cards flying in).
    static bool WaitsForThePlayer(const ui::Stage& stage);

    // The longest `settle` waits, and the longest the game may take to boot.
    static constexpr float kSettleSeconds = 30;
    // Frames a drag takes to move from where it was pressed to where it is let go.
    static constexpr int kDragMoveFrames = 10;
    // Frames in a row the game must be quiet for `settle` to end.
    static constexpr int kQuietFrames = 3;

    // What a path names: the object, or why there is none. `absent` is set when the path is
    // well formed but names a window or view that is not on the screen, or a list item that the
    // list does not show (which `hidden` accepts).
    struct Found {
        ui::Object* object = nullptr;
        bool absent = false;
        std::string error;
    };
    Found Resolve(std::string_view path);
    // What keeps `settle` waiting, or empty: a window opening or closing (its tweens and
    // transitions), a step routine, the main screen's operation queue, the game taking no touches.
    std::string Busy() const;
    bool WaitsForThePlayer() const;

    // ---- What the steps' rows (ScriptSteps.cpp) play with -----------------------------------

    // The progress of the step under way, cleared when the next one starts: its phase, frames
    // counted in it, quiet frames (settle), and where a drag goes from and to.
    struct Progress {
        int phase = 0;
        int frames = 0;
        int quiet = 0;
        ui::Vec2 from, to;
    };
    Progress& Current() { return m_Progress; }
    ui::Stage& GetStage() { return m_Stage; }
    ui::TestDriver& Finger() { return m_Driver; }
    int ShotWidth() const { return m_ShotW; }
    int ShotHeight() const { return m_ShotH; }

    // The step fails with "FILE:LINE: step: message"; returns true (the step is over).
    bool Fail(const ScriptStep& step, const std::string& message);
    // The object a finger can go down on: found, shown and not covered; else the step fails.
    ui::Object* Touchable(const ScriptStep& step, const std::string& path);
    // A game is running; else the step fails.
    bool NeedGame(const ScriptStep& step);
    // Frames of the current frame time that make up `seconds`.
    int FramesFor(float seconds) const;

    // The text at an object: its own, or what the shown texts inside it say, joined by " | ".
    static std::string ShownText(const ui::Object* o);
    // Why an object is not on the screen: the outermost of it and its parents that is switched off.
    static std::string HiddenBecause(const ui::Object* o);
    // Names for an error message, cut after a dozen.
    static std::string JoinNames(const std::vector<std::string>& names);

private:
    Script m_Script;
    ui::Stage& m_Stage;
    ui::TestDriver& m_Driver;
    std::function<bool()> m_Ready;
    int m_ShotW = 1472;
    int m_ShotH = 828;
    float m_Dt = 1.0f / 60;

    size_t m_Next = 0;
    bool m_Booted = false;
    bool m_Finished = false;
    std::string m_Error;
    int m_BootFrames = 0;
    Progress m_Progress;
};
