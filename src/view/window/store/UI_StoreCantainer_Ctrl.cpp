/*
 * Shows an open container as a head item, with the container's own card and load bar, and a row of
 * the cards inside. Opening keeps the store and draws both parts from it; later refreshes reuse
 * that held store, and closing drops it and empties both.
 */
#include "view/window/store/UI_StoreCantainer_Ctrl.h"

#include "data/card/CardInfo.h"
#include "logic/scene/CardBaseData.h"
#include "logic/store/StoreData.h"
#include "ui/Button.h"
#include "view/card/UI_Card_BaseItem.h"
#include "view/card/UI_Card_Item.h"
#include "view/window/store/UI_Store_CardItem.h"
#include "view/window/store/UI_StroeCantainer_StoreItem.h"

void UI_StroeCantainer_StoreItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_MainUI_CardItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    ui::Object* faceRoot = m_RootComponent->GetChild("card");
    m_BaseItem = UIBase::Create<UI_Card_Item>(faceRoot && faceRoot->Self() ? faceRoot->Self() : m_ObjRoot);
    m_KgCom = m_RootComponent->GetChild<ui::ProgressBar>("kgCom");
    if (ui::Object* close = m_RootComponent->GetChild("operateBtn"))
        close->OnClick([this](ui::EventContext& ctx) {
            ctx.StopPropagation();
            if (m_CloseEvent) m_CloseEvent();
        });
}

void UI_StroeCantainer_StoreItem::RefreshStore(const StoreDataPtr& store) {
    // Clearing comes first, so a null store leaves the head empty instead of showing the previous
    // container.
    DestroyItem();
    if (!store) return;
    UI_MainUI_CardItem::RefreshItem(store->CurCard());
    if (m_KgCom) {
        const CardBasePtr& card = store->CurCard();
        float most = card ? card->GetAttributeValue(ComAttributeType::Bearing) : 0.0f;
        // The card's Bearing attribute sets the full mark of the bar. With no card or a value of
        // zero or less, the store's own limit steps in: attribute 0 and BearingMax 20 give a bar
        // of 20.
        if (most <= 0.0f) most = static_cast<float>(store->BearingMax());
        m_KgCom->SetMax(most);
        m_KgCom->SetValue(store->CurBearing());
    }
}

void UI_StoreCantainer_Ctrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_MainUI_BaseCtrl::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    if (ui::Object* head = m_RootComponent->GetChild("store"); head && head->Self()) {
        m_StoreItem = UIBase::Create<UI_StroeCantainer_StoreItem>(head->Self());
        m_StoreItem->SetCloseEvent([this] { ClosePanel(); });
    }
    BindList(m_RootComponent, "list");
}

std::shared_ptr<UI_MainUI_CardItem> UI_StoreCantainer_Ctrl::CreateCardItem(ui::Object* item) {
    if (!item || !item->Self()) return nullptr;
    return UIBase::Create<UI_Store_CardItem>(item->Self());
}

// Opens the panel on a store, or closes it when given null.
void UI_StoreCantainer_Ctrl::RefreshItem(const StoreDataPtr& store) {
    m_CurStore = store;
    if (m_ObjRoot) m_ObjRoot->SetVisible(store != nullptr);
    if (!store) {
        ClosePanel();
        return;
    }
    ClearItems();
    RefreshItem();
}

void UI_StoreCantainer_Ctrl::RefreshItem() {
    if (!m_CurStore) return;
    if (m_StoreItem) m_StoreItem->RefreshStore(m_CurStore);
    SetCardList(m_CurStore->CardList());
    if (ui::Object* hint = m_RootComponent ? m_RootComponent->GetChild("hint") : nullptr)
        hint->SetVisible(m_CurStore->CardList().empty());
}

void UI_StoreCantainer_Ctrl::ClosePanel() {
    // With the store dropped, RefreshItem without arguments returns at once until another store is
    // opened.
    m_CurStore.reset();
    SetItemCount(0);
    ClearItems();
    if (m_StoreItem) m_StoreItem->DestroyItem();
    if (m_ObjRoot) m_ObjRoot->SetVisible(false);
}

void UI_StoreCantainer_Ctrl::OnHide() {
    UI_MainUI_BaseCtrl::OnHide();
    ClosePanel();
}
