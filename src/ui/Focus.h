#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Types.h"

namespace ui {

class Graph;
class Object;
class Stage;

enum class FocusMove { Left, Right, Up, Down };

// The keyboard's (and a controller's) pointer: one object of the stage at a time, the one Enter
// presses. What can take the focus is what a finger can press where it is seen: an object that
// listens for clicks or touches, whose centre a touch would reach, within the top window that
// waits for the player (or the whole stage when none does). The arrows go to the nearest such
// object in their direction; Tab goes to the first of the next area.
class Focus {
public:
    explicit Focus(Stage& stage);
    ~Focus();
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;

    // Where the focus may go: the object whose children are searched (none: the stage root).
    void SetScopeFinder(std::function<Object*()> f) { m_Scope = std::move(f); }
    // The areas Tab cycles on the stage itself, in order (the rows of a screen); each call names
    // their roots as they are now.
    void SetAreaFinder(std::function<std::vector<Object*>()> f) { m_Areas = std::move(f); }
    // Extra objects that take the focus though they take no click (a row a card is carried to).
    void SetExtraFinder(std::function<std::vector<Object*>()> f) { m_Extra = std::move(f); }

    Object* Current() const;
    // The focus on o (none clears it); false when o cannot take it.
    bool Set(Object* o);
    // Keeps the focus on something that can take it: when the focused object went away (its
    // window closed, its row refilled), the nearest one to where it was.
    void Refresh();
    bool Move(FocusMove dir);
    // The next area (back: the one before); inside a window, the next object in reading order.
    bool NextArea(bool back);

    // Everything that can take the focus now, in reading order (top to bottom, left to right).
    std::vector<Object*> Candidates() const;
    Object* Scope() const;

    // The ring drawn around the focused object, just outside its edge so it covers nothing of it.
    void ShowRing(bool show);
    bool RingShown() const { return m_RingShown; }
    Object* Ring() const;
    // Places the ring on the focused object; call once per frame after the stage's update.
    void Update();
    // Called with the newly focused object each time the focus changes.
    void SetChangedHook(std::function<void(Object*)> f) { m_Changed = std::move(f); }

    static constexpr float kRingGap = 6;
    static constexpr float kRingWidth = 6;

private:
    bool CanTake(const Object* o, const Object* scope) const;
    void Collect(Object* o, const Object* scope, std::vector<Object*>& out) const;
    int AreaOf(const Object* o, const std::vector<Object*>& areas) const;
    Object* ScrollAlong(Object* current, FocusMove dir);
    void Changed();

    Stage& m_Stage;
    std::weak_ptr<Object> m_Current;
    Rect m_LastRect;
    bool m_HasLast = false;
    std::shared_ptr<Graph> m_Ring;
    bool m_RingShown = false;
    std::function<Object*()> m_Scope;
    std::function<std::vector<Object*>()> m_Areas;
    std::function<std::vector<Object*>()> m_Extra;
    std::function<void(Object*)> m_Changed;
};

}  // namespace ui
