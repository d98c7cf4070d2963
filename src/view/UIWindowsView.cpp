#include "view/UIWindowsView.h"

#include "common/Log.h"
#include "common/UIWindows.h"
#include "ui/Stage.h"
#include "view/UIMgr.h"
#include "view/UIPkgNames.h"
#include "view/extra/FadeTipWindow.h"
#include "view/extra/UIBigLoading.h"
#include "view/extra/UI_AttributeTips_Window.h"
#include "view/home/UI_Dialogue_Windows.h"
#include "view/home/UI_Home_Window.h"
#include "view/home/UI_Login_Window.h"

std::shared_ptr<FadeTipWindow> UIWindowsView::s_FadeTip;
std::shared_ptr<UI_Common_Window> UIWindowsView::s_CommonWindow;
std::shared_ptr<UI_AttributeTips_Window> UIWindowsView::s_AttributeWindow;
std::shared_ptr<UI_Login_Window> UIWindowsView::s_LoginWindow;
std::shared_ptr<UI_Home_Window> UIWindowsView::s_HomeWindow;
std::shared_ptr<UI_StartDailgue_Window> UIWindowsView::s_StartDailgue;
std::shared_ptr<UI_EndDailgue_Window> UIWindowsView::s_EndDailgue;
std::shared_ptr<UI_ContinueWindow> UIWindowsView::s_ContinueWindow;
CommonData UIWindowsView::s_CommonData;
std::map<std::string, std::vector<std::shared_ptr<ui::Window>>> UIWindowsView::s_PackageWindows;

namespace {

// What the rules reach through the facade in common.
class ViewWindowsFacade : public IUIWindows {
public:
    void ShowFadeTips(const std::string& text, std::function<void()> closeEvent) override {
        UIWindowsView::ShowFadeTips(text, std::move(closeEvent));
    }
    void ShowLoseWindow() override { UIWindowsView::ShowLoseWindow(); }
    void ShowLoginWindow() override { UIWindowsView::ShowLoginWindow(); }
    void ShowHomeWindow() override { UIWindowsView::ShowHomeWindow(); }
    void ShowContinueWindow() override { UIWindowsView::ShowContinueWindow(); }
    void ShowStartDailgueWindow(std::function<void()> callback) override {
        UIWindowsView::ShowStartDailgueWindow(std::move(callback));
    }
    void ShowEndDailgueWindow(std::function<void()> callback) override {
        UIWindowsView::ShowEndDailgueWindow(std::move(callback));
    }
    void ShowBigLoading() override { UIBigLoading::Show(); }
    void HideBigLoading() override { UIBigLoading::Hide(); }
    // An advertisement in flight covers the game the same way.
    void ShowAdLoading() override { UIBigLoading::Show(); }
    void HideAdLoading() override { UIBigLoading::Hide(); }
    bool IsAdLoading() const override { return UIBigLoading::IsShow(); }
    Routine ShowUISync(std::string_view package, std::string_view view) override {
        return UIMgr::ShowUISync(ViewInfo{std::string(package), std::string(view)});
    }
    void HideUI(std::string_view package, std::string_view view) override {
        UIMgr::HideUI(ViewInfo{std::string(package), std::string(view)});
    }
};

}  // namespace

void UIWindowsView::Init() {
    if (ui::Stage* stage = ui::Stage::Current()) stage->SetModalLayerColor({9, 12, 14, 204});
    UIWindows::Install(std::make_shared<ViewWindowsFacade>());
}

void UIWindowsView::OnUpdate() {
    // Tips stay above windows opened after them; the loading cover stays above everything.
    if (s_FadeTip && s_FadeTip->IsShowing()) {
        ui::Object* root = s_FadeTip->Parent();
        int top = root->NumChildren() - 1;
        if (root->GetChildAt(top) != s_FadeTip.get()) root->SetChildIndex(s_FadeTip.get(), top);
    }
    UIBigLoading::KeepOnTop();
}

