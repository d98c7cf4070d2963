/*
 * Draws the row of a place from one SceneData: the place's own card goes to a separate head item,
 * and its scene list goes to the card list of the base controller. RefreshItem with a scene stores
 * it and starts afresh; RefreshItem without arguments redraws from the stored scene. Hiding
 * empties the views but keeps that scene.
 */
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"

#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "view/card/UI_MainScene_Item.h"
#include "view/mainui/scene/UI_MainUI_SceneCardItem.h"

void UI_MainUI_SceneCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_MainUI_BaseCtrl::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    if (ui::Object* head = m_RootComponent->GetChild("scene"); head && head->Self())
        m_MainSceneItem = UIBase::Create<UI_MainScene_Item>(head->Self());
    BindList(m_RootComponent, "list");
}

void UI_MainUI_SceneCtrl::OnInitEvent(std::function<void(UI_MainScene_Item*)> click,
                                      std::function<void(UI_MainScene_Item*)> operate,
                                      std::function<void(UI_MainScene_Item*)> checkOperate) {
    if (m_MainSceneItem)
        m_MainSceneItem->OnInitEvent(std::move(click), std::move(operate), std::move(checkOperate));
}

std::shared_ptr<UI_MainUI_CardItem> UI_MainUI_SceneCtrl::CreateCardItem(ui::Object* item) {
    if (!item || !item->Self()) return nullptr;
    return UIBase::Create<UI_MainUI_SceneCardItem>(item->Self());
}

void UI_MainUI_SceneCtrl::OnShown() {
    UI_MainUI_BaseCtrl::OnShown();
    if (m_MainSceneItem) m_MainSceneItem->OnShown();
}

void UI_MainUI_SceneCtrl::OnHide() {
    UI_MainUI_BaseCtrl::OnHide();
    SetItemCount(0);
    ClearItems();
    if (m_MainSceneItem) {
        m_MainSceneItem->ClearItem();
        m_MainSceneItem->OnHide();
    }
}

// ClearItems drops the views of the former place before the list is filled, whereas the plain
// refresh leaves them for SetCardList to deal with.
void UI_MainUI_SceneCtrl::RefreshItem(const SceneDataPtr& scene) {
    m_CurScene = scene;
    ForgetNewCards();
    if (m_MainSceneItem) {
        m_MainSceneItem->ClearItem();
        if (scene) m_MainSceneItem->RefreshItem(scene->CurDardData());
    }
    ClearItems();
    RefreshItem();
}

void UI_MainUI_SceneCtrl::RefreshItem() {
    if (m_MainSceneItem) {
        m_MainSceneItem->ClearItem();
        if (m_CurScene) m_MainSceneItem->RefreshItem(m_CurScene->CurDardData());
    }
    // Without a scene an empty list is still handed on, so the row does not keep the cards of the
    // former place.
    SetCardList(m_CurScene ? m_CurScene->SceneList() : std::vector<CardDataPtr>{});
}
