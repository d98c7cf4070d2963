/*
 * Lays out, scrolls and recycles the items of a list. A plain list has one child per item; a
 * virtual one has children only for the items in view, and RefreshVirtual moves these objects from
 * item to item as the scroll position changes. Children are placed in content coordinates and the
 * scroll position shifts their origin. Changes mark the layout dirty, and EnsureLayout does the
 * work when a size or position is next needed. Objects no longer used go to a pool kept by
 * resource URL, and itemRenderer fills an object for the item it is to show.
 */
#include "ui/List.h"

#include <cmath>
#include <unordered_set>

#include "common/Log.h"
#include "ui/Button.h"
#include "ui/Package.h"

namespace ui {

namespace {
constexpr float kScrollTime = 0.3f;
// Travel in design pixels before a press on a list becomes a drag of its content.
constexpr float kDragThreshold = 20;
}  // namespace

// ---------------------------------------------------------------- ScrollPane

float ScrollPane::ViewWidth() const {
    return m_Owner->ViewSize().x;
}
float ScrollPane::ViewHeight() const {
    return m_Owner->ViewSize().y;
}
float ScrollPane::ContentWidth() const {
    return m_Owner->ContentSize().x;
}
float ScrollPane::ContentHeight() const {
    return m_Owner->ContentSize().y;
}

// Without a step of its own the pane moves by one item and its gap, so items of 80 with a gap of
// 10 give 90. The 25 covers a list whose items have no size yet.
float ScrollPane::ScrollStep() const {
    if (m_Step > 0) return m_Step;
    Vec2 item = m_Owner->ItemSize();
    bool horizontal = m_Owner->GetLayout() == List::Layout::Row;
    float s = horizontal ? item.x + m_Owner->ColumnGap() : item.y + m_Owner->LineGap();
    return s > 0 ? s : 25;
}

void ScrollPane::SetPosX(float x, bool animated) {
    Move({x, m_Pos.y}, animated);
}
void ScrollPane::SetPosY(float y, bool animated) {
    Move({m_Pos.x, y}, animated);
}

// The old tween is not stopped here. Its callbacks compare the generation they captured with the
// current one, and so do nothing from now on.
void ScrollPane::CancelAnimation() {
    ++m_Generation;
    m_Animating = false;
}

void ScrollPane::Move(Vec2 to, bool animated) {
    to.x = std::clamp(to.x, 0.0f, MaxPosX());
    to.y = std::clamp(to.y, 0.0f, MaxPosY());
    // Done even when the move is immediate, or an older tween would pull the position back on its
    // next update.
    CancelAnimation();
    if (!animated || to == m_Pos) {
        Set(to);
        return;
    }
    m_Animating = true;
    uint64_t gen = m_Generation;
    auto& t = Tweens().To(m_Pos, to, kScrollTime);
    t.SetEase(Ease::CubicOut).SetTarget(m_Owner->Self());
    t.OnUpdate([this, gen](const Tweener& tw) {
        if (gen == m_Generation) Set(tw.Vec());
    });
    t.OnComplete([this, gen] {
        if (gen == m_Generation) m_Animating = false;
    });
}

// Takes the position as it is, so callers clamp it first. An unchanged position raises no Scroll
// event.
void ScrollPane::Set(Vec2 p) {
    if (p == m_Pos) return;
    m_Pos = p;
    // The children are brought up to date before the event, so a listener already finds the items
    // of the new position.
    if (m_Owner->IsVirtual()) m_Owner->RefreshVirtual(false);
    EventContext ctx;
    m_Owner->Dispatch(ctx, EventType::Scroll);
}

// The rectangle is in content coordinates. With setFirst its corner goes to the corner of the
// view, otherwise the view moves just far enough: a view of 200 at 0 goes to 40 for an item from
// 180 to 240. Move clamps the result, so the last items may not reach the top.
void ScrollPane::ScrollToView(Rect r, bool animated, bool setFirst) {
    Vec2 to = m_Pos;
    float vw = ViewWidth(), vh = ViewHeight();
    if (setFirst) {
        if (CanScrollX()) to.x = r.x;
        if (CanScrollY()) to.y = r.y;
    } else {
        if (r.x < to.x)
            to.x = r.x;
        else if (r.Right() > to.x + vw)
            to.x = r.Right() - vw;
        if (r.y < to.y)
            to.y = r.y;
        else if (r.Bottom() > to.y + vh)
            to.y = r.Bottom() - vh;
    }
    Move(to, animated);
}

// ---------------------------------------------------------------- List

List::List() : m_Scroll(this) {
    m_Opaque = true;
    m_Clip = true;
    On(EventType::TouchBegin, [this](EventContext& ctx) {
        m_Dragging = false;
        m_DragStart = ctx.Input().position;
        // The drag is worked out from where the finger and the content were at the start, not from
        // step to step, so the content keeps its place under the finger.
        m_DragPos = {m_Scroll.PosX(), m_Scroll.PosY()};
        // A finger on an item that took the touch for itself (a card being lifted) does not
        // drag the list; buttons only track their press and leave it to the list.
        if (ctx.ClaimedByOther(this)) return;
        if (m_Scroll.CanScrollX() || m_Scroll.CanScrollY()) ctx.TrackTouch();
    });
    On(EventType::TouchMove, [this](EventContext& ctx) {
        Vec2 d = ctx.Input().position - m_DragStart;
        float along = m_Layout == Layout::Row ? d.x : d.y;
        // The threshold counts only along the scroll axis and only until the drag begins; after
        // that the finger may come back near its start and the content follows.
        if (!m_Dragging && std::abs(along) < kDragThreshold) return;
        m_Dragging = true;
        // A running scroll animation would otherwise keep overwriting the dragged position.
        m_Scroll.CancelAnimation();
        if (m_Layout == Layout::Row)
            m_Scroll.Set({std::clamp(m_DragPos.x - d.x, 0.0f, m_Scroll.MaxPosX()), m_Scroll.PosY()});
        else
            m_Scroll.Set({m_Scroll.PosX(), std::clamp(m_DragPos.y - d.y, 0.0f, m_Scroll.MaxPosY())});
    });
    On(EventType::TouchEnd, [this](EventContext&) { m_Dragging = false; });
}

List::~List() = default;

void List::Dispose() {
    if (IsDisposed()) return;
    // Pooled objects have no parent, so they are disposed here rather than through the child tree.
    for (auto& [url, objs] : m_Pool)
        for (auto& o : objs) o->Dispose();
    m_Pool.clear();
    Component::Dispose();
}

// Like the other setters below, this only marks the layout, so several changes in a row cost one
// pass.
void List::SetLayout(Layout l) {
    m_Layout = l;
    m_LayoutDirty = true;
}

void List::SetGaps(float line, float column) {
    m_LineGap = line;
    m_ColumnGap = column;
    m_LayoutDirty = true;
}

void List::SetMargin(float left, float top, float right, float bottom) {
    m_Margin[0] = left;
    m_Margin[1] = top;
    m_Margin[2] = right;
    m_Margin[3] = bottom;
    m_LayoutDirty = true;
}

Vec2 List::ViewSize() const {
    return {std::max(0.0f, m_W - m_Margin[0] - m_Margin[2]), std::max(0.0f, m_H - m_Margin[1] - m_Margin[3])};
}

// Where the content's zero point lies inside the list: a margin of 10 and a scroll position of 40
// give -30.
Vec2 List::ChildOrigin() const {
    return {m_Margin[0] - m_Scroll.m_Pos.x, m_Margin[1] - m_Scroll.m_Pos.y};
}

void List::OnChildrenChanged() {
    // RefreshVirtual takes all children out and puts them back with m_InLayout set; that is no
    // change of content and must not mark the layout again.
    if (!m_InLayout) m_LayoutDirty = true;
}

void List::OnSizeChanged() {
    m_LayoutDirty = true;
    // A larger view may need more objects than are there now.
    if (m_Virtual && m_NumItems > 0) RefreshVirtual(false);
}

int List::NumItems() const {
    return m_Virtual ? m_NumItems : NumChildren();
}

// There is no way back to a plain list. The children go to the pool and the count starts at 0, so
// SetNumItems has to follow before items show.
void List::SetVirtual() {
    if (m_Virtual) return;
    m_Virtual = true;
    RemoveChildrenToPool();
    m_NumItems = 0;
}

// Adds the click handler once per object. Objects come back from the pool many times, and a second
// handler would report each click twice.
void List::WireItem(Object* item) {
    static std::unordered_set<uint32_t> wired;  // ids are never reused
    if (!wired.insert(item->Id()).second) return;
    item->On(EventType::Click, [this, item](EventContext& ctx) {
        if (item->Parent() != this) return;
        // The index is looked up at the click, because the object may show another item by then:
        // child 2 is item 7 when m_FirstIndex is 5.
        int index = ChildIndexToItemIndex(GetChildIndex(item));
        // The selection is set first, so listeners of ClickItem see the new one.
        if (m_Selection == Selection::Single) SetSelectedIndex(index);
        EventContext itemCtx;
        itemCtx.item = item;
        itemCtx.m_Input = ctx.Input();
        Dispatch(itemCtx, EventType::ClickItem);
    });
}

// An empty URL stands for the default item. Of the object's state only the visibility is reset
// here; what it showed before stays until the renderer replaces it.
std::shared_ptr<Object> List::GetFromPool(const std::string& url) {
    const std::string& key = url.empty() ? m_DefaultItem : url;
    auto& pool = m_Pool[key];
    if (!pool.empty()) {
        auto obj = std::move(pool.back());
        pool.pop_back();
        obj->SetVisible(true);
        return obj;
    }
    if (key.empty()) {
        Log::Error("list " + m_Name + " has no item component");
        return nullptr;
    }
    auto obj = Packages::CreateObject(key, OwnerPackage());
    // ReturnToPool reads this URL to file the object under the same key again.
    if (obj) obj->SetResourceUrl(key);
    return obj;
}

void List::ReturnToPool(std::shared_ptr<Object> obj) {
    if (!obj || obj->IsDisposed()) return;
    obj->RemoveFromParent();
    std::string key = obj->ResourceUrl().empty() ? m_DefaultItem : obj->ResourceUrl();
    m_Pool[key].push_back(std::move(obj));
}

Object* List::AddItemFromPool(const std::string& url) {
    auto obj = GetFromPool(url);
    if (!obj) return nullptr;
    WireItem(obj.get());
    return AddChild(std::move(obj));
}

void List::RemoveChildToPool(Object* child) {
    auto obj = RemoveChild(child);
    ReturnToPool(std::move(obj));
}

void List::RemoveChildrenToPool() {
    while (NumChildren() > 0) ReturnToPool(RemoveChildAt(NumChildren() - 1));
    // No child stands for an item any more, so the mapping starts over.
    m_FirstIndex = 0;
}

int List::PoolSize() const {
    int n = 0;
    for (const auto& [k, v] : m_Pool) n += static_cast<int>(v.size());
    return n;
}

void List::SetNumItems(int n) {
    if (n < 0) n = 0;
    if (m_Virtual) {
        m_NumItems = n;
        m_LayoutDirty = true;
        // The content size has to follow the new count before the position can be clamped to it.
        EnsureLayout();
        // The position may now lie past the end.
        Vec2 p{std::clamp(m_Scroll.PosX(), 0.0f, m_Scroll.MaxPosX()),
               std::clamp(m_Scroll.PosY(), 0.0f, m_Scroll.MaxPosY())};
        // Written directly rather than through Set, so no Scroll event is raised and the items are
        // rendered just once, below.
        m_Scroll.m_Pos = p;
        RefreshVirtual(true);
        return;
    }
    while (NumChildren() > n) RemoveChildToPool(GetChildAt(NumChildren() - 1));
    // Stops at the first item that cannot be made, or the loop would never end.
    while (NumChildren() < n)
        if (!AddItemFromPool()) break;
    if (itemRenderer)
        for (int i = 0; i < NumChildren(); ++i) itemRenderer(i, GetChildAt(i));
    // The renderer may have changed the size of items, so the layout comes after it.
    m_LayoutDirty = true;
    EnsureLayout();
}

void List::RefreshVirtualList() {
    if (m_Virtual) {
        EnsureLayout();
        RefreshVirtual(true);
    } else if (itemRenderer) {
        for (int i = 0; i < NumChildren(); ++i) itemRenderer(i, GetChildAt(i));
    }
}

// A stored size comes first, then that of the first child, which is not stored. Only a virtual
// list without children measures a pooled object, and it keeps the result.
Vec2 List::ItemSize() {
    if (m_ItemSize.x > 0 || m_ItemSize.y > 0) return m_ItemSize;
    if (NumChildren() > 0) return GetChildAt(0)->Size();
    if (m_Virtual && !m_DefaultItem.empty()) {
        // Measure one pooled object.
        auto obj = GetFromPool();
        if (obj) {
            m_ItemSize = obj->Size();
            ReturnToPool(std::move(obj));
        }
    }
    return m_ItemSize;
}

Rect List::ItemRect(int itemIndex) {
    EnsureLayout();
    if (!m_Virtual) {
        Object* c = GetChildAt(itemIndex);
        return c ? Rect{c->X(), c->Y(), c->Width(), c->Height()} : Rect{};
    }
    // Worked out from the index alone, so it also serves items that have no object: item 3 in a
    // column of items 50 high with a gap of 10 starts at 180.
    Vec2 s = ItemSize();
    if (m_Layout == Layout::Row) return {itemIndex * (s.x + m_ColumnGap), 0, s.x, s.y};
    return {0, itemIndex * (s.y + m_LineGap), s.x, s.y};
}

Vec2 List::ContentSize() {
    EnsureLayout();
    return m_Content;
}

void List::EnsureLayout() {
    // The m_InLayout test ends the recursion, as ItemRect below calls back into this method.
    if (!m_LayoutDirty || m_InLayout) return;
    m_InLayout = true;
    if (m_Virtual) {
        // An empty list measures no item (and so makes none while it is being built).
        Vec2 s = m_NumItems > 0 ? ItemSize() : Vec2{0, 0};
        float n = static_cast<float>(m_NumItems);
        // Gaps lie only between items: ten items of 50 with a gap of 10 come to 500 + 90 = 590.
        if (m_Layout == Layout::Row)
            m_Content = {m_NumItems > 0 ? n * s.x + (n - 1) * m_ColumnGap : 0, s.y};
        else
            m_Content = {s.x, m_NumItems > 0 ? n * s.y + (n - 1) * m_LineGap : 0};
        for (int i = 0; i < NumChildren(); ++i) {
            Rect r = ItemRect(m_FirstIndex + i);
            GetChildAt(i)->SetPosition(r.x, r.y);
        }
    } else {
        LayoutPlain();
    }
    m_LayoutDirty = false;
    m_InLayout = false;
    // The content may have become shorter than the scroll position allows. The position is set
    // directly, so this raises no event.
    m_Scroll.m_Pos.x = std::clamp(m_Scroll.m_Pos.x, 0.0f, m_Scroll.MaxPosX());
    m_Scroll.m_Pos.y = std::clamp(m_Scroll.m_Pos.y, 0.0f, m_Scroll.MaxPosY());
}

void List::LayoutPlain() {
    float x = 0, y = 0, lineH = 0, maxW = 0;
    float viewW = ViewSize().x;
    for (int i = 0; i < NumChildren(); ++i) {
        Object* c = GetChildAt(i);
        // Hidden children keep their old position and take up no room or gap.
        if (!c->Visible()) continue;
        switch (m_Layout) {
            case Layout::Column:
                c->SetPosition(0, y);
                y += c->Height() + m_LineGap;
                maxW = std::max(maxW, c->Width());
                break;
            case Layout::Row:
                c->SetPosition(x, 0);
                x += c->Width() + m_ColumnGap;
                lineH = std::max(lineH, c->Height());
                break;
            case Layout::FlowH:
                // An item wider than the view still gets a row, because the first one in a row
                // never wraps. In a view of 320, items of 100 with a gap of 10 stand three to a
                // row: the third ends at exactly 320, the fourth would end at 430.
                if (x > 0 && x + c->Width() > viewW + 0.5f) {
                    x = 0;
                    y += lineH + m_LineGap;
                    lineH = 0;
                }
                c->SetPosition(x, y);
                x += c->Width() + m_ColumnGap;
                lineH = std::max(lineH, c->Height());
                maxW = std::max(maxW, x - m_ColumnGap);
                break;
        }
    }
    // Takes off the gap added after the last item: three items 50 high with a gap of 10 leave y at
    // 180 and the content at 170.
    switch (m_Layout) {
        case Layout::Column:
            m_Content = {maxW, y > 0 ? y - m_LineGap : 0};
            break;
        case Layout::Row:
            m_Content = {x > 0 ? x - m_ColumnGap : 0, lineH};
            break;
        case Layout::FlowH:
            m_Content = {maxW, y + lineH};
            break;
    }
}

// Gives each item in view an object and frees the rest. With forceRender all of them are rendered,
// otherwise only those whose object is new to them, which keeps scrolling cheap.
void List::RefreshVirtual(bool forceRender) {
    if (!m_Virtual || m_InLayout) return;
    EnsureLayout();
    Vec2 s = ItemSize();
    bool row = m_Layout == Layout::Row;
    float step = row ? s.x + m_ColumnGap : s.y + m_LineGap;
    float pos = row ? m_Scroll.PosX() : m_Scroll.PosY();
    float view = row ? ViewSize().x : ViewSize().y;
    int first = 0, last = -1;
    if (m_NumItems > 0 && step > 0) {
        // With a step of 60, position 130 and a view of 200, first is floor(2.17) = 2 and last is
        // ceil(5.5) - 1 = 5. The minus one leaves out an item that starts exactly where the view
        // ends.
        first = std::clamp(static_cast<int>(std::floor(pos / step)), 0, m_NumItems - 1);
        last = std::clamp(static_cast<int>(std::ceil((pos + view) / step)) - 1, first, m_NumItems - 1);
    } else if (m_NumItems > 0) {
        // Items without a length would all seem to be in view, so just one object is made.
        last = std::min(m_NumItems - 1, 0);
    }
    // Keep the objects of items still in view; the others go back to the pool.
    std::map<int, std::shared_ptr<Object>> kept;
    std::vector<std::shared_ptr<Object>> spare;
    // From here until the children are back in place, changes to them must neither mark the layout
    // nor start another refresh.
    m_InLayout = true;
    for (int i = 0; i < NumChildren(); ++i) {
        int item = m_FirstIndex + i;
        if (item >= first && item <= last)
            kept[item] = ChildPtr(i);
        else
            spare.push_back(ChildPtr(i));
    }
    std::vector<int> toRender;
    std::vector<std::shared_ptr<Object>> order;
    for (int item = first; item <= last; ++item) {
        auto it = kept.find(item);
        if (it != kept.end()) {
            order.push_back(it->second);
            if (forceRender) toRender.push_back(item);
            continue;
        }
        std::shared_ptr<Object> obj;
        // Objects that left the view are used before the pool. When the view goes from items 2 to
        // 5 on to 3 to 6, the object of item 2 becomes item 6.
        if (!spare.empty()) {
            obj = std::move(spare.back());
            spare.pop_back();
        } else {
            obj = GetFromPool();
            if (!obj) break;
            WireItem(obj.get());
        }
        order.push_back(obj);
        toRender.push_back(item);
    }
    // Rebuild the child list in item order.
    while (NumChildren() > 0) RemoveChildAt(NumChildren() - 1);
    // What is still spare goes to the pool only after it has been taken off the list.
    for (auto& o : spare) ReturnToPool(std::move(o));
    m_FirstIndex = first;
    for (size_t i = 0; i < order.size(); ++i) {
        Rect r = ItemRect(first + static_cast<int>(i));
        order[i]->SetPosition(r.x, r.y);
        AddChild(order[i]);
    }
    // Cleared before the renderer runs, so that code called from it can ask for layout and
    // positions again.
    m_InLayout = false;
    if (itemRenderer)
        for (int item : toRender) {
            Object* obj = GetChildAt(item - first);
            if (obj) itemRenderer(item, obj);
        }
    // A reused button still carries the selected state of its former item.
    ApplySelection();
}

int List::ChildIndexToItemIndex(int childIndex) const {
    if (childIndex < 0) return -1;
    return m_Virtual ? m_FirstIndex + childIndex : childIndex;
}

// In a virtual list -1 also means that the item exists but has no object at the moment.
int List::ItemIndexToChildIndex(int itemIndex) const {
    if (!m_Virtual) return itemIndex >= 0 && itemIndex < NumChildren() ? itemIndex : -1;
    int c = itemIndex - m_FirstIndex;
    return c >= 0 && c < NumChildren() ? c : -1;
}

namespace {
// Half a unit of overlap does not count, so an item from 200 to 250 is outside a view that ends at
// 200.
bool Overlaps(float a0, float a1, float b0, float b1) {
    return a1 > b0 + 0.5f && a0 < b1 - 0.5f;
}
}  // namespace

bool List::IsChildInView(const Object* child) {
    EnsureLayout();
    if (!child || child->Parent() != this) return false;
    Vec2 v = ViewSize();
    float px = m_Scroll.PosX(), py = m_Scroll.PosY();
    return Overlaps(child->X(), child->X() + child->Width(), px, px + v.x) &&
           Overlaps(child->Y(), child->Y() + child->Height(), py, py + v.y);
}

bool List::IsChildFullyInView(const Object* child) {
    EnsureLayout();
    if (!child || child->Parent() != this) return false;
    Vec2 v = ViewSize();
    float px = m_Scroll.PosX(), py = m_Scroll.PosY();
    // Here the tolerance works the other way: an item that sticks out by up to half a unit still
    // counts as fully in view.
    constexpr float eps = 0.5f;
    return child->X() >= px - eps && child->X() + child->Width() <= px + v.x + eps &&
           child->Y() >= py - eps && child->Y() + child->Height() <= py + v.y + eps;
}

// The result is a child index; in a virtual list ChildIndexToItemIndex turns it into an item
// index.
int List::GetFirstChildInView() {
    EnsureLayout();
    for (int i = 0; i < NumChildren(); ++i)
        if (IsChildInView(GetChildAt(i))) return i;
    return -1;
}

void List::ScrollToView(int itemIndex, bool animated, bool setFirst) {
    if (itemIndex < 0 || itemIndex >= NumItems()) return;
    m_Scroll.ScrollToView(ItemRect(itemIndex), animated, setFirst);
}

void List::SetSelectedIndex(int index) {
    // An index out of range clears the selection instead of being ignored.
    if (index < -1 || index >= NumItems()) index = -1;
    bool changed = index != m_SelectedIndex;
    m_SelectedIndex = index;
    // Applied even when the index is the same, which brings the buttons back in line with it.
    // Changed is raised only for a real change, whether it comes from a click or from code.
    ApplySelection();
    if (changed) {
        EventContext ctx;
        Dispatch(ctx, EventType::Changed);
    }
}

// Common buttons are left alone unless the list has single selection; check and radio buttons
// follow m_SelectedIndex in either case.
void List::ApplySelection() {
    for (int i = 0; i < NumChildren(); ++i)
        if (auto* b = dynamic_cast<Button*>(GetChildAt(i));
            b && (b->GetMode() != Button::Mode::Common || m_Selection == Selection::Single))
            b->SetSelected(ChildIndexToItemIndex(i) == m_SelectedIndex);
}

void List::ResizeToFit(int count, float minSize) {
    EnsureLayout();
    int n = NumItems();
    // A negative count, or one that is too large, means all items.
    if (count < 0 || count > n) count = n;
    float extent = 0;
    for (int i = 0; i < count; ++i) {
        Rect r = ItemRect(i);
        extent = std::max(extent, m_Layout == Layout::Row ? r.Right() : r.Bottom());
    }
    // The minimum applies to the content, and the margins are added on top: three items of 50 with
    // gaps of 10 and margins of 5 on both sides give 180.
    extent = std::max(extent, minSize);
    if (m_Layout == Layout::Row)
        SetSize(extent + m_Margin[0] + m_Margin[2], m_H);
    else
        SetSize(m_W, extent + m_Margin[1] + m_Margin[3]);
}

Object* List::HitTest(Vec2 local) {
    // The children must be in their current places before the point is tested against them.
    EnsureLayout();
    return Component::HitTest(local);
}

}  // namespace ui
