/*
 * Finds objects by path and plays presses, moves and releases on the stage at their centres, so
 * hit testing, capture and clicks work as for a real pointer. Time moves only through the Advance
 * methods, which drags and holds call between touches. The last position is kept so that a release
 * needs no coordinates.
 */
#include "ui/TestDriver.h"

#include <cmath>

#include "common/Log.h"
#include "ui/List.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/Window.h"

namespace ui {

Object* TestDriver::Find(std::string_view path) const {
    Object* cur = m_Stage.Root();
    while (!path.empty() && cur) {
        size_t sep = path.find('/');
        std::string_view part = path.substr(0, sep);
        path = sep == std::string_view::npos ? std::string_view{} : path.substr(sep + 1);
        // Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives the root.
        if (part.empty()) continue;
        Object* next = cur->GetChild(part);
        if (!next)
            if (auto* w = dynamic_cast<Window*>(cur); w && w->ContentPane())
                next = w->ContentPane()->GetChild(part);
        // A top-level window can also be named by its content pane, and the pane is then the
        // result. If several match, the last child wins.
        if (!next && cur == m_Stage.Root())
            for (const auto& c : cur->Children())
                if (auto* w = dynamic_cast<Window*>(c.get());
                    w && w->ContentPane() && w->ContentPane()->Name() == part)
                    next = w->ContentPane();
        cur = next;
    }
    return cur;
}

Vec2 TestDriver::CenterOf(const Object* o) const {
    // A list places its items when it is drawn or asked; a headless run draws nothing, so the
    // lists on the way are laid out first, as a player's frame would have done.
    for (const Object* up = o; up; up = up->Parent())
        if (auto* list = dynamic_cast<const List*>(up)) const_cast<List*>(list)->EnsureLayout();
    return o->LocalToGlobal({o->Width() / 2, o->Height() / 2});
}

bool TestDriver::IsHittable(const Object* o) const {
    // False also when something else covers the centre, as a player's touch would land on that
    // instead.
    Object* hit = m_Stage.ObjectUnder(CenterOf(o));
    return hit && (hit == o || o->IsAncestorOf(hit));
}

bool TestDriver::Tap(std::string_view path) {
    Object* o = Find(path);
    if (!o) {
        Log::Error("test driver: no object at " + std::string(path));
        return false;
    }
    Tap(o);
    return true;
}

void TestDriver::Tap(const Object* o) {
    TapAt(CenterOf(o));
}

void TestDriver::TapAt(Vec2 p) {
    // No frame passes between press and release, so a tap takes no stage time.
    PressAt(p);
    ReleaseAt(p);
}

void TestDriver::Press(const Object* o) {
    PressAt(CenterOf(o));
}

void TestDriver::PressAt(Vec2 p) {
    m_Pos = p;
    m_Stage.TouchBegin(p, m_TouchId, m_IsTouch);
}

void TestDriver::MoveTo(Vec2 p) {
    m_Pos = p;
    m_Stage.TouchMove(p, m_TouchId, m_IsTouch);
}

void TestDriver::Release() {
    // Ends the touch where the last press or move left it.
    ReleaseAt(m_Pos);
}

void TestDriver::ReleaseAt(Vec2 p) {
    m_Pos = p;
    m_Stage.TouchEnd(p, m_TouchId, m_IsTouch);
}

void TestDriver::Hold(const Object* o, float seconds) {
    Press(o);
    AdvanceSeconds(seconds);
    Release();
}

void TestDriver::Drag(const Object* from, const Object* to, int frames) {
    DragBetween(CenterOf(from), CenterOf(to), frames);
}

void TestDriver::DragBetween(Vec2 from, Vec2 to, int frames) {
    frames = std::max(frames, 1);
    PressAt(from);
    // The press gets a frame of its own before the first move. Four frames from x = 0 to 100 move
    // to 25, 50, 75 and 100, and the clock advances five times.
    Advance();
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(from + (to - from) * t);
        Advance();
    }
    ReleaseAt(to);
}

void TestDriver::Advance(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_Stage.Update(m_Dt);
        // The hook gets the time after the stage's time scale, not m_Dt.
        if (m_Hook) m_Hook(m_Stage.FrameTime());
    }
}

void TestDriver::AdvanceSeconds(float seconds) {
    if (m_Dt <= 0) return;
    // Rounds up to whole frames. The small subtraction absorbs float error: a quotient of 30.00001
    // gives 30 frames, not 31.
    int frames = static_cast<int>(std::ceil(seconds / m_Dt - 1e-4f));
    Advance(std::max(frames, 0));
}

bool TestDriver::Screenshot(const std::string& path, int w, int h, std::string* error) {
    return Renderer::Screenshot(m_Stage, path, w, h, error);
}

}  // namespace ui
