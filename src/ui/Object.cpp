/*
 * Keeps a tree of rectangles and passes layout changes, pointer events and controller pages
 * through it. Parents own their children through shared pointers, while the link back to the
 * parent is a plain pointer that each removal path clears. Size changes run down the tree through
 * SetSize, events run up it through Bubble, which hands every object on the path to Dispatch, and
 * coordinates convert one parent at a time. Page changes arrive in ApplyController and go out
 * through the ordinary setters or tweens. After Dispose an object no longer dispatches events.
 */
#include "ui/Object.h"

#include <algorithm>

#include "ui/Controller.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/Tween.h"

namespace ui {

namespace {
uint32_t g_NextId = 1;
// One counter serves the listeners of every object, so an id passed to Off on a different object
// matches nothing there.
ListenerId g_NextListener = 1;
}  // namespace

Object::Object() : m_Id(g_NextId++) {}

bool EventContext::ClaimedByOther(const Object* except) const {
    for (const Object* o : m_Claimers)
        if (o != except) return true;
    return false;
}

Object::~Object() {
    // A child may outlive its parent when someone else shares it, and would otherwise keep a
    // pointer to freed memory.
    for (auto& c : m_Children) c->m_Parent = nullptr;
}

Package* Object::OwnerPackage() const {
    return m_PackageName.empty() ? nullptr : Packages::GetByName(m_PackageName);
}

void Object::SetOwnerPackage(const Package* p) {
    m_PackageName = p ? p->Name() : std::string();
}

void Object::SetPosition(float x, float y) {
    m_X = x;
    m_Y = y;
}

void Object::SetSize(float w, float h) {
    w = std::max(w, 0.0f);
    h = std::max(h, 0.0f);
    if (w == m_W && h == m_H) return;
    m_W = w;
    m_H = h;
    // The first effective size only records the base for relations, because m_RelatedSize starts
    // at -1. Later changes pass on the difference: when the width goes from 100 to 140, a
    // kFollowWidth child grows by 40, a kKeepRight child moves by 40 and a kCenterX child moves by
    // 20.
    if (m_RelatedSize.x >= 0) {
        Vec2 d{m_W - m_RelatedSize.x, m_H - m_RelatedSize.y};
        for (auto& c : m_Children) {
            uint8_t r = c->m_Relations;
            if (!r) continue;
            float cw = c->m_W + ((r & kFollowWidth) ? d.x : 0);
            float ch = c->m_H + ((r & kFollowHeight) ? d.y : 0);
            // Keeping the right edge wins over centering when both flags are set; the vertical
            // line below follows the same order.
            float cx = c->m_X + ((r & kKeepRight) ? d.x : (r & kCenterX) ? d.x / 2 : 0);
            float cy = c->m_Y + ((r & kKeepBottom) ? d.y : (r & kCenterY) ? d.y / 2 : 0);
            c->SetPosition(cx, cy);
            if (r & (kFollowWidth | kFollowHeight)) c->SetSize(cw, ch);
        }
    }
    m_RelatedSize = {m_W, m_H};
    OnSizeChanged();
}

// Walks up to the object without a parent and accepts it only if it is a component named
// __stage_root, so a detached tree counts as off stage even when everything in it is visible.
bool Object::OnStage() const {
    const Object* o = this;
    while (o) {
        if (!o->IsShown()) return false;
        if (!o->m_Parent) return o->Kind() == ObjectKind::Component && o->m_Name == "__stage_root";
        o = o->m_Parent;
    }
    return false;
}

Object* Object::GetChildAt(int index) const {
    if (index < 0 || index >= NumChildren()) return nullptr;
    return m_Children[index].get();
}

std::shared_ptr<Object> Object::ChildPtr(int index) const {
    if (index < 0 || index >= NumChildren()) return nullptr;
    return m_Children[index];
}

int Object::GetChildIndex(const Object* child) const {
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (m_Children[i].get() == child) return static_cast<int>(i);
    return -1;
}

Object* Object::GetChild(std::string_view name) const {
    for (const auto& c : m_Children)
        if (c->m_Name == name) return c.get();
    // Groups are searched in a second pass, so a direct child wins over a group member of the same
    // name, even if the group comes earlier.
    for (const auto& c : m_Children)
        if (c->Kind() == ObjectKind::Group)
            if (Object* found = c->GetChild(name)) return found;
    return nullptr;
}

Object* Object::FindByPath(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t sep = path.find_first_of("/.");
        std::string_view part = path.substr(0, sep);
        path = sep == std::string_view::npos ? std::string_view{} : path.substr(sep + 1);
        // Empty parts are skipped, so "a//b" finds the same object as "a/b", and an empty path
        // returns this object itself.
        if (part.empty()) continue;
        cur = cur->GetChild(part);
        if (!cur) return nullptr;
    }
    return const_cast<Object*>(cur);
}

