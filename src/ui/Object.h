#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Types.h"

namespace ui {

class Object;
class Component;
class Controller;
class Package;
class Tweener;

enum class EventType {
    TouchBegin,
    TouchMove,
    TouchEnd,
    Click,
    RollOver,
    RollOut,
    ClickLink,  // rich text: data is the link's data
    ClickItem,  // list: item is the clicked item object
    Changed,    // controller page, button selection, progress value set by the user
    Scroll,     // scroll pane position moved
    Count
};

// What the pointer did. Positions are in stage (design) coordinates.
struct InputEvent {
    int touchId = 0;
    Vec2 position;
    bool isTouch = false;  // a finger rather than the mouse
    int button = 0;
    float wheel = 0;
};

class EventContext {
public:
    EventType Type() const { return m_Type; }
    Object* Sender() const { return m_Sender; }        // whose listener runs now
    Object* Initiator() const { return m_Initiator; }  // where the event started
    const InputEvent& Input() const { return m_Input; }
    // Parents do not hear this event.
    void StopPropagation() { m_Stopped = true; }
    bool IsPropagationStopped() const { return m_Stopped; }
    // During touch begin: the sender hears the moves and the end of this touch wherever the
    // finger goes.
    void CaptureTouch() { m_CaptureRequested = true; }
    // A capture that only tracks the press (a button's pressed look): it does not claim the
    // touch, so a list under the button may still be dragged.
    void TrackTouch() { m_TrackRequested = true; }
    // Objects that captured or track this touch so far (during touch begin).
    const std::vector<Object*>& Capturers() const { return m_Capturers; }
    // Whether an object other than `except` claimed the touch with CaptureTouch.
    bool ClaimedByOther(const Object* except) const;

    std::string data;        // link data of ClickLink
    Object* item = nullptr;  // item object of ClickItem

private:
    friend class Object;
    friend class Stage;
    friend class List;
    EventType m_Type = EventType::Click;
    Object* m_Sender = nullptr;
    Object* m_Initiator = nullptr;
    InputEvent m_Input;
    bool m_Stopped = false;
    bool m_CaptureRequested = false;
    bool m_TrackRequested = false;
    std::vector<Object*> m_Capturers;
    std::vector<Object*> m_Claimers;
    std::vector<Object*> m_Reached;  // who heard a bubbling event before it stopped
};

using Listener = std::function<void(EventContext&)>;
using ListenerId = uint64_t;

enum class ObjectKind {
    Object,
    Graph,
    Image,
    Loader,
    Text,
    RichText,
    Group,
    Component,
    Button,
    ProgressBar,
    List,
    Window
};

// What a page controller changes on one object, per page index.
struct GearLook {
    float alpha = 1;
    bool grayed = false;
    bool touchable = true;
};

struct GearSet {
    Controller* controller = nullptr;
    std::optional<std::vector<int>> displayPages;  // visible only on these pages
    std::map<int, Vec2> xy;
    std::map<int, Vec2> size;
    std::map<int, GearLook> look;
    std::map<int, std::string> text;
    std::map<int, std::string> icon;
    std::map<int, Color> color;
    float tweenTime = 0;  // seconds for xy, size and look changes; 0 jumps
    // What the pages without an entry show: the object as the layout placed it.
    Vec2 defaultXY, defaultSize;
    GearLook defaultLook;
    std::string defaultText, defaultIcon;
    std::optional<Color> defaultColor;
};

// Base of everything on the stage: a rectangle with a transform, children, events and the
// gears of page controllers. Objects are shared; a child is owned by its parent.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual ObjectKind Kind() const { return ObjectKind::Object; }
    uint32_t Id() const { return m_Id; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Geometry, in the parent's coordinates. The pivot (0..1 of the size) is the point that
    // scaling keeps in place; the position is that of the unscaled top-left corner.
    float X() const { return m_X; }
    float Y() const { return m_Y; }
    Vec2 Position() const { return {m_X, m_Y}; }
    void SetPosition(float x, float y);
    void SetPosition(Vec2 p) { SetPosition(p.x, p.y); }
    void SetX(float x) { SetPosition(x, m_Y); }
    void SetY(float y) { SetPosition(m_X, y); }
    float Width() const { return m_W; }
    float Height() const { return m_H; }
    Vec2 Size() const { return {m_W, m_H}; }
    void SetSize(float w, float h);
    void SetSize(Vec2 s) { SetSize(s.x, s.y); }
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(float px, float py) { m_Pivot = {px, py}; }
    Vec2 Scale() const { return m_Scale; }
    void SetScale(float sx, float sy) { m_Scale = {sx, sy}; }
    void SetScale(Vec2 s) { m_Scale = s; }
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = std::clamp(a, 0.0f, 1.0f); }

