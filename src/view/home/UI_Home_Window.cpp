#include "view/home/UI_Home_Window.h"

#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "logic/run/RunLogic.h"
#include "ui/Package.h"
#include "view/UIPkgNames.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSettings.h"
#include "view/home/HomeStart.h"
#include "view/home/UI_Journal_Windows.h"

std::string UI_Home_Window::RecordText() {
    const PlayerSettings& kept = GameSettings::Current();
    if (kept.rescues <= 0) return {};
    const std::string day = std::to_string(kept.quickestRescueDay);
    if (kept.rescues == 1) return SystemTips::GetTipsContent("Home_Record_Once", {day});
    return SystemTips::GetTipsContent("Home_Record", {std::to_string(kept.rescues), day});
}

void UI_Home_Window::OnShown() {
    ui::Window::OnShown();
    if (ui::Component* pane = ContentPane())
        if (ui::Object* record = pane->GetChild("record")) record->SetText(RecordText());
}

void UI_Home_Window::OnInit() {
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* start = pane->GetChild("startBtn"))
        start->OnClick([this](ui::EventContext&) {
            RunLogic::ChooseNextStart(std::nullopt);
            StartGameFromHome();
            HideImmediately();
        });
    if (ui::Object* daily = pane->GetChild("dailyBtn"))
        daily->OnClick([this](ui::EventContext&) {
            const RunStart today = RunLogic::TodaysJournal();
            RunLogic::ChooseNextStart(today);
            if (today.practice)
                UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Journal_Daily_Practice"));
            StartGameFromHome();
            HideImmediately();
        });
    if (ui::Object* seed = pane->GetChild("seedBtn"))
        seed->OnClick([](ui::EventContext&) {
            if (auto* window = UIWindowsView::Get<UI_Seed_Window>()) window->Show();
        });
    if (ui::Object* journals = pane->GetChild("journalsBtn"))
        journals->OnClick([](ui::EventContext&) {
            if (auto* window = UIWindowsView::Get<UI_Journals_Window>()) window->Show();
        });
}
