/*
 * Keeps a scrolling row of card stacks in step with m_CardList and tracks which stacks the player
 * has yet to see. SetCardList stores the stacks, compares their counts with the last fill and sets
 * the list's item count; the list then asks RenderItem to fill its objects through the views
 * cached in m_ItemMap. BindList has to run first, since without a list the fills are stored but
 * not shown. The questions about new cards all go through NewIndicesOutOfSight, which also empties
 * m_NewCards once nothing is waiting.
 */
#include "view/mainui/UI_MainUI_BaseCtrl.h"

#include <algorithm>

#include "logic/scene/CardData.h"
#include "ui/List.h"
#include "view/mainui/UI_MainUI_CardItem.h"

void UI_MainUI_BaseCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
}

void UI_MainUI_BaseCtrl::OnInit(const UI_MainUI_RowEvents& events) {
    m_Events = events;
    // Each view holds its own copy of the callbacks, so the views already made must be given the
    // new ones; later views get them in CardItemFor.
    for (auto& [object, view] : m_ItemMap) view->OnInit(m_Events);
}

void UI_MainUI_BaseCtrl::BindList(ui::Component* owner, std::string_view listName) {
    if (!owner) return;
    m_SceneList = owner->GetChild<ui::List>(listName);
    m_LeftBtn = owner->GetChild("left");
    m_RightBtn = owner->GetChild("right");
    if (m_LeftBtn) m_LeftBtn->OnClick([this](ui::EventContext&) { OnLeftClickEvent(); });
    if (m_RightBtn) m_RightBtn->OnClick([this](ui::EventContext&) { OnRightClickEvent(); });
    if (!m_SceneList) return;
    m_Scroll = m_SceneList->GetScrollPane();
    m_SceneList->itemRenderer = [this](int index, ui::Object* item) { RenderItem(index, item); };
    m_SceneList->OnRollOver([this](ui::EventContext&) { OnRollOverEvent(); });
    m_SceneList->OnRollOut([this](ui::EventContext&) { OnRollOutEvent(); });
    // The wheel, a drag of the row and the animated pages all move the buttons' state along.
    m_SceneList->On(ui::EventType::Scroll, [this](ui::EventContext&) { CheckScrollEvent(); });
}

// Views are keyed by the list's object, not by the stack, because an object is filled again with
// other stacks as the row scrolls. A null from CreateCardItem is not stored, so the next render
// tries again.
UI_MainUI_CardItem* UI_MainUI_BaseCtrl::CardItemFor(ui::Object* item) {
    auto it = m_ItemMap.find(item);
    if (it != m_ItemMap.end()) return it->second.get();
    auto view = CreateCardItem(item);
    if (!view) return nullptr;
    // The callbacks must be in place before the first RefreshItem, which already calls
    // CheckOperate.
    view->OnInit(m_Events);
    auto* made = view.get();
    m_ItemMap[item] = std::move(view);
    return made;
}

UI_MainUI_CardItem* UI_MainUI_BaseCtrl::GetCardItem(const ui::Object* item) const {
    auto it = m_ItemMap.find(item);
    return it == m_ItemMap.end() ? nullptr : it->second.get();
}

std::vector<UI_MainUI_CardItem*> UI_MainUI_BaseCtrl::ItemsInView() const {
    std::vector<UI_MainUI_CardItem*> views;
    if (!m_SceneList) return views;
    for (int i = 0; i < m_SceneList->NumChildren(); ++i)
        if (auto* view = GetCardItem(m_SceneList->GetChildAt(i))) views.push_back(view);
    return views;
}

std::vector<UI_MainUI_CardItem*> UI_MainUI_BaseCtrl::AllItems() const {
    std::vector<UI_MainUI_CardItem*> views;
    for (const auto& [object, view] : m_ItemMap) views.push_back(view.get());
    return views;
}

void UI_MainUI_BaseCtrl::RenderItem(int index, ui::Object* item) {
    UI_MainUI_CardItem* view = CardItemFor(item);
    if (!view) return;
    // The object may still carry another stack's hover, load bar or guide pointer, so it is
    // cleared before it is filled. An index outside m_CardList leaves it cleared.
    view->DestroyItem();
    if (index >= 0 && index < static_cast<int>(m_CardList.size())) view->RefreshItem(m_CardList[index]);
}

