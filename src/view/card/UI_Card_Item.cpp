/*
 * Adds the stack count, attached signs and a hand-mode button to the shared interaction face. A
 * refresh fills the base face before the count, and ClearItem undoes all of it, signs included, so
 * that the face can show another card.
 */
#include "view/card/UI_Card_Item.h"

#include <string>

#include "data/tips/SystemTips.h"
#include "logic/scene/CardData.h"
#include "ui/Component.h"
#include "ui/Controller.h"

void UI_Card_Item::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_OperateItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_NumNode = m_RootComponent->GetChild("numNode");
    m_Num = m_RootComponent->GetChild("num");
    m_Tag = m_RootComponent->GetChild("tag");
}

void UI_Card_Item::RefreshItem(const CardDataPtr& card) {
    UI_Card_OperateItem::RefreshItem(card);
    int32_t n = card ? card->CurNum() : 0;
    m_ShownNum = n;
    if (m_Num) m_Num->SetText(std::to_string(n));
    if (m_NumNode) m_NumNode->SetVisible(n > 1);
}

void UI_Card_Item::RefreshNum(int32_t n) {
    m_ShownNum = n;
    if (m_Num) m_Num->SetText(std::to_string(n));
    if (n != 0 && m_NumNode) m_NumNode->SetVisible(n != 1);
}

void UI_Card_Item::RefreshOperate(const InteractionInfo* info) {
    if (info) {
        ShowOperate(*info);
        return;
    }
    // No interaction: the tool itself, in hand, and no time.
    m_CurOperate = nullptr;
    if (m_OperateCtrl) m_OperateCtrl->SetSelectedIndex(1);
    UI_Card_BaseItem::FitCaption(m_OperateBtn, SystemTips::GetTipsContent("Operate_Select"));
    if (m_SpendTime) m_SpendTime->SetVisible(false);
    if (ui::Object* bg = m_RootComponent ? m_RootComponent->GetChild("spendTimeBg") : nullptr)
        bg->SetVisible(false);
}

void UI_Card_Item::AddSignEffect(const std::shared_ptr<ui::Object>& sign, ui::Vec2 offset) {
    if (!sign || !m_RootComponent) return;
    // Taken out before the indexes are read: a sign already on this face would otherwise shift
    // them when it moved. With the tag at index 4, the sign goes in at 5.
    sign->RemoveFromParent();
    ui::Vec2 at = offset;
    int index = m_RootComponent->NumChildren();
    if (m_Tag && m_Tag->Parent() == m_RootComponent) {
        at = m_Tag->Position() + offset;
        index = m_RootComponent->GetChildIndex(m_Tag) + 1;
    }
    sign->SetPosition(at);
    m_RootComponent->AddChildAt(sign, index);
    m_SignList.push_back(sign);
}

void UI_Card_Item::RemoveSign() {
    for (auto& sign : m_SignList)
        if (sign->Parent() == m_RootComponent) sign->RemoveFromParent();
    m_SignList.clear();
}

void UI_Card_Item::ClearItem() {
    UI_Card_OperateItem::ClearItem();
    m_ShownNum = 0;
    if (m_Select) m_Select->SetVisible(false);
    if (m_NumNode) m_NumNode->SetVisible(false);
    CancelOperate();
    RemoveSign();
}