    // Visible is the object's own switch; a page controller can hide it as well.
    bool Visible() const { return m_Visible; }
    void SetVisible(bool v) { m_Visible = v; }
    bool IsShown() const { return m_Visible && !m_GearHidden; }  // own switch and controllers
    bool OnStage() const;  // shown, with every parent, up to the stage root
    bool Touchable() const { return m_Touchable; }
    void SetTouchable(bool t) { m_Touchable = t; }
    virtual bool Grayed() const { return m_Grayed; }
    virtual void SetGrayed(bool g) { m_Grayed = g; }
    // A container clips its children to its rectangle.
    bool Clipping() const { return m_Clip; }
    void SetClipping(bool c) { m_Clip = c; }
    // An opaque object takes touches on its whole rectangle, not only on its children.
    bool Opaque() const { return m_Opaque; }
    void SetOpaque(bool o) { m_Opaque = o; }

    // Text and icon, the way a text field, a button or a loader understands them.
    virtual std::string Text() const { return {}; }
    virtual void SetText(std::string_view) {}
    virtual std::string Icon() const { return {}; }
    virtual void SetIcon(std::string_view) {}
    virtual void SetColor(Color) {}

    // What a screen reader calls the object when its texts do not say it (a bar showing only its
    // number, a button showing only a picture).
    const std::string& SpokenName() const { return m_SpokenName; }
    void SetSpokenName(std::string name) { m_SpokenName = std::move(name); }

    // Anything the game wants to keep with the object.
    std::any& Data() { return m_Data; }
    void SetData(std::any d) { m_Data = std::move(d); }

    // Tree.
    Object* Parent() const { return m_Parent; }
    int NumChildren() const { return static_cast<int>(m_Children.size()); }
    Object* GetChildAt(int index) const;
    std::shared_ptr<Object> ChildPtr(int index) const;
    int GetChildIndex(const Object* child) const;
    // The first child of that name; groups are looked through, other components are not.
    Object* GetChild(std::string_view name) const;
    template <typename T>
    T* GetChild(std::string_view name) const {
        return dynamic_cast<T*>(GetChild(name));
    }
    // Names separated by '/' or '.', each looked up with GetChild in the one before.
    Object* FindByPath(std::string_view path) const;
    Object* AddChild(std::shared_ptr<Object> child);
    Object* AddChildAt(std::shared_ptr<Object> child, int index);
    // The child leaves the tree; the returned pointer keeps it alive for reuse.
    std::shared_ptr<Object> RemoveChild(Object* child);
    std::shared_ptr<Object> RemoveChildAt(int index);
    void RemoveChildren();
    void RemoveFromParent();
    void SetChildIndex(Object* child, int index);
    const std::vector<std::shared_ptr<Object>>& Children() const { return m_Children; }
    bool IsAncestorOf(const Object* other) const;
    // Objects live in shared pointers (ui::Make); nothing for one that does not.
    std::shared_ptr<Object> Self() { return weak_from_this().lock(); }

    // Coordinates.
    Vec2 LocalToParent(Vec2 p) const;
    Vec2 ParentToLocal(Vec2 p) const;
    Vec2 LocalToGlobal(Vec2 p) const;
    Vec2 GlobalToLocal(Vec2 p) const;
    Rect GlobalRect() const;  // the object's rectangle on the stage
    // The size of the stage (a view's root filling the screen).
    void MakeFullScreen();
    // A stage point in the coordinates this object's children are placed in (a scrolled list's
    // content, past its margin).
    Vec2 GlobalToContent(Vec2 p) const { return GlobalToLocal(p) - ChildOrigin(); }
    // Where the children's origin lies in this object's own coordinates (scrolling moves it).
    virtual Vec2 ChildOrigin() const { return {0, 0}; }
    // The topmost object at p (local coordinates) that takes touches, or nothing.
    virtual Object* HitTest(Vec2 local);

