/*
 * Writes the game day and the clock into two text children, each through a tips template filled
 * with current GameLogic values. Nothing is cached, so the texts change only when RefreshItem
 * runs.
 */
#include "view/mainui/UI_MainUI_TimeCtrl.h"

#include <cstdio>
#include <string>

#include "data/tips/SystemTips.h"
#include "logic/game/GameLogic.h"
#include "ui/Component.h"

void UI_MainUI_TimeCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Daily = m_RootComponent->GetChild("Daily");
    m_Time = m_RootComponent->GetChild("Time");
}

void UI_MainUI_TimeCtrl::OnShown() {
    UIBase::OnShown();
    RefreshItem();
}

// The width is a minimum: 12 stays "12" and 123 would come out whole.
std::string UI_MainUI_TimeCtrl::TwoDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
    return text;
}

void UI_MainUI_TimeCtrl::RefreshItem() {
    if (m_Daily)
        m_Daily->SetText(
            SystemTips::GetTipsContent("MainUI_Time_Daily", {std::to_string(GameLogic::GameDay())}));
    if (m_Time)
        m_Time->SetText(SystemTips::GetTipsContent(
            "MainUI_Time_Date", {TwoDigits(GameLogic::TotalHours()), TwoDigits(GameLogic::TotalMinutes())}));
}
