/*
 * Builds the hand's slot views once, at creation, and afterwards only swaps their contents from
 * StoreLogic's bag array. OnInit has to follow OnCreate, because it passes the row callbacks to
 * slots that already exist. Showing the row refreshes it, and hiding it empties the slots.
 */
#include "view/mainui/UI_MainUI_BagCtrl.h"

#include "ui/List.h"
#include "view/mainui/UI_Card_BagItem.h"

void UI_MainUI_BagCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_BagList = m_RootComponent->GetChild<ui::List>("bagList");
    if (!m_BagList) return;
    // Items already in the list go first, so that list position and slot index agree.
    m_BagList->RemoveChildrenToPool();
    for (int i = 0; i < StoreLogic::s_BagNum; ++i) {
        ui::Object* item = m_BagList->AddItemFromPool();
        // A failed item ends the filling and leaves the remaining slots null, which is why the
        // other methods test each slot.
        if (!item || !item->Self()) break;
        m_Slots[static_cast<size_t>(i)] = UIBase::Create<UI_Card_BagItem>(item->Self(), i);
    }
    // The slots stand where they will be drawn from the start (a drop looks them up by place).
    m_BagList->EnsureLayout();
    // The handlers read m_Events when the event fires, so they can be registered before OnInit
    // fills it.
    m_BagList->OnRollOver([this](ui::EventContext&) {
        if (m_Events.RollOver) m_Events.RollOver(TagType::Hand);
    });
    m_BagList->OnRollOut([this](ui::EventContext&) {
        if (m_Events.RollOut) m_Events.RollOut(TagType::Hand);
    });
}

void UI_MainUI_BagCtrl::OnInit(const UI_MainUI_RowEvents& events) {
    m_Events = events;
    for (auto& slot : m_Slots)
        if (slot) slot->OnInit(events);
}

void UI_MainUI_BagCtrl::OnShown() {
    UIBase::OnShown();
    for (auto& slot : m_Slots)
        if (slot && slot->Root()) slot->Root()->SetVisible(true);
    RefreshItem();
}

void UI_MainUI_BagCtrl::OnHide() {
    UIBase::OnHide();
    for (auto& slot : m_Slots)
        if (slot) {
            slot->DestroyItem();
            if (slot->Root()) slot->Root()->SetVisible(false);
        }
}

// Slot i shows entry i of the bag array. Each slot is emptied before it is filled, so nothing of
// the previous card stays.
void UI_MainUI_BagCtrl::RefreshItem() {
    const auto& bag = StoreLogic::CurBagCardArray();
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (!m_Slots[i]) continue;
        m_Slots[i]->DestroyItem();
        m_Slots[i]->RefreshItem(bag[i]);
    }
}

UI_Card_BagItem* UI_MainUI_BagCtrl::GetItem(const ui::Object* object) const {
    for (const auto& slot : m_Slots)
        if (slot && slot->Root() == object) return slot.get();
    return nullptr;
}

// Null for an index out of range, such as -1, and for a slot that was never made.
UI_Card_BagItem* UI_MainUI_BagCtrl::Slot(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Slots.size())) return nullptr;
    return m_Slots[static_cast<size_t>(index)].get();
}
