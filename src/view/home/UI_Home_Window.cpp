#include "view/home/UI_Home_Window.h"

#include "common/Log.h"
#include "ui/Package.h"
#include "view/UIPkgNames.h"
#include "view/home/HomeStart.h"

void UI_Home_Window::OnInit() {
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* start = pane->GetChild("startBtn"))
        start->OnClick([this](ui::EventContext&) {
            StartGameFromHome();
            HideImmediately();
        });
}
