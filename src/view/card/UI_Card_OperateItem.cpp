/*
 * Puts an interaction's name, chance and time on a card face and takes them off again. OnCreate
 * finds the parts by name; ShowOperate fills them and turns "operateCtrl" to page 1, CancelOperate
 * turns it back to page 0, and IsOperateShown reads that page instead of a flag of its own.
 */
#include "view/card/UI_Card_OperateItem.h"

#include <algorithm>
#include <string>

#include "common/GameEnums.h"
#include "common/GameFunc.h"
#include "data/StaticData.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "ui/Component.h"
#include "ui/Controller.h"

void UI_Card_OperateItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_BaseItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Select = m_RootComponent->GetChild("select");
    m_OperateBtn = m_RootComponent->GetChild("operateBtn");
    m_SpendTime = m_RootComponent->GetChild("spendTime");
    m_OperateCtrl = m_RootComponent->GetController("operateCtrl");
    if (m_Select) m_Select->SetVisible(false);
    if (m_OperateBtn)
        m_OperateBtn->OnClick([this](ui::EventContext& ctx) {
            // The button sits inside the card, so a click left to go on would also reach whatever
            // listens on the card itself.
            ctx.StopPropagation();
            // Looked up at the click, so the event may be set or replaced after OnCreate.
            if (m_OperateEvent) m_OperateEvent();
        });
}

int32_t UI_Card_OperateItem::HuntPercent(float chance, bool capped) {
    if (capped) chance = std::min(chance, 100.0f);
    // The cast drops the fraction: 62.9 reads 62. A chance of 140 gives 100 when capped and 140
    // when not.
    return static_cast<int32_t>(chance);
}

void UI_Card_OperateItem::ShowOperate(const InteractionInfo& info) {
    // Only the address is kept, so the interaction must outlive its showing, until CancelOperate
    // clears it.
    m_CurOperate = &info;
    if (m_OperateCtrl) m_OperateCtrl->SetSelectedIndex(1);
    UI_Card_BaseItem::FitCaption(m_OperateBtn, info.StrName);
    // The time and the chance are the ones the rules will meet: the rules' own preview.
    const ActOutcome preview = ActRules::PreviewInteraction(info, nullptr, m_CurCardBaseData);
    const int32_t minutes = preview.minutes;
    std::string chance;
    // A negative chance leaves the text empty; a chance of 0 is still written.
    if (preview.chance >= 0)
        // A sure hunt reads 100%, as the place cards show it, not 140%.
        chance = SystemTips::GetTipsContent("Operate_Hunt_SucPercent",
                                            {std::to_string(HuntPercent(preview.chance, true))});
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

void UI_Card_OperateItem::CancelOperate() {
    m_CurOperate = nullptr;
    if (m_OperateCtrl) m_OperateCtrl->SetSelectedIndex(0);
}

bool UI_Card_OperateItem::IsOperateShown() const {
    return m_OperateCtrl && m_OperateCtrl->SelectedIndex() == 1;
}
