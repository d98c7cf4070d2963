/*
 * Hands the start press to SDKMain and opens the home window only from the login's completion
 * callback, so this window stays up until the login completes.
 */
#include "view/home/UI_Login_Window.h"

#include "thirdtool/SDKMain.h"
#include "view/UIWindowsView.h"

void UI_Login_Window::OnInit() {
    WindowEx::OnInit();
    if (!ContentPane()) return;
    if (ui::Object* start = ContentPane()->GetChild("startBtn"))
        start->OnClick([this](ui::EventContext&) { OnStartClicked(); });
}

void UI_Login_Window::OnStartClicked() {
    SDKMain::OnLoginEvent([this] {
        UIWindowsView::ShowHomeWindow();
        HideImmediately();
    });
}