Object* Object::AddChild(std::shared_ptr<Object> child) {
    return AddChildAt(std::move(child), NumChildren());
}

Object* Object::AddChildAt(std::shared_ptr<Object> child, int index) {
    // Refusing itself and its own ancestors keeps the tree free of cycles, which the parent walks
    // here need in order to end.
    if (!child || child.get() == this || child->IsAncestorOf(this)) return nullptr;
    if (child->m_Parent == this) {
        SetChildIndex(child.get(), index);
        return child.get();
    }
    if (child->m_Parent) child->m_Parent->RemoveChild(child.get());
    // Clamped after the child has left its old parent, since that call runs OnChildrenChanged
    // there.
    index = std::clamp(index, 0, NumChildren());
    child->m_Parent = this;
    Object* raw = child.get();
    m_Children.insert(m_Children.begin() + index, std::move(child));
    OnChildrenChanged();
    return raw;
}

std::shared_ptr<Object> Object::RemoveChild(Object* child) {
    return RemoveChildAt(GetChildIndex(child));
}

std::shared_ptr<Object> Object::RemoveChildAt(int index) {
    if (index < 0 || index >= NumChildren()) return nullptr;
    // This copy keeps the child alive once the vector drops its own reference.
    auto c = m_Children[index];
    m_Children.erase(m_Children.begin() + index);
    c->m_Parent = nullptr;
    OnChildrenChanged();
    return c;
}

void Object::RemoveChildren() {
    auto old = std::move(m_Children);
    m_Children.clear();
    for (auto& c : old) c->m_Parent = nullptr;
    OnChildrenChanged();
}

void Object::RemoveFromParent() {
    if (m_Parent) m_Parent->RemoveChild(this);
}

void Object::SetChildIndex(Object* child, int index) {
    int cur = GetChildIndex(child);
    if (cur < 0) return;
    // The index is the final place, counted after the child is taken out: moving A to 2 in A, B, C
    // gives B, C, A. AddChild on an existing child passes 3 here, which clamps to 2 and brings it
    // to the end.
    index = std::clamp(index, 0, NumChildren() - 1);
    if (cur == index) return;
    auto c = m_Children[cur];
    m_Children.erase(m_Children.begin() + cur);
    m_Children.insert(m_Children.begin() + index, std::move(c));
    OnChildrenChanged();
}

bool Object::IsAncestorOf(const Object* other) const {
    for (const Object* o = other ? other->m_Parent : nullptr; o; o = o->m_Parent)
        if (o == this) return true;
    return false;
}

Vec2 Object::LocalToParent(Vec2 p) const {
    float px = m_Pivot.x * m_W;
    float py = m_Pivot.y * m_H;
    // Scales around the pivot. With x 10, width 100, pivot 0.5 and scale 2, local 0 maps to 10 +
    // 50 - 100 = -40; ParentToLocal undoes these steps in reverse.
    Vec2 q{m_X + px + (p.x - px) * m_Scale.x, m_Y + py + (p.y - py) * m_Scale.y};
    if (m_Parent) q = q + m_Parent->ChildOrigin();
    return q;
}

Vec2 Object::ParentToLocal(Vec2 q) const {
    if (m_Parent) q = q - m_Parent->ChildOrigin();
    float px = m_Pivot.x * m_W;
    float py = m_Pivot.y * m_H;
    // A zero scale has no inverse, so a tiny one stands in to avoid dividing by zero.
    float sx = m_Scale.x == 0 ? 1e-6f : m_Scale.x;
    float sy = m_Scale.y == 0 ? 1e-6f : m_Scale.y;
    return {(q.x - m_X - px) / sx + px, (q.y - m_Y - py) / sy + py};
}

Vec2 Object::LocalToGlobal(Vec2 p) const {
    for (const Object* o = this; o; o = o->m_Parent) p = o->LocalToParent(p);
    return p;
}

Vec2 Object::GlobalToLocal(Vec2 p) const {
    // The inverse has to start at the root and work inwards, but parents can only be walked
    // upwards, so the path is collected first.
    std::vector<const Object*> chain;
    for (const Object* o = this; o; o = o->m_Parent) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->ParentToLocal(p);
    return p;
}

void Object::MakeFullScreen() {
    if (Stage* s = Stage::Current())
        SetSize(s->DesignSize());
    else
        SetSize(Stage::kDesignWidth, Stage::kDesignHeight);
}

