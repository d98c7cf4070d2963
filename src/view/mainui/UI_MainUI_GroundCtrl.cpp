/*
 * Feeds the ground row from the place it was last given, which it keeps so that later redraws need
 * no argument.
 */
#include "view/mainui/UI_MainUI_GroundCtrl.h"

#include "logic/scene/SceneData.h"
#include "view/mainui/UI_MainUI_GroundCardItem.h"

void UI_MainUI_GroundCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_MainUI_BaseCtrl::OnCreate(std::move(root));
    BindList(m_RootComponent, "groundList");
}

std::shared_ptr<UI_MainUI_CardItem> UI_MainUI_GroundCtrl::CreateCardItem(ui::Object* item) {
    if (!item || !item->Self()) return nullptr;
    return UIBase::Create<UI_MainUI_GroundCardItem>(item->Self());
}

void UI_MainUI_GroundCtrl::OnHide() {
    UI_MainUI_BaseCtrl::OnHide();
    SetItemCount(0);
    ClearItems();
}

void UI_MainUI_GroundCtrl::RefreshItem(const SceneDataPtr& scene) {
    m_CurScene = scene;
    ForgetNewCards();
    ClearItems();
    // The call without arguments reads m_CurScene, so it has to be set by now.
    RefreshItem();
}

void UI_MainUI_GroundCtrl::RefreshItem() {
    // No place gives an empty list instead of skipping the call.
    SetCardList(m_CurScene ? m_CurScene->GroundList() : std::vector<CardDataPtr>{});
}
