#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/Types.h"

class ScriptDriver;
namespace ui {
class Object;
class Stage;
class TestDriver;
}  // namespace ui

// One thing the simulated player's finger does, in the words of the game's script files
// (emberwild --script), so that every game the simulator plays can be replayed step by step.
struct SimStep {
    enum class Kind { Tap, Hold, Drag, Settle, Frames };
    Kind kind = Kind::Settle;
    std::string path;   // where the finger goes down
    std::string to;     // drag: where it is let go
    float seconds = 0;  // hold, drag: how long the finger stays still first
    int frames = 0;     // frames: how many

    static SimStep Tap(std::string path) { return {Kind::Tap, std::move(path), {}, 0, 0}; }
    static SimStep Drag(std::string from, std::string to, float seconds = 0) {
        return {Kind::Drag, std::move(from), std::move(to), seconds, 0};
    }
    static SimStep Hold(std::string path, float seconds) {
        return {Kind::Hold, std::move(path), {}, seconds};
    }
    static SimStep Settle() { return {}; }
    static SimStep Frames(int n) { return {Kind::Frames, {}, {}, 0, n}; }

    // The step as a line of a script file.
    std::string Line() const;
};

// Plays steps on the stage with the game's own script driver: each step is written as its
// script line, read back by the script parser and played by a script driver of its own, so what
// the simulator did is exactly what a replay of its trace does. The simulator calls Frame()
// once per frame after the game's update.
class StepPlayer {
public:
    StepPlayer(ui::Stage& stage, ui::TestDriver& driver);
    ~StepPlayer();

    void Begin(const SimStep& step);
    // This frame's part of the step; true when it is done (or failed: see Error).
    bool Frame();
    const std::string& Error() const { return m_Error; }

    // What a path names, as the script driver resolves it (a list item out of view is scrolled
    // to), or nothing with the reason in `error`.
    ui::Object* Resolve(std::string_view path, std::string* error = nullptr) const;
    // What keeps the game from being settled, or empty.
    std::string Busy() const;

    // The frame time of a replay: holds and drags count frames of it.
    static constexpr float kFrameTime = 1.0f / 60;

private:
    ui::Stage& m_Stage;
    ui::TestDriver& m_Driver;
    std::unique_ptr<ScriptDriver> m_Script;
    std::unique_ptr<ScriptDriver> m_Probe;
    std::string m_Error;
};
