#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/Types.h"

namespace ui {

class Object;
class Stage;

// Drives the stage the way a player does: through the same touch events, frame by frame. Used by
// the tests and by the simulator.
class TestDriver {
public:
    explicit TestDriver(Stage& stage) : m_Stage(stage) {}

    // An object by its path of child names from the stage root ("GameUI/scene/list"); a window
    // is looked through to its content pane.
    Object* Find(std::string_view path) const;
    Vec2 CenterOf(const Object* o) const;
    // Whether a touch at the object's centre would land on it (or on something inside it).
    bool IsHittable(const Object* o) const;

    // Press and release at the object's centre; false when it is not found (the tap still happens
    // wherever the object is).
    bool Tap(std::string_view path);
    void Tap(const Object* o);
    void TapAt(Vec2 stagePos);
    void Press(const Object* o);
    void PressAt(Vec2 stagePos);
    void MoveTo(Vec2 stagePos);
    void Release();
    void ReleaseAt(Vec2 stagePos);
    // Press, keep the finger still for `seconds` of frames, and release.
    void Hold(const Object* o, float seconds);
    // Press on `from`, move to `to` in even steps over `frames` frames, release there.
    void Drag(const Object* from, const Object* to, int frames = 10);
    void DragBetween(Vec2 from, Vec2 to, int frames = 10);

    // Frames: the stage's clock, then the frame hook (the game's own update).
    void Advance(int frames = 1);
    void AdvanceSeconds(float seconds);
    void SetFrameTime(float dt) { m_Dt = dt; }
    float FrameTime() const { return m_Dt; }
    void SetFrameHook(std::function<void(float)> hook) { m_Hook = std::move(hook); }
    void SetTouchId(int id, bool isTouch) {
        m_TouchId = id;
        m_IsTouch = isTouch;
    }

    bool Screenshot(const std::string& path, int w = 1104, int h = 621, std::string* error = nullptr);

private:
    Stage& m_Stage;
    std::function<void(float)> m_Hook;
    float m_Dt = 1.0f / 60;
    int m_TouchId = 1;
    bool m_IsTouch = true;
    Vec2 m_Pos;
};

}  // namespace ui
