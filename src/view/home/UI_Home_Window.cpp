#include "view/home/UI_Home_Window.h"

#include "view/UIWindowsView.h"

#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "ui/Package.h"
#include "view/UIPkgNames.h"
#include "view/extra/GameSettings.h"
#include "view/home/HomeStart.h"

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
    if (ui::Object* mods = pane->GetChild("modsBtn"))
        mods->OnClick([](ui::EventContext&) { UIWindowsView::ShowModsWindow(); });
    if (ui::Object* start = pane->GetChild("startBtn"))
        start->OnClick([this](ui::EventContext&) {
            StartGameFromHome();
            HideImmediately();
        });
}
