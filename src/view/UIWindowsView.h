#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Types.h"
#include "view/extra/UI_Common_Window.h"

class AttributeData;
class FadeTipWindow;
class UI_AttributeTips_Window;
class UI_Home_Window;
class UI_Login_Window;
class UI_StartDailgue_Window;
class UI_EndDailgue_Window;
class UI_ContinueWindow;
namespace ui {
class Window;
}

// The one way every window opens: each window is made once, on first use, given its arguments
// and shown. It also stands behind the facade the rules call (UIWindows in common), installed
// by Init.
class UIWindowsView {
public:
    static void Init();
    static void OnUpdate();

    static void ShowFadeTips(const std::string& text, std::function<void()> closeEvent = nullptr);
    static void ShowCommonWindow(const std::string& content, std::function<void()> closeEvent = nullptr,
                                 const std::string& confirm = {});
    static void ShowAttributeWindow(std::shared_ptr<AttributeData> attribute, ui::Vec2 position);
    static void HideAttributeWindow();
    static void ShowLoginWindow();
    static void ShowHomeWindow();
    static void ShowLoseWindow();
    static void ShowContinueWindow();
    static void ShowStartDailgueWindow(std::function<void()> callback);
    static void ShowEndDailgueWindow(std::function<void()> callback);
    // Hides, disposes and forgets every window registered for the package.
    static void DestroyWindow(const std::string& pkgName);
    // Forgets every window (at quit and between tests).
    static void DestroyAll();

    static FadeTipWindow* FadeTips() { return s_FadeTip.get(); }
    static UI_Common_Window* CommonWindow() { return s_CommonWindow.get(); }
    static UI_AttributeTips_Window* AttributeWindow() { return s_AttributeWindow.get(); }
    static UI_Login_Window* LoginWindow() { return s_LoginWindow.get(); }
    static UI_Home_Window* HomeWindow() { return s_HomeWindow.get(); }
    static UI_StartDailgue_Window* StartDailgueWindow() { return s_StartDailgue.get(); }
    static UI_ContinueWindow* ContinueWindow() { return s_ContinueWindow.get(); }

private:
    static std::shared_ptr<FadeTipWindow> s_FadeTip;
    static std::shared_ptr<UI_Common_Window> s_CommonWindow;
    static std::shared_ptr<UI_AttributeTips_Window> s_AttributeWindow;
    static std::shared_ptr<UI_Login_Window> s_LoginWindow;
    static std::shared_ptr<UI_Home_Window> s_HomeWindow;
    static std::shared_ptr<UI_StartDailgue_Window> s_StartDailgue;
    static std::shared_ptr<UI_EndDailgue_Window> s_EndDailgue;
    static std::shared_ptr<UI_ContinueWindow> s_ContinueWindow;
    static CommonData s_CommonData;
    static std::map<std::string, std::vector<std::shared_ptr<ui::Window>>> s_PackageWindows;
};