Rect Object::GlobalRect() const {
    Vec2 a = LocalToGlobal({0, 0});
    Vec2 b = LocalToGlobal({m_W, m_H});
    // A negative scale swaps the corners; min and abs keep the rectangle's size positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Object* Object::HitTest(Vec2 local) {
    if (!IsShown() || !m_Touchable || m_Scale.x == 0 || m_Scale.y == 0) return nullptr;
    // The right and bottom edges are outside, so objects laid side by side do not both claim the
    // shared edge.
    bool inside = local.x >= 0 && local.y >= 0 && local.x < m_W && local.y < m_H;
    if (m_Clip && !inside) return nullptr;
    // Later children are tried first. Without clipping, a child lying outside this rectangle can
    // still be hit.
    for (int i = NumChildren() - 1; i >= 0; --i) {
        Object* c = m_Children[i].get();
        if (Object* hit = c->HitTest(c->ParentToLocal(local))) return hit;
    }
    return inside && m_Opaque ? this : nullptr;
}

ListenerId Object::On(EventType type, Listener f) {
    ListenerId id = g_NextListener++;
    m_Listeners.push_back({id, type, std::move(f)});
    return id;
}

void Object::Off(ListenerId id) {
    std::erase_if(m_Listeners, [id](const Slot& s) { return s.id == id; });
}

void Object::OffAll(EventType type) {
    std::erase_if(m_Listeners, [type](const Slot& s) { return s.type == type; });
}

bool Object::HasListeners(EventType type) const {
    return std::any_of(m_Listeners.begin(), m_Listeners.end(),
                       [type](const Slot& s) { return s.type == type; });
}

void Object::Dispatch(EventContext& ctx, EventType type) {
    if (m_Disposed) return;
    // Listeners may add or remove listeners, or dispose this object, while they run.
    std::vector<ListenerId> ids;
    // Ids are collected up front: a listener added during this run waits for the next dispatch,
    // and one removed before its turn is skipped below.
    for (const auto& s : m_Listeners)
        if (s.type == type) ids.push_back(s.id);
    if (ids.empty()) return;
    auto keep = weak_from_this().lock();
    ctx.m_Type = type;
    for (ListenerId id : ids) {
        auto it =
            std::find_if(m_Listeners.begin(), m_Listeners.end(), [id](const Slot& s) { return s.id == id; });
        if (it == m_Listeners.end()) continue;
        // Runs a copy, because the listener may change m_Listeners and so move or destroy the
        // stored function.
        Listener f = it->f;
        ctx.m_Sender = this;
        ctx.m_CaptureRequested = false;
        ctx.m_TrackRequested = false;
        f(ctx);
        // Both requests add the object to the capturers, but only CaptureTouch adds it to the
        // claimers that ClaimedByOther checks. The flags are reset around each listener so that a
        // request counts for its own sender.
        if ((ctx.m_CaptureRequested || ctx.m_TrackRequested) &&
            std::find(ctx.m_Capturers.begin(), ctx.m_Capturers.end(), this) == ctx.m_Capturers.end())
            ctx.m_Capturers.push_back(this);
        if (ctx.m_CaptureRequested &&
            std::find(ctx.m_Claimers.begin(), ctx.m_Claimers.end(), this) == ctx.m_Claimers.end())
            ctx.m_Claimers.push_back(this);
        ctx.m_CaptureRequested = false;
        ctx.m_TrackRequested = false;
        if (m_Disposed) return;
    }
}

void Object::Bubble(EventContext& ctx, EventType type) {
    // The path is fixed and held alive before the first listener runs, so removing or moving
    // objects midway does not change who hears the event. Objects not held by a shared pointer are
    // left out.
    std::vector<std::shared_ptr<Object>> chain;
    for (Object* o = this; o; o = o->m_Parent) {
        auto sp = o->weak_from_this().lock();
        if (sp) chain.push_back(std::move(sp));
    }
    if (!ctx.m_Initiator) ctx.m_Initiator = this;
    for (auto& o : chain) {
        ctx.m_Reached.push_back(o.get());
        o->Dispatch(ctx, type);
        if (ctx.m_Stopped) break;
    }
}

Tweener& Object::TweenMove(Vec2 to, float duration) {
    auto& t = Tweens().To(Position(), to, duration);
    Object* self = this;
    // The callback holds a plain pointer; the target ties the tween to this object, and Dispose
    // kills its tweens.
    t.SetTarget(Self()).OnUpdate([self](const Tweener& tw) { self->SetPosition(tw.Vec()); });
    return t;
}

