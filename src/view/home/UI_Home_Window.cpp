#include "view/home/UI_Home_Window.h"

#include "common/Log.h"
#include "ui/Package.h"
#include "view/UIPkgNames.h"
#include "view/home/HomeStart.h"

void UI_Home_Window::OnInit() {
    auto pane = std::dynamic_pointer_cast<ui::Component>(
        ui::Packages::CreateObject(UIPkgNames::PKG_GAMING, "HomeView"));
    if (!pane) {
        Log::Error("HomeView is null");
        return;
    }
    SetContentPane(pane);
    MakeFullScreen();
    if (ui::Object* start = pane->GetChild("startBtn"))
        start->OnClick([this](ui::EventContext&) {
            StartGameFromHome();
            HideImmediately();
        });
}
