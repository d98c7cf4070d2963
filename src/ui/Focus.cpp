#include "ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/List.h"
#include "ui/Stage.h"
#include "ui/Widgets.h"

namespace ui {

namespace {

Vec2 CentreOf(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// A list lays its items out when drawn; a headless frame draws nothing, so the focus asks first.
Rect PlacedRect(const Object* o) {
    for (const Object* up = o; up; up = up->Parent())
        if (auto* list = dynamic_cast<const List*>(up)) const_cast<List*>(list)->EnsureLayout();
    return o->GlobalRect();
}

// Reading order: rows top to bottom (objects whose centres lie within a band share a row), then
// left to right.
bool ReadsBefore(const Rect& a, const Rect& b) {
    const Vec2 ca = CentreOf(a), cb = CentreOf(b);
    const float band = std::min(a.h, b.h) / 2;
    if (std::fabs(ca.y - cb.y) > band) return ca.y < cb.y;
    return ca.x < cb.x;
}

}  // namespace

Focus::Focus(Stage& stage) : m_Stage(stage), m_Ring(std::make_shared<Graph>()) {
    m_Ring->SetName("FocusRing");
    m_Ring->SetShape(Graph::Shape::Rect);
    m_Ring->SetFillColor({0, 0, 0, 0});
    m_Ring->SetLine(kRingWidth, {255, 206, 72, 255});
    m_Ring->SetCorner(10);
    m_Ring->SetTouchable(false);
    m_Ring->SetVisible(false);
}

Focus::~Focus() {
    if (m_Ring->Parent()) m_Ring->RemoveFromParent();
}

Object* Focus::Current() const {
    auto o = m_Current.lock();
    if (!o || o->IsDisposed()) return nullptr;
    return o.get();
}

Object* Focus::Scope() const {
    Object* scope = m_Scope ? m_Scope() : nullptr;
    return scope ? scope : m_Stage.Root();
}

bool Focus::CanTake(const Object* o, const Object* scope) const {
    if (!o || o == m_Ring.get() || !o->OnStage()) return false;
    if (o->Kind() == ObjectKind::List || o->Kind() == ObjectKind::Window) return false;
    const Rect r = PlacedRect(o);
    if (r.w < 8 || r.h < 8) return false;
    // A backdrop that closes a window when touched anywhere is no place to stand.
    const Vec2 design = m_Stage.DesignSize();
    if (r.w * r.h > design.x * design.y * 0.3f) return false;
    const Vec2 c = CentreOf(r);
    if (c.x < 0 || c.y < 0 || c.x > design.x || c.y > design.y) return false;
    Object* hit = m_Stage.ObjectUnder(c);
    if (!hit || (hit != o && !o->IsAncestorOf(hit))) return false;
    return scope == o || scope->IsAncestorOf(o);
}

void Focus::Collect(Object* o, const Object* scope, std::vector<Object*>& out) const {
    if (!o->IsShown()) return;
    const bool presses = o->Kind() == ObjectKind::Button || o->HasListeners(EventType::Click) ||
                         o->HasListeners(EventType::TouchBegin);
    if (presses && o != scope && CanTake(o, scope)) out.push_back(o);
    for (const auto& child : o->Children()) Collect(child.get(), scope, out);
}

std::vector<Object*> Focus::Candidates() const {
    Object* scope = Scope();
    std::vector<Object*> out;
    Collect(scope, scope, out);
    if (m_Extra && scope == m_Stage.Root())
        for (Object* o : m_Extra())
            if (o && std::find(out.begin(), out.end(), o) == out.end() && o->OnStage()) out.push_back(o);
    std::stable_sort(out.begin(), out.end(), [](const Object* a, const Object* b) {
        return ReadsBefore(PlacedRect(a), PlacedRect(b));
    });
    return out;
}

bool Focus::Set(Object* o) {
    if (o == Current()) return o != nullptr;
    if (!o) {
        m_Current.reset();
        Changed();
        return true;
    }
    m_Current = o->weak_from_this();
    m_LastRect = PlacedRect(o);
    m_HasLast = true;
    Changed();
    return true;
}

void Focus::Changed() {
    Update();
    if (m_Changed) m_Changed(Current());
}

void Focus::Refresh() {
    const auto candidates = Candidates();
    Object* current = Current();
    if (current && std::find(candidates.begin(), candidates.end(), current) != candidates.end()) {
        m_LastRect = PlacedRect(current);
        return;
    }
    if (!m_HasLast || candidates.empty()) {
        if (current) Set(nullptr);
        return;
    }
    // The nearest to where the focus was: a refilled row keeps its place, a closed window hands
    // the focus back to what lies under it.
    const Vec2 was = CentreOf(m_LastRect);
    Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Object* o : candidates) {
        const float d = (CentreOf(PlacedRect(o)) - was).Length();
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    const Rect keep = m_LastRect;
    Set(best);
    (void)keep;
}

bool Focus::Move(FocusMove dir) {
    const auto candidates = Candidates();
    if (candidates.empty()) return false;
    Object* current = Current();
    if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end())
        return Set(candidates.front());
    if (Object* next = ScrollAlong(current, dir)) return Set(next);
    const Rect from = PlacedRect(current);
    const Vec2 c = CentreOf(from);
    Object* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Object* o : candidates) {
        if (o == current || o->IsAncestorOf(current) || current->IsAncestorOf(o)) continue;
        const Rect r = PlacedRect(o);
        const Vec2 p = CentreOf(r);
        const bool horizontal = dir == FocusMove::Left || dir == FocusMove::Right;
        float along = 0;
        switch (dir) {
            case FocusMove::Left:
                along = c.x - p.x;
                break;
            case FocusMove::Right:
                along = p.x - c.x;
                break;
            case FocusMove::Up:
                along = c.y - p.y;
                break;
            case FocusMove::Down:
                along = p.y - c.y;
                break;
        }
        if (along <= 1) continue;
        // Beside each other (their edges overlap across the way) counts as straight ahead.
        float across = 0;
        if (horizontal) {
            if (r.Bottom() < from.y || r.y > from.Bottom()) across = std::fabs(p.y - c.y);
        } else {
            if (r.Right() < from.x || r.x > from.Right()) across = std::fabs(p.x - c.x);
        }
        const float score = along + across * 3;
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (!best) return false;
    if (dir == FocusMove::Up || dir == FocusMove::Down) {
        // Up and down go to the next row first (the nearest band of objects that way), then to
        // the one in it nearest across: from a scene card straight down to the ground row, even
        // when the ground row holds only a card far to the left.
        // Only what lies below (or above) the current area's span: the journal column beside the
        // rows is reached sideways.
        const auto areas = Scope() == m_Stage.Root() && m_Areas ? m_Areas() : std::vector<Object*>{};
        auto spanOf = [&](Object* o) {
            const int a = AreaOf(o, areas);
            if (a >= 0) return PlacedRect(areas[a]);
            return Rect{0, 0, m_Stage.DesignSize().x, m_Stage.DesignSize().y};
        };
        const Rect span = spanOf(current);
        auto beneath = [&](Object* o) {
            const Rect r = spanOf(o);
            return r.x < span.Right() && r.Right() > span.x;
        };
        float nearestAlong = std::numeric_limits<float>::max();
        for (Object* o : candidates) {
            if (o == current || o->IsAncestorOf(current) || current->IsAncestorOf(o)) continue;
            const Rect r = PlacedRect(o);
            const float along = dir == FocusMove::Down ? r.y - from.Bottom() : from.y - r.Bottom();
            if (!beneath(o)) continue;
            if (along > -from.h / 2 && CentreOf(r).y != c.y &&
                (dir == FocusMove::Down ? CentreOf(r).y > c.y : CentreOf(r).y < c.y))
                nearestAlong = std::min(nearestAlong, std::fabs(CentreOf(r).y - c.y));
        }
        float bestAcross = std::numeric_limits<float>::max();
        for (Object* o : candidates) {
            if (o == current || o->IsAncestorOf(current) || current->IsAncestorOf(o)) continue;
            const Rect r = PlacedRect(o);
            const Vec2 p = CentreOf(r);
            if (!beneath(o) || !(dir == FocusMove::Down ? p.y > c.y : p.y < c.y)) continue;
            if (std::fabs(std::fabs(p.y - c.y) - nearestAlong) > std::max(r.h, from.h) / 2) continue;
            if (std::fabs(p.x - c.x) < bestAcross) {
                bestAcross = std::fabs(p.x - c.x);
                best = o;
            }
        }
    }
    return Set(best);
}

// A row longer than the screen: the arrow along it brings the next card into view and goes there,
// as the row's paging button would, before the focus leaves the row.
Object* Focus::ScrollAlong(Object* current, FocusMove dir) {
    Object* item = current;
    List* list = nullptr;
    for (Object* up = current->Parent(); up; item = up, up = up->Parent())
        if ((list = dynamic_cast<List*>(up))) break;
    if (!list) return nullptr;
    const bool row = list->GetLayout() == List::Layout::Row;
    const bool along =
        row ? dir == FocusMove::Left || dir == FocusMove::Right
            : list->GetLayout() == List::Layout::Column && (dir == FocusMove::Up || dir == FocusMove::Down);
    if (!along) return nullptr;
    const int index = list->ChildIndexToItemIndex(list->GetChildIndex(item));
    const int next = index + (dir == FocusMove::Left || dir == FocusMove::Up ? -1 : 1);
    if (index < 0 || next < 0 || next >= list->NumItems()) return nullptr;
    const int child = list->ItemIndexToChildIndex(next);
    if (child >= 0 && list->IsChildFullyInView(list->GetChildAt(child))) return nullptr;
    list->ScrollToView(next);
    list->EnsureLayout();
    const int shown = list->ItemIndexToChildIndex(next);
    Object* target = shown >= 0 ? list->GetChildAt(shown) : nullptr;
    if (!target) return nullptr;
    const Object* scope = Scope();
    if (CanTake(target, scope)) return target;
    for (Object* o : Candidates())
        if (target->IsAncestorOf(o)) return o;
    return nullptr;
}

int Focus::AreaOf(const Object* o, const std::vector<Object*>& areas) const {
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i] && (areas[i] == o || areas[i]->IsAncestorOf(o))) return static_cast<int>(i);
    return -1;
}

