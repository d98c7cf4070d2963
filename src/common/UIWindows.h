#pragma once

#include <functional>
#include <memory>
#include <string>

// What the rules ask of the windows: a fading tip and the lose window. The view layer installs
// the real windows at start-up; logic tests install a recorder. With nothing installed the calls
// are dropped, so the rules run headless.
class IUIWindows {
public:
    virtual ~IUIWindows() = default;
    virtual void ShowFadeTips(const std::string& text, std::function<void()> closeEvent) = 0;
    virtual void ShowLoseWindow() = 0;
};

class UIWindows {
public:
    static void Install(std::shared_ptr<IUIWindows> windows);
    static void ShowFadeTips(const std::string& text, std::function<void()> closeEvent = nullptr);
    static void ShowLoseWindow();

private:
    static std::shared_ptr<IUIWindows> s_Windows;
};