void UI_MainUI_BaseCtrl::SetCardList(std::vector<CardDataPtr> list) {
    m_CardList = std::move(list);
    // The counts are built anew on each fill, so a stack that leaves the row and comes back later
    // is new again.
    std::map<const CardData*, int32_t> counts;
    for (const CardDataPtr& stack : m_CardList) {
        if (!stack) continue;
        counts[stack.get()] = stack->CurNum();
        // The first fill after ForgetNewCards only records the counts, as the base for the next
        // comparison.
        if (m_FreshFill) continue;
        auto before = m_ShownCounts.find(stack.get());
        // With 3 shown at the last fill, a stack of 3 or 2 is passed over and a stack of 4 is
        // marked new.
        if (before != m_ShownCounts.end() && before->second >= stack->CurNum()) continue;
        // A stack can grow several times before it is seen, yet it is listed once.
        const bool known =
            std::any_of(m_NewCards.begin(), m_NewCards.end(),
                        [&stack](const std::weak_ptr<CardData>& w) { return w.lock() == stack; });
        if (!known) m_NewCards.push_back(stack);
    }
    m_ShownCounts = std::move(counts);
    m_FreshFill = false;
    // This comes last because rendering reads m_CardList, which must already hold the new stacks.
    SetItemCount(static_cast<int>(m_CardList.size()));
}

void UI_MainUI_BaseCtrl::ForgetNewCards() {
    m_FreshFill = true;
    m_NewCards.clear();
}

// Visibility is worked out afresh on each call, and m_NewCards is emptied only when no new stack
// is out of sight. While one still waits, another that was already seen counts again if it scrolls
// away.
std::vector<int> UI_MainUI_BaseCtrl::NewIndicesOutOfSight() {
    std::vector<int> indices;
    if (m_NewCards.empty()) return indices;
    for (int index = 0; index < static_cast<int>(m_CardList.size()); ++index) {
        const CardDataPtr& stack = m_CardList[index];
        const bool isNew =
            std::any_of(m_NewCards.begin(), m_NewCards.end(),
                        [&stack](const std::weak_ptr<CardData>& w) { return w.lock() == stack; });
        if (!isNew) continue;
        // The list has objects only for some items, so an item index must be turned into a child
        // index; a negative one means the stack has no object and cannot be in view.
        const int child = m_SceneList ? m_SceneList->ItemIndexToChildIndex(index) : -1;
        // A row under a panel shows nothing of what came.
        const bool covered = Root() && !Root()->Visible();
        // In an uncovered row that cannot scroll, each stack counts as seen without a look at its
        // object.
        const bool seen = !covered && m_SceneList &&
                          (!m_Scroll || !m_Scroll->CanScrollX() ||
                           (child >= 0 && m_SceneList->IsChildFullyInView(m_SceneList->GetChildAt(child))));
        if (!seen) indices.push_back(index);
    }
    // Stacks no longer in the row, or all seen: nothing is waiting.
    if (indices.empty()) m_NewCards.clear();
    return indices;
}

int32_t UI_MainUI_BaseCtrl::NewCardsOutOfSight() {
    return static_cast<int32_t>(NewIndicesOutOfSight().size());
}

// The last waiting index decides. With item 4 first in view, waiting stacks 2 and 9 give true, as
// 9 >= 4, while 2 alone gives false. With nothing waiting the answer is true.
bool UI_MainUI_BaseCtrl::NewCardsToTheRight() {
    const std::vector<int> indices = NewIndicesOutOfSight();
    if (indices.empty() || !m_SceneList) return true;
    const int first = m_SceneList->GetFirstChildInView();
    return first < 0 || indices.back() >= m_SceneList->ChildIndexToItemIndex(first);
}