bool Focus::NextArea(bool back) {
    const auto candidates = Candidates();
    if (candidates.empty()) return false;
    Object* current = Current();
    auto at = std::find(candidates.begin(), candidates.end(), current);
    const bool onStage = Scope() == m_Stage.Root();
    const auto areas = onStage && m_Areas ? m_Areas() : std::vector<Object*>{};
    if (areas.empty() || at == candidates.end()) {
        // Reading order, round.
        const int n = static_cast<int>(candidates.size());
        int i = at == candidates.end() ? (back ? 0 : -1) : static_cast<int>(at - candidates.begin());
        i = ((i + (back ? -1 : 1)) % n + n) % n;
        return Set(candidates[i]);
    }
    const int n = static_cast<int>(areas.size());
    const int from = AreaOf(current, areas);
    for (int step = 1; step <= n; ++step) {
        const int area = ((from < 0 ? (back ? 0 : -1) : from) + (back ? -step : step) % n + n) % n;
        for (Object* o : candidates)
            if (AreaOf(o, areas) == area) return Set(o);
    }
    return false;
}

Object* Focus::Ring() const {
    return m_Ring.get();
}

void Focus::ShowRing(bool show) {
    m_RingShown = show;
    Update();
}

void Focus::Update() {
    Object* current = Current();
    const bool shown = m_RingShown && current && current->OnStage();
    if (!shown) {
        m_Ring->SetVisible(false);
        return;
    }
    // The ring lies just behind what it marks, so a count or a badge that reaches past a card's
    // edge is drawn over it. A list's items are its children, so behind the outermost list.
    Object* behind = current;
    for (Object* up = current->Parent(); up && up->Parent(); up = up->Parent())
        if (up->Kind() == ObjectKind::List) behind = up;
    Object* parent = behind->Parent();
    if (!parent) return;
    if (m_Ring->Parent() != parent ||
        parent->GetChildIndex(m_Ring.get()) + 1 != parent->GetChildIndex(behind)) {
        if (m_Ring->Parent()) m_Ring->RemoveFromParent();
        parent->AddChildAt(m_Ring, parent->GetChildIndex(behind));
    }
    const Rect r = PlacedRect(current);
    const float out = kRingGap + kRingWidth;
    const Vec2 topLeft = parent->GlobalToContent({r.x - out, r.y - out});
    const Vec2 bottomRight = parent->GlobalToContent({r.Right() + out, r.Bottom() + out});
    m_Ring->SetPosition(topLeft);
    m_Ring->SetSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    m_Ring->SetVisible(true);
    m_LastRect = r;
    m_HasLast = true;
}

}  // namespace ui
