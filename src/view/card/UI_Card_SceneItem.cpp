/*
 * Fills the face of a place and shows its sign node for road signs only. RefreshItem lets the base
 * classes set m_CurCardInfo first and then reads the card type from it. ClearItem also hides the
 * selection mark and takes the interaction button down.
 */
#include "view/card/UI_Card_SceneItem.h"

#include "common/GameEnums.h"
#include "common/Log.h"
#include "data/card/CardInfo.h"
#include "logic/scene/CardData.h"
#include "ui/Component.h"

void UI_Card_SceneItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_OperateItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_OperateText = m_RootComponent->GetChild("operateText");
    m_SignNode = m_RootComponent->GetChild("signNode");
}

void UI_Card_SceneItem::RefreshItem(const CardDataPtr& card) {
    UI_Card_OperateItem::RefreshItem(card);
    if (!m_CurCardInfo) {
        Log::Dev("空");
        return;
    }
    if (m_SignNode) m_SignNode->SetVisible(m_CurCardInfo->Type == CardType::RoadSign);
}

void UI_Card_SceneItem::RefreshOperate(const InteractionInfo* info) {
    if (info) ShowOperate(*info);
}

void UI_Card_SceneItem::ClearItem() {
    UI_Card_OperateItem::ClearItem();
    if (m_Select) m_Select->SetVisible(false);
    if (m_SignNode) m_SignNode->SetVisible(false);
    CancelOperate();
}