void UIWindowsView::ShowFadeTips(const std::string& text, std::function<void()> closeEvent) {
    if (!s_FadeTip) {
        s_FadeTip = std::make_shared<FadeTipWindow>();
        s_PackageWindows[UIPkgNames::PKG_GAMING].push_back(s_FadeTip);
    }
    s_FadeTip->CloseEvent = std::move(closeEvent);
    s_FadeTip->ShowTip(text);
}

void UIWindowsView::ShowCommonWindow(const std::string& content, std::function<void()> closeEvent,
                                     const std::string& confirm) {
    if (!s_CommonWindow) s_CommonWindow = std::make_shared<UI_Common_Window>(&s_CommonData);
    // A message over a showing one closes the first (its callback runs) before the new shows.
    if (s_CommonWindow->IsShowing()) s_CommonWindow->HideImmediately();
    s_CommonData.m_Content = content;
    s_CommonData.m_CloseEvent = std::move(closeEvent);
    s_CommonData.m_ComfrimBtn = confirm;
    s_CommonWindow->Show();
}

void UIWindowsView::ShowAttributeWindow(std::shared_ptr<AttributeData> attribute, ui::Vec2 position) {
    if (!s_AttributeWindow) s_AttributeWindow = std::make_shared<UI_AttributeTips_Window>();
    s_AttributeWindow->ShowAttribute(std::move(attribute), position);
}

void UIWindowsView::HideAttributeWindow() {
    if (s_AttributeWindow) s_AttributeWindow->HideBubble();
}

void UIWindowsView::ShowLoginWindow() {
    if (!s_LoginWindow) s_LoginWindow = std::make_shared<UI_Login_Window>();
    s_LoginWindow->Show();
}

void UIWindowsView::ShowHomeWindow() {
    if (!s_HomeWindow) s_HomeWindow = std::make_shared<UI_Home_Window>();
    s_HomeWindow->Show();
}

void UIWindowsView::ShowContinueWindow() {
    if (!s_ContinueWindow) s_ContinueWindow = std::make_shared<UI_ContinueWindow>();
    s_ContinueWindow->Show();
}

void UIWindowsView::ShowStartDailgueWindow(std::function<void()> callback) {
    if (!s_StartDailgue) s_StartDailgue = std::make_shared<UI_StartDailgue_Window>();
    s_StartDailgue->Open(std::move(callback));
}

void UIWindowsView::ShowEndDailgueWindow(std::function<void()> callback) {
    if (!s_EndDailgue) s_EndDailgue = std::make_shared<UI_EndDailgue_Window>();
    s_EndDailgue->Open(std::move(callback));
}

void UIWindowsView::ShowLoseWindow() {
    // The lose window comes with the game-state windows; until then the rules' call is noted.
    Log::Dev("UIWindows ShowLoseWindow: no lose window in this build");
}

void UIWindowsView::DestroyWindow(const std::string& pkgName) {
    if (pkgName != UIPkgNames::PKG_GAMING) return;
    auto it = s_PackageWindows.find(pkgName);
    if (it == s_PackageWindows.end()) return;
    for (auto& window : it->second) {
        window->HideImmediately();
        window->Dispose();
        if (window == s_FadeTip) s_FadeTip.reset();
    }
    s_PackageWindows.erase(it);
}

void UIWindowsView::DestroyAll() {
    DestroyWindow(UIPkgNames::PKG_GAMING);
    for (ui::Window* w : std::initializer_list<ui::Window*>{
             s_CommonWindow.get(), s_AttributeWindow.get(), s_LoginWindow.get(), s_HomeWindow.get(),
             s_StartDailgue.get(), s_EndDailgue.get(), s_ContinueWindow.get()}) {
        if (!w) continue;
        w->HideImmediately();
        w->Dispose();
    }
    s_FadeTip.reset();
    s_CommonWindow.reset();
    s_AttributeWindow.reset();
    s_LoginWindow.reset();
    s_HomeWindow.reset();
    s_StartDailgue.reset();
    s_EndDailgue.reset();
    s_ContinueWindow.reset();
    s_CommonData = CommonData{};
    s_PackageWindows.clear();
}