void UI_MainUI_BaseCtrl::RevealNewCards() {
    // The indices are taken before the clear, because the query reads m_NewCards.
    const std::vector<int> indices = NewIndicesOutOfSight();
    m_NewCards.clear();
    if (indices.empty() || !m_SceneList) return;
    // Seen where it lies already (the row was only covered): the row stays.
    const int child = m_SceneList->ItemIndexToChildIndex(indices.front());
    if (!m_Scroll || !m_Scroll->CanScrollX() ||
        (child >= 0 && m_SceneList->IsChildFullyInView(m_SceneList->GetChildAt(child))))
        return;
    m_SceneList->ScrollToView(indices.front(), true);
    CheckScrollEvent();
}

void UI_MainUI_BaseCtrl::SetItemCount(int count) {
    if (!m_SceneList) return;
    m_SceneList->SetNumItems(count);
    CheckScrollEvent();
}

void UI_MainUI_BaseCtrl::ClearItems() {
    for (auto& [object, view] : m_ItemMap) view->DestroyItem();
}

void UI_MainUI_BaseCtrl::CheckScrollEvent() {
    if (!m_Scroll) return;
    bool canScroll = m_Scroll->CanScrollX();
    if (m_LeftBtn) m_LeftBtn->SetVisible(canScroll && !m_Scroll->IsLeftMost());
    if (m_RightBtn) m_RightBtn->SetVisible(canScroll && !m_Scroll->IsRightMost());
}

// The step is the number of cards wholly in view: with five of them, ScrollLeft gets 5.
void UI_MainUI_BaseCtrl::OnLeftClickEvent() {
    if (!m_SceneList || !m_Scroll) return;
    m_ScrollNum = 0;
    for (int i = 0; i < m_SceneList->NumChildren(); ++i)
        if (m_SceneList->IsChildFullyInView(m_SceneList->GetChildAt(i))) ++m_ScrollNum;
    m_Scroll->ScrollLeft(static_cast<float>(m_ScrollNum), true);
    CheckScrollEvent();
}

void UI_MainUI_BaseCtrl::OnRightClickEvent() {
    if (!m_SceneList || !m_Scroll) return;
    const int count = m_SceneList->NumChildren();
    int target = -1;
    // Looks from the right for the last child wholly in view and aims at the one after it. Of
    // children 0 to 7 with 1 to 5 whole, the target is 6. If the last child is whole, or none from
    // 1 up is, target stays -1 and the row scrolls by count - 2 instead.
    for (int i = count - 1; i >= 1; --i) {
        if (!m_SceneList->IsChildFullyInView(m_SceneList->GetChildAt(i))) continue;
        if (i + 1 < count) target = i + 1;
        break;
    }
    if (target > 0)
        m_SceneList->ScrollToView(m_SceneList->ChildIndexToItemIndex(target), true, true);
    else
        m_Scroll->ScrollRight(static_cast<float>(count - 2), true);
    CheckScrollEvent();
}

int32_t UI_MainUI_BaseCtrl::GetLastIndexInView() {
    if (!m_SceneList || !m_Scroll || !m_Scroll->CanScrollX()) return static_cast<int32_t>(m_CardList.size());
    int firstChild = m_SceneList->GetFirstChildInView();
    if (firstChild < 0) return static_cast<int32_t>(m_CardList.size());
    const int f = m_SceneList->ChildIndexToItemIndex(firstChild);
    const int c = m_SceneList->NumChildren();
    const bool firstFull = m_SceneList->IsChildFullyInView(m_SceneList->GetChildAt(firstChild));
    // With item 4 first in view and 8 children, the search starts at 10 if that first card is
    // whole and at 11 if it is cut off. It then walks down to item 5 for a card wholly in view,
    // and falls back on the starting index if there is none.
    const int candidate = firstFull ? f + c - 2 : f + c - 1;
    if (candidate <= 0) return -1;
    for (int index = candidate; index >= f + 1; --index) {
        int child = m_SceneList->ItemIndexToChildIndex(index);
        if (child >= 0 && m_SceneList->IsChildFullyInView(m_SceneList->GetChildAt(child))) return index;
    }
    return candidate;
}

void UI_MainUI_BaseCtrl::OnRollOverEvent() {
    if (m_Events.RollOver) m_Events.RollOver(m_eTagType);
}

void UI_MainUI_BaseCtrl::OnRollOutEvent() {
    if (m_Events.RollOut) m_Events.RollOut(m_eTagType);
}
