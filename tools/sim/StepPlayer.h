#pragma once

#include <string>
#include <string_view>

#include "ui/Types.h"

namespace ui {
class List;
class Object;
class Stage;
class TestDriver;
}  // namespace ui

// One thing the simulated player's finger does, in the words of the game's script files
// (emberwild --script), so that every game the simulator plays can be replayed step by step.
struct SimStep {
    enum class Kind { Tap, Hold, Drag, Settle };
    Kind kind = Kind::Settle;
    std::string path;   // where the finger goes down
    std::string to;     // drag: where it is let go
    float seconds = 0;  // hold, drag: how long the finger stays still first

    static SimStep Tap(std::string path) { return {Kind::Tap, std::move(path), {}, 0}; }
    static SimStep Drag(std::string from, std::string to, float seconds = 0) {
        return {Kind::Drag, std::move(from), std::move(to), seconds};
    }
    static SimStep Hold(std::string path, float seconds) {
        return {Kind::Hold, std::move(path), {}, seconds};
    }
    static SimStep Settle() { return {}; }

    // The step as a line of a script file.
    std::string Line() const;
};

// Plays steps on the stage the way the script driver does, frame by frame through the test
// driver: the same paths, the same presses, moves and releases in the same frames, and the same
// notion of a settled game. The simulator calls Frame() once per frame after the game's update.
class StepPlayer {
public:
    StepPlayer(ui::Stage& stage, ui::TestDriver& driver) : m_Stage(stage), m_Driver(driver) {}

    void Begin(const SimStep& step);
    // This frame's part of the step; true when it is done (or failed: see Error).
    bool Frame();
    const std::string& Error() const { return m_Error; }

    // What a path names, or nothing with the reason in `error`.
    ui::Object* Resolve(std::string_view path, std::string* error = nullptr) const;
    // The object a finger can go down on: found, on the screen and not covered.
    ui::Object* Touchable(std::string_view path, std::string* error) const;
    // What keeps the game from being settled, or empty.
    std::string Busy() const;

    // The frames a hold or drag counts for its seconds, at the script driver's frame time.
    static constexpr float kFrameTime = 1.0f / 60;
    static constexpr int kDragMoveFrames = 10;
    static constexpr int kQuietFrames = 3;
    // The longest a settle waits, in frames (30 s of the script driver's frames).
    static constexpr int kSettleFrames = 1800;

private:
    bool Fail(std::string message);
    static int FramesFor(float seconds);

    ui::Stage& m_Stage;
    ui::TestDriver& m_Driver;
    SimStep m_Step;
    std::string m_Error;
    int m_Phase = 0;
    int m_Frames = 0;
    int m_Quiet = 0;
    ui::Vec2 m_From, m_To;
};