    // Events.
    ListenerId On(EventType type, Listener f);
    void Off(ListenerId id);
    void OffAll(EventType type);
    bool HasListeners(EventType type) const;
    // Listeners of this object only.
    void Dispatch(EventContext& ctx, EventType type);
    // This object, then each parent, until a listener stops it.
    void Bubble(EventContext& ctx, EventType type);
    ListenerId OnClick(Listener f) { return On(EventType::Click, std::move(f)); }
    ListenerId OnTouchBegin(Listener f) { return On(EventType::TouchBegin, std::move(f)); }
    ListenerId OnTouchMove(Listener f) { return On(EventType::TouchMove, std::move(f)); }
    ListenerId OnTouchEnd(Listener f) { return On(EventType::TouchEnd, std::move(f)); }
    ListenerId OnRollOver(Listener f) { return On(EventType::RollOver, std::move(f)); }
    ListenerId OnRollOut(Listener f) { return On(EventType::RollOut, std::move(f)); }

    template <typename T>
    T* As() {
        return dynamic_cast<T*>(this);
    }

    // Tweens of the stage bound to this object (they end when it is disposed).
    Tweener& TweenMove(Vec2 to, float duration);
    Tweener& TweenScale(Vec2 to, float duration);
    Tweener& TweenFade(float to, float duration);
    Tweener& TweenResize(Vec2 to, float duration);
    void KillTweens(bool complete = false);

    // Controllers.
    GearSet& GearFor(Controller* c);
    const std::vector<GearSet>& Gears() const { return m_Gears; }
    virtual void ApplyController(Controller* c);

    // The object leaves its parent and is of no further use.
    virtual void Dispose();
    bool IsDisposed() const { return m_Disposed; }

    // The package the object was made from (for items looked up by plain name).
    // Kept by name, so an object outliving its package finds nothing instead of freed memory.
    Package* OwnerPackage() const;
    void SetOwnerPackage(const Package* p);
    const std::string& OwnerPackageName() const { return m_PackageName; }
    // The package item it was made from, as a list pool knows it.
    const std::string& ResourceUrl() const { return m_ResourceUrl; }
    void SetResourceUrl(std::string u) { m_ResourceUrl = std::move(u); }

    // Runs after the size changed (lists lay out again, text wraps again, children that follow
    // the size move or stretch).
    virtual void OnSizeChanged() {}

    // How the object follows its parent's size: stretch with its width or height, or keep its
    // distance to the right or bottom edge.
    enum Relation : uint8_t {
        kFollowWidth = 1,
        kFollowHeight = 2,
        kKeepRight = 4,
        kKeepBottom = 8,
        kCenterX = 16,
        kCenterY = 32
    };
    uint8_t Relations() const { return m_Relations; }
    void SetRelations(uint8_t r) { m_Relations = r; }

protected:
    virtual void OnChildrenChanged() {}
    void RefreshGearHidden();

    uint32_t m_Id;
    std::string m_Name;
    std::string m_SpokenName;
    float m_X = 0, m_Y = 0, m_W = 0, m_H = 0;
    Vec2 m_Pivot{0, 0};
    Vec2 m_Scale{1, 1};
    float m_Alpha = 1;
    bool m_Visible = true;
    bool m_GearHidden = false;
    bool m_Touchable = true;
    bool m_Grayed = false;
    bool m_Clip = false;
    bool m_Opaque = true;
    bool m_Disposed = false;
    std::any m_Data;
    Object* m_Parent = nullptr;
    std::vector<std::shared_ptr<Object>> m_Children;
    std::vector<GearSet> m_Gears;
    std::string m_PackageName;
    std::string m_ResourceUrl;
    uint8_t m_Relations = 0;
    Vec2 m_RelatedSize{-1, -1};  // the size the children's relations were last applied for

private:
    struct Slot {
        ListenerId id;
        EventType type;
        Listener f;
    };
    std::vector<Slot> m_Listeners;
};

// A group holds objects together: they show, hide, move and fade with it. Name lookups look
// through groups, so a group's members are found from the component that holds the group.
class Group : public Object {
public:
    Group() { m_Opaque = false; }
    ObjectKind Kind() const override { return ObjectKind::Group; }
};

template <typename T, typename... Args>
std::shared_ptr<T> Make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace ui
