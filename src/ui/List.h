#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Component.h"

namespace ui {

class List;

// The scrolling of a list: position, steps, animated moves and the in-view queries. Positions are
// in the list's content coordinates (0 shows the start).
class ScrollPane {
public:
    explicit ScrollPane(List* owner) : m_Owner(owner) {}

    float PosX() const { return m_Pos.x; }
    float PosY() const { return m_Pos.y; }
    void SetPosX(float x, bool animated = false);
    void SetPosY(float y, bool animated = false);
    float ViewWidth() const;
    float ViewHeight() const;
    float ContentWidth() const;
    float ContentHeight() const;
    float MaxPosX() const { return std::max(0.0f, ContentWidth() - ViewWidth()); }
    float MaxPosY() const { return std::max(0.0f, ContentHeight() - ViewHeight()); }
    float PercX() const { return MaxPosX() > 0 ? m_Pos.x / MaxPosX() : 0; }
    float PercY() const { return MaxPosY() > 0 ? m_Pos.y / MaxPosY() : 0; }

    // One step is one item and its gap unless the layout sets another.
    float ScrollStep() const;
    void SetScrollStep(float s) { m_Step = s; }
    void ScrollLeft(float steps = 1, bool animated = false) {
        SetPosX(m_Pos.x - ScrollStep() * steps, animated);
    }
    void ScrollRight(float steps = 1, bool animated = false) {
        SetPosX(m_Pos.x + ScrollStep() * steps, animated);
    }
    void ScrollUp(float steps = 1, bool animated = false) {
        SetPosY(m_Pos.y - ScrollStep() * steps, animated);
    }
    void ScrollDown(float steps = 1, bool animated = false) {
        SetPosY(m_Pos.y + ScrollStep() * steps, animated);
    }
    void ScrollTop(bool animated = false) { SetPosY(0, animated); }
    void ScrollBottom(bool animated = false) { SetPosY(MaxPosY(), animated); }

    // The state paging buttons follow.
    bool CanScrollX() const { return ContentWidth() > ViewWidth() + 0.5f; }
    bool CanScrollY() const { return ContentHeight() > ViewHeight() + 0.5f; }
    bool IsLeftMost() const { return m_Pos.x <= 0.5f; }
    bool IsRightMost() const { return m_Pos.x >= MaxPosX() - 0.5f; }
    bool IsTopMost() const { return m_Pos.y <= 0.5f; }
    bool IsBottomMost() const { return m_Pos.y >= MaxPosY() - 0.5f; }
    bool IsScrolling() const { return m_Animating; }

    // Brings a rectangle of the content into view; setFirst puts it at the start of the view.
    void ScrollToView(Rect contentRect, bool animated = false, bool setFirst = false);
    // Stops an animated move where it is.
    void CancelAnimation();

private:
    friend class List;
    void Move(Vec2 to, bool animated);
    void Set(Vec2 p);

    List* m_Owner;
    Vec2 m_Pos{0, 0};
    float m_Step = 0;
    bool m_Animating = false;
    uint64_t m_Generation = 0;
};

// A list of item objects, laid out in a row, a column or rows that wrap. A virtual list makes
// item objects only for the items in view and asks the item renderer to fill them; a plain list
// holds one object per item. Item objects come from a pool made from a package component.
class List : public Component {
public:
    enum class Layout { Column, Row, FlowH };
    enum class Selection { None, Single };
    using ItemRenderer = std::function<void(int index, Object* item)>;

    List();
    ~List() override;
    ObjectKind Kind() const override { return ObjectKind::List; }

    Layout GetLayout() const { return m_Layout; }
    void SetLayout(Layout l);
    float LineGap() const { return m_LineGap; }
    float ColumnGap() const { return m_ColumnGap; }
    void SetGaps(float line, float column);
    // Space between the list's edge and its items.
    void SetMargin(float left, float top, float right, float bottom);
    const std::string& DefaultItem() const { return m_DefaultItem; }
    void SetDefaultItem(std::string url) { m_DefaultItem = std::move(url); }
    Selection GetSelection() const { return m_Selection; }
    void SetSelection(Selection s) { m_Selection = s; }

    ItemRenderer itemRenderer;
    ListenerId OnClickItem(Listener f) { return On(EventType::ClickItem, std::move(f)); }

    // Item count: a virtual list renders the items in view; a plain list makes or returns item
    // objects until it holds that many and renders each.
    int NumItems() const;
    void SetNumItems(int n);
    bool IsVirtual() const { return m_Virtual; }
    void SetVirtual();
    // Renders every item object in view again.
    void RefreshVirtualList();

    // Pool.
    std::shared_ptr<Object> GetFromPool(const std::string& url = {});
    void ReturnToPool(std::shared_ptr<Object> obj);
    Object* AddItemFromPool(const std::string& url = {});
    void RemoveChildToPool(Object* child);
    void RemoveChildrenToPool();
    int PoolSize() const;

    // Selection (item indices).
    int SelectedIndex() const { return m_SelectedIndex; }
    void SetSelectedIndex(int index);
    void ClearSelection() { SetSelectedIndex(-1); }

    // Items and item objects.
    int ChildIndexToItemIndex(int childIndex) const;
    int ItemIndexToChildIndex(int itemIndex) const;
    int GetFirstChildInView();
    bool IsChildInView(const Object* child);
    bool IsChildFullyInView(const Object* child);
    // setFirst: the item becomes the first one in view.
    void ScrollToView(int itemIndex, bool animated = false, bool setFirst = false);

    // Resizes the list to show its first `count` items (all when -1).
    void ResizeToFit(int count = -1, float minSize = 0);

    ScrollPane* GetScrollPane() { return &m_Scroll; }
    const ScrollPane* GetScrollPane() const { return &m_Scroll; }
    Vec2 ChildOrigin() const override;
    Object* HitTest(Vec2 local) override;
    void OnSizeChanged() override;
    void Dispose() override;

    // Content size and item placement; called before drawing and by the queries.
    void EnsureLayout();
    Vec2 ContentSize();
    Rect ItemRect(int itemIndex);
    Vec2 ItemSize();

protected:
    void OnChildrenChanged() override;

private:
    friend class ScrollPane;
    void LayoutPlain();
    void RefreshVirtual(bool forceRender);
    void WireItem(Object* item);
    void ApplySelection();
    Vec2 ViewSize() const;

    Layout m_Layout = Layout::Column;
    float m_LineGap = 0;
    float m_ColumnGap = 0;
    float m_Margin[4] = {0, 0, 0, 0};
    std::string m_DefaultItem;
    Selection m_Selection = Selection::None;
    int m_SelectedIndex = -1;
    bool m_Virtual = false;
    int m_NumItems = 0;
    int m_FirstIndex = 0;  // item index of the first child of a virtual list
    Vec2 m_ItemSize{0, 0};
    Vec2 m_Content{0, 0};
    bool m_LayoutDirty = true;
    bool m_InLayout = false;
    ScrollPane m_Scroll;
    std::map<std::string, std::vector<std::shared_ptr<Object>>> m_Pool;
    std::vector<Object*> m_Wired;
    // Dragging to scroll.
    bool m_Dragging = false;
    Vec2 m_DragStart;
    Vec2 m_DragPos;
};

}  // namespace ui
