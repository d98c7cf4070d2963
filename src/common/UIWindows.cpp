#include "common/UIWindows.h"

std::shared_ptr<IUIWindows> UIWindows::s_Windows;

void UIWindows::Install(std::shared_ptr<IUIWindows> windows) {
    s_Windows = std::move(windows);
}

void UIWindows::ShowFadeTips(const std::string& text, std::function<void()> closeEvent) {
    if (s_Windows) s_Windows->ShowFadeTips(text, std::move(closeEvent));
}

void UIWindows::ShowLoseWindow() {
    if (s_Windows) s_Windows->ShowLoseWindow();
}
