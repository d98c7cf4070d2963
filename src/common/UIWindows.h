#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/Routine.h"

// What the rules ask of the windows: tips, the lose window, the home-flow windows and dialogues,
// the loading cover and the main game view. The view layer installs the real windows at
// start-up; logic tests install a recorder. With nothing installed the calls are dropped (a view
// "shows" at once), so the rules run headless.
class IUIWindows {
public:
    virtual ~IUIWindows() = default;
    virtual void ShowFadeTips(const std::string& text, std::function<void()> closeEvent) = 0;
    virtual void ShowLoseWindow() = 0;

    // The home flow: login, home, the continue offer, the opening and closing dialogues.
    virtual void ShowLoginWindow() {}
    virtual void ShowHomeWindow() {}
    virtual void ShowContinueWindow() {}
    // A message the player closes, such as why a journal cannot go on.
    virtual void ShowCommonWindow(const std::string& text) { (void)text; }
    virtual void ShowStartDailgueWindow(std::function<void()> callback) { (void)callback; }
    virtual void ShowEndDailgueWindow(std::function<void()> callback) { (void)callback; }
    // The full-screen loading cover that blocks touches while a game is built.
    virtual void ShowBigLoading() {}
    virtual void HideBigLoading() {}
    // The small overlay that waits for an advertisement.
    virtual void ShowAdLoading() {}
    virtual void HideAdLoading() {}
    virtual bool IsAdLoading() const { return false; }
    // Shows a full-screen view of a UI package; the routine ends when the view is shown.
    virtual Routine ShowUISync(std::string_view package, std::string_view view) {
        (void)package;
        (void)view;
        return {};
    }
    virtual void HideUI(std::string_view package, std::string_view view) {
        (void)package;
        (void)view;
    }
};

class UIWindows {
public:
    static void Install(std::shared_ptr<IUIWindows> windows);
    static const std::shared_ptr<IUIWindows>& Installed() { return s_Windows; }

    static void ShowFadeTips(const std::string& text, std::function<void()> closeEvent = nullptr);
    static void ShowLoseWindow();
    static void ShowLoginWindow();
    static void ShowHomeWindow();
    static void ShowContinueWindow();
    static void ShowCommonWindow(const std::string& text);
    static void ShowStartDailgueWindow(std::function<void()> callback);
    static void ShowEndDailgueWindow(std::function<void()> callback);
    static void ShowBigLoading();
    static void HideBigLoading();
    static void ShowAdLoading();
    static void HideAdLoading();
    static bool IsAdLoading();
    static Routine ShowUISync(std::string_view package, std::string_view view);
    static void HideUI(std::string_view package, std::string_view view);

private:
    static std::shared_ptr<IUIWindows> s_Windows;
};
