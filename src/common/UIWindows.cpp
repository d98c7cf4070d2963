/*
 * Passes window requests from static functions on to one shared implementation kept in s_Windows.
 * Each forwarder tests that pointer at the time of the call, so a request made before Install is
 * not kept for replay.
 */
#include "common/UIWindows.h"

std::shared_ptr<IUIWindows> UIWindows::s_Windows;

// Replaces the previous implementation and gives up the share in it held here; passing null goes
// back to dropping the calls.
void UIWindows::Install(std::shared_ptr<IUIWindows> windows) {
    s_Windows = std::move(windows);
}

void UIWindows::ShowCommonWindow(const std::string& text) {
    if (s_Windows) s_Windows->ShowCommonWindow(text);
}

// With no windows installed closeEvent is discarded without being called, so nothing that depends
// on it will run.
void UIWindows::ShowFadeTips(const std::string& text, std::function<void()> closeEvent) {
    if (s_Windows) s_Windows->ShowFadeTips(text, std::move(closeEvent));
}

void UIWindows::ShowLoseWindow() {
    if (s_Windows) s_Windows->ShowLoseWindow();
}

void UIWindows::ShowLoginWindow() {
    if (s_Windows) s_Windows->ShowLoginWindow();
}

void UIWindows::ShowHomeWindow() {
    if (s_Windows) s_Windows->ShowHomeWindow();
}

void UIWindows::ShowContinueWindow() {
    if (s_Windows) s_Windows->ShowContinueWindow();
}

void UIWindows::ShowStartDailgueWindow(std::function<void()> callback) {
    if (s_Windows) s_Windows->ShowStartDailgueWindow(std::move(callback));
}

void UIWindows::ShowEndDailgueWindow(std::function<void()> callback) {
    if (s_Windows) s_Windows->ShowEndDailgueWindow(std::move(callback));
}

void UIWindows::ShowBigLoading() {
    if (s_Windows) s_Windows->ShowBigLoading();
}

void UIWindows::HideBigLoading() {
    if (s_Windows) s_Windows->HideBigLoading();
}

void UIWindows::ShowAdLoading() {
    if (s_Windows) s_Windows->ShowAdLoading();
}

void UIWindows::HideAdLoading() {
    if (s_Windows) s_Windows->HideAdLoading();
}

// Also false when nothing is installed, so code polling for the end of the overlay does not wait.
bool UIWindows::IsAdLoading() {
    return s_Windows && s_Windows->IsAdLoading();
}

Routine UIWindows::ShowUISync(std::string_view package, std::string_view view) {
    if (!s_Windows) return {};
    return s_Windows->ShowUISync(package, view);
}

void UIWindows::HideUI(std::string_view package, std::string_view view) {
    if (s_Windows) s_Windows->HideUI(package, view);
}
