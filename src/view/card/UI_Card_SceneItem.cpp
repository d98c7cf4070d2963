#include "view/card/UI_Card_SceneItem.h"

#include <string>

#include "common/GameEnums.h"
#include "common/GameFunc.h"
#include "common/Log.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/scene/CardData.h"
#include "ui/Component.h"
#include "ui/Controller.h"
#include "view/card/UI_Card_Item.h"

void UI_Card_SceneItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_BaseItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_OperateText = m_RootComponent->GetChild("operateText");
    m_Select = m_RootComponent->GetChild("select");
    m_SignNode = m_RootComponent->GetChild("signNode");
    m_OperateNode = m_RootComponent->GetChild("operateNode");
    m_OperateBtn = m_RootComponent->GetChild("operateBtn");
    m_SpendTime = m_RootComponent->GetChild("spendTime");
    m_OperateCtrl = m_RootComponent->GetController("operateCtrl");
    if (m_Select) m_Select->SetVisible(false);
    if (m_OperateBtn)
        m_OperateBtn->OnClick([this](ui::EventContext& ctx) {
            ctx.StopPropagation();
            if (m_OperateEvent) m_OperateEvent();
        });
}

void UI_Card_SceneItem::RefreshItem(const CardDataPtr& card) {
    UI_Card_BaseItem::RefreshItem(card);
    if (!m_CurCardInfo) {
        Log::Dev("空");
        return;
    }
    if (m_SignNode) m_SignNode->SetVisible(m_CurCardInfo->Type == CardType::RoadSign);
}

void UI_Card_SceneItem::RefreshOperate(const InteractionInfo* info) {
    if (!info) return;
    if (m_OperateCtrl) m_OperateCtrl->SetSelectedIndex(1);
    UI_Card_BaseItem::FitCaption(m_OperateBtn, info->StrName);
    int32_t minutes = info->GetSpendTime();
    std::string chance;
    if (info->ActInfo.ID == static_cast<int32_t>(ActType::Hunt))
        chance = SystemTips::GetTipsContent(
            "Operate_Hunt_SucPercent",
            {std::to_string(UI_Card_Item::HuntPercent(info, m_CurCardInfo, true))});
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

void UI_Card_SceneItem::CancelOperate() {
    if (m_OperateCtrl) m_OperateCtrl->SetSelectedIndex(0);
}

bool UI_Card_SceneItem::IsOperateShown() const {
    return m_OperateCtrl && m_OperateCtrl->SelectedIndex() == 1;
}

void UI_Card_SceneItem::ClearItem() {
    UI_Card_BaseItem::ClearItem();
    if (m_Select) m_Select->SetVisible(false);
    if (m_SignNode) m_SignNode->SetVisible(false);
    CancelOperate();
}