Tweener& Object::TweenScale(Vec2 to, float duration) {
    auto& t = Tweens().To(m_Scale, to, duration);
    Object* self = this;
    t.SetTarget(Self()).OnUpdate([self](const Tweener& tw) { self->SetScale(tw.Vec()); });
    return t;
}

Tweener& Object::TweenFade(float to, float duration) {
    auto& t = Tweens().To(m_Alpha, to, duration);
    Object* self = this;
    t.SetTarget(Self()).OnUpdate([self](const Tweener& tw) { self->SetAlpha(tw.Value()); });
    return t;
}

Tweener& Object::TweenResize(Vec2 to, float duration) {
    auto& t = Tweens().To(Size(), to, duration);
    Object* self = this;
    // Going through SetSize makes children follow and OnSizeChanged run at each step that changes
    // the size.
    t.SetTarget(Self()).OnUpdate([self](const Tweener& tw) { self->SetSize(tw.Vec()); });
    return t;
}

void Object::KillTweens(bool complete) {
    Tweens().Kill(this, complete);
}

// The first call for a controller records the current state as the default, so it belongs after
// the layout has placed the object and before a page is applied. A later call for another
// controller may grow m_Gears and invalidate the returned reference.
GearSet& Object::GearFor(Controller* c) {
    for (auto& g : m_Gears)
        if (g.controller == c) return g;
    m_Gears.push_back({});
    GearSet& g = m_Gears.back();
    g.controller = c;
    g.defaultXY = Position();
    g.defaultSize = Size();
    g.defaultLook = {m_Alpha, m_Grayed, m_Touchable};
    g.defaultText = Text();
    g.defaultIcon = Icon();
    return g;
}

void Object::RefreshGearHidden() {
    // Recomputed over all gears, since each one can hide the object: with pages 0 and 2 listed,
    // page 1 hides it whatever the other controllers say.
    m_GearHidden = false;
    for (const auto& g : m_Gears) {
        if (!g.displayPages || !g.controller) continue;
        int page = g.controller->SelectedIndex();
        const auto& pages = *g.displayPages;
        if (std::find(pages.begin(), pages.end(), page) == pages.end()) m_GearHidden = true;
    }
}

void Object::ApplyController(Controller* c) {
    for (auto& g : m_Gears) {
        if (g.controller != c) continue;
        int page = c->SelectedIndex();
        // Visibility is updated before OnStage is asked below, so an object this page hides jumps
        // to its new state, while one it reveals can tween.
        if (g.displayPages) RefreshGearHidden();
        // No page selected: the object keeps what it shows.
        if (page < 0) continue;
        if (!g.xy.empty()) {
            auto it = g.xy.find(page);
            // Pages without an entry fall back to the default. With only page 1 set to x 50 and a
            // default of 10, going back to page 0 returns the object to 10.
            Vec2 to = it != g.xy.end() ? it->second : g.defaultXY;
            if (g.tweenTime > 0 && OnStage())
                TweenMove(to, g.tweenTime);
            else
                SetPosition(to);
        }
        if (!g.size.empty()) {
            auto it = g.size.find(page);
            SetSize(it != g.size.end() ? it->second : g.defaultSize);
        }
        if (!g.look.empty()) {
            auto it = g.look.find(page);
            const GearLook& look = it != g.look.end() ? it->second : g.defaultLook;
            if (g.tweenTime > 0 && OnStage())
                TweenFade(look.alpha, g.tweenTime);
            else
                SetAlpha(look.alpha);
            SetGrayed(look.grayed);
            SetTouchable(look.touchable);
        }
        if (!g.text.empty()) {
            auto it = g.text.find(page);
            SetText(it != g.text.end() ? it->second : g.defaultText);
        }
        if (!g.icon.empty()) {
            auto it = g.icon.find(page);
            SetIcon(it != g.icon.end() ? it->second : g.defaultIcon);
        }
        if (!g.color.empty()) {
            auto it = g.color.find(page);
            if (it != g.color.end())
                SetColor(it->second);
            else if (g.defaultColor)
                SetColor(*g.defaultColor);
        }
    }
}

void Object::Dispose() {
    if (m_Disposed) return;
    // Set first so that a nested Dispose call returns at once.
    m_Disposed = true;
    // Leaving the parent may drop the last other reference, and the steps below still use this
    // object.
    auto keep = weak_from_this().lock();
    KillTweens(false);
    RemoveFromParent();
    // The list is moved out and each parent link cleared, so a child's own RemoveFromParent does
    // nothing and cannot disturb this loop.
    auto children = std::move(m_Children);
    m_Children.clear();
    for (auto& c : children) {
        c->m_Parent = nullptr;
        c->Dispose();
    }
    m_Listeners.clear();
}

}  // namespace ui
