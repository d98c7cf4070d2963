#include "view/card/UI_Card_Item.h"

#include <algorithm>
#include <string>

#include "common/GameEnums.h"
#include "common/GameFunc.h"
#include "data/StaticData.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/scene/CardData.h"
#include "ui/Component.h"
#include "ui/Controller.h"

void UI_Card_Item::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_BaseItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Select = m_RootComponent->GetChild("select");
    m_OperateNode = m_RootComponent->GetChild("operateNode");
    m_OperateBtn = m_RootComponent->GetChild("operateBtn");
    m_SpendTime = m_RootComponent->GetChild("spendTime");
    m_NumNode = m_RootComponent->GetChild("numNode");
    m_Num = m_RootComponent->GetChild("num");
    m_Tag = m_RootComponent->GetChild("tag");
    m_OperateCtrl = m_RootComponent->GetController("operateCtrl");
    if (m_Select) m_Select->SetVisible(false);
    if (m_OperateBtn)
        m_OperateBtn->OnClick([this](ui::EventContext& ctx) {
            ctx.StopPropagation();
            if (m_OperateEvent) m_OperateEvent();
        });
}

void UI_Card_Item::RefreshItem(const CardDataPtr& card) {
    UI_Card_BaseItem::RefreshItem(card);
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

int32_t UI_Card_Item::HuntPercent(const InteractionInfo* info, const CardInfo* target, bool capped) {
    const CardInfo* tool = info ? StaticData::CardMgr().GetCardInfo(info->StartId) : nullptr;
    float h = tool ? tool->GetAttributeValue(ComAttributeType::Hunting) : 0.0f;
    float d = target ? target->GetAttributeValue(ComAttributeType::HuntingDifficult) : 0.0f;
    float chance = (h / 100.0f + 1.0f) / (d / 100.0f + 1.0f) * 100.0f;
    if (capped) chance = std::min(chance, 100.0f);
    return static_cast<int32_t>(chance);
}

void UI_Card_Item::RefreshOperate(const InteractionInfo* info) {
    m_CurOperate = info;
    if (m_OperateCtrl) m_OperateCtrl->SetSelectedIndex(1);
    if (!info) {
        UI_Card_BaseItem::FitCaption(m_OperateBtn, SystemTips::GetTipsContent("Operate_Select"));
        if (m_SpendTime) m_SpendTime->SetVisible(false);
        if (ui::Object* bg = m_RootComponent ? m_RootComponent->GetChild("spendTimeBg") : nullptr)
            bg->SetVisible(false);
        return;
    }
    UI_Card_BaseItem::FitCaption(m_OperateBtn, info->StrName);
    int32_t minutes = info->GetSpendTime();
    std::string chance;
    if (info->ActInfo.ID == static_cast<int32_t>(ActType::Hunt))
        // A sure hunt reads 100%, as the place cards show it, not 140%.
        chance = SystemTips::GetTipsContent("Operate_Hunt_SucPercent",
                                            {std::to_string(HuntPercent(info, m_CurCardInfo, true))});
    if (m_SpendTime) {
        m_SpendTime->SetVisible(minutes > 0);
        if (minutes > 0)
            UI_Card_BaseItem::FitCost(m_SpendTime, chance, GameFunc::GetSpendTimeDetailTips(minutes));
        else
            UI_Card_BaseItem::FitName(m_SpendTime, std::string());
        if (ui::Object* bg = m_RootComponent ? m_RootComponent->GetChild("spendTimeBg") : nullptr)
            bg->SetVisible(minutes > 0);
    }
}

void UI_Card_Item::CancelOperate() {
    m_CurOperate = nullptr;
    if (m_OperateCtrl) m_OperateCtrl->SetSelectedIndex(0);
}

bool UI_Card_Item::IsOperateShown() const {
    return m_OperateCtrl && m_OperateCtrl->SelectedIndex() == 1;
}

void UI_Card_Item::AddSignEffect(const std::shared_ptr<ui::Object>& sign, ui::Vec2 offset) {
    if (!sign || !m_RootComponent) return;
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
    UI_Card_BaseItem::ClearItem();
    m_ShownNum = 0;
    if (m_Select) m_Select->SetVisible(false);
    if (m_NumNode) m_NumNode->SetVisible(false);
    CancelOperate();
    RemoveSign();
}
