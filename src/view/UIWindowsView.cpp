/*
 * Makes the game's windows on demand from the entries of WindowTable, keeps one of each name, and
 * shows, hides and destroys them. A request by type or name first looks in the shared s_Windows
 * cache; on a miss the matching table entry is built by Make and stored, so later requests get the
 * same window with its state. Lookups that create and lookups that only find are separate, and
 * hiding uses the second kind. Init must run before the rules can reach the windows through the
 * installed facade, and OnUpdate keeps the stacking order right every frame.
 */
#include "view/UIWindowsView.h"

#include "common/Log.h"
#include "common/UIWindows.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "view/UIMgr.h"
#include "view/UIPkgNames.h"
#include "view/blueprint/UI_BluePrint_Window.h"
#include "view/extra/FadeTipWindow.h"
#include "view/extra/UIBigLoading.h"
#include "view/extra/UI_AttributeTips_Window.h"
#include "view/extra/UI_Common_Window.h"
#include "view/guide/UI_Guide_Window.h"
#include "view/home/UI_Dialogue_Windows.h"
#include "view/home/UI_Home_Window.h"
#include "view/home/UI_Login_Window.h"
#include "view/home/UI_Mods_Window.h"
#include "view/window/AddNewCard/UI_AddCards_Window.h"
#include "view/window/Airdrop/UI_Airdrop_Window.h"
#include "view/window/CardDetail/UI_CardDetail_Window.h"
#include "view/window/Rest/UI_Rest_Window.h"
#include "view/window/Search/UI_Search_Window.h"
#include "view/window/Setting/UI_Setting_Window.h"
#include "view/window/SpendTime/UI_SpendTime_Window.h"
#include "view/window/StartEnd/UI_Lose_Window.h"

// Owns the windows; the raw pointers handed out by the lookups stay good only until Destroy or
// DestroyAll drops the entry. std::less<> lets find take a string_view without building a
// std::string.
std::map<std::string, std::shared_ptr<ui::Window>, std::less<>> UIWindowsView::s_Windows;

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
    // The rules give only the text; the close callback and the button label keep their default
    // arguments.
    void ShowCommonWindow(const std::string& text) override { UIWindowsView::ShowCommonWindow(text); }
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
    // Both pairs of loading calls drive the one UIBigLoading cover, so this cannot tell an
    // advertisement's cover from one raised by ShowBigLoading.
    bool IsAdLoading() const override { return UIBigLoading::IsShow(); }
    // Full-screen views are not in the window cache: they go to UIMgr, keyed by package and view
    // name, and passing a ViewInfo picks the overload that uses the registered maker.
    Routine ShowUISync(std::string_view package, std::string_view view) override {
        return UIMgr::ShowUISync(ViewInfo{std::string(package), std::string(view)});
    }
    void HideUI(std::string_view package, std::string_view view) override {
        UIMgr::HideUI(ViewInfo{std::string(package), std::string(view)});
    }
};

}  // namespace

void UIWindowsView::Init() {
    // Alpha 204 of 255 makes the layer behind a modal window 80% opaque. Without a current stage
    // the colour is skipped, but the facade below is still installed.
    if (ui::Stage* stage = ui::Stage::Current()) stage->SetModalLayerColor({9, 12, 14, 204});
    UIWindows::Install(std::make_shared<ViewWindowsFacade>());
}

void UIWindowsView::OnUpdate() {
    // Tips stay above windows opened after them; the loading cover stays above everything.
    if (FadeTipWindow* tips = Find<FadeTipWindow>(); tips && tips->IsShowing()) {
        // A showing window is taken to have a parent; the IsShowing test above is what guards this
        // dereference.
        ui::Object* root = tips->Parent();
        // Child indices start at 0 and the last one is in front: with 5 children top is 4, so tips
        // at index 2 move to 4. When they are already last, the child list is left alone.
        int top = root->NumChildren() - 1;
        if (root->GetChildAt(top) != tips) root->SetChildIndex(tips, top);
    }
    // Has to come after the tips are raised, or they would end up above the cover.
    UIBigLoading::KeepOnTop();
}

// A linear search where the first match wins; the result points at the table's own entry, and an
// unknown name gives null without logging.
const WindowDesc* UIWindowsView::DescOf(std::string_view name) {
    for (const WindowDesc& desc : WindowTable())
        if (desc.Name == name) return &desc;
    return nullptr;
}

// Works backwards from the cached pointer to its name, then to the table. A window that Destroy
// has taken out of the cache gives null, even while it is still hiding.
const WindowDesc* UIWindowsView::DescOf(const ui::Window* window) {
    if (!window) return nullptr;
    for (const auto& [name, made] : s_Windows)
        if (made.get() == window) return DescOf(name);
    return nullptr;
}

// Builds without looking in the cache, so callers check it first; a second call for the same name
// would replace the stored window without hiding or disposing it.
ui::Window* UIWindowsView::Make(const WindowDesc& desc) {
    auto window = desc.Controller.Make();
    // The cast gives null both when nothing was created and when the object is not a component, so
    // either case ends in the error below.
    auto pane = std::dynamic_pointer_cast<ui::Component>(
        ui::Packages::CreateObject(desc.PackageName, desc.ComponentName));
    // A window without its content still opens (empty), so whoever waits on it is not stuck.
    if (pane)
        window->SetContentPane(pane);
    else
        Log::Error(desc.ComponentName + " is null");
    window->SetTouchable(desc.Touchable);
    window->SetModal(desc.Modal);
    // Runs after the pane is attached, so the placing applies to the window together with its
    // content. A Placed window gets no position here.
    switch (desc.Form) {
        case WindowForm::Centred:
            window->Center(true);
            break;
        case WindowForm::FullScreen:
            window->MakeFullScreen();
            break;
        case WindowForm::Placed:
            break;
    }
    // Taken before the move, which leaves the shared pointer empty.
    ui::Window* made = window.get();
    s_Windows[desc.Name] = std::move(window);
    return made;
}

// Both the lookup and the build stop at the first table entry of that type, so they agree on the
// name. Null means that the type has no entry.
ui::Window* UIWindowsView::GetByType(std::type_index type) {
    if (ui::Window* made = FindByType(type)) return made;
    for (const WindowDesc& desc : WindowTable())
        if (desc.Controller.Type == type) return Make(desc);
    Log::Error(std::string("UIWindows: no window is described for ") + type.name());
    return nullptr;
}

// Never creates: null means either that the type has no entry or that its window is not made yet.
ui::Window* UIWindowsView::FindByType(std::type_index type) {
    for (const WindowDesc& desc : WindowTable())
        if (desc.Controller.Type == type) return Find(desc.Name);
    return nullptr;
}

ui::Window* UIWindowsView::Get(std::string_view name) {
    if (ui::Window* made = Find(name)) return made;
    if (const WindowDesc* desc = DescOf(name)) return Make(*desc);
    Log::Error("UIWindows: no window is described as " + std::string(name));
    return nullptr;
}

ui::Window* UIWindowsView::Find(std::string_view name) {
    auto it = s_Windows.find(name);
    return it == s_Windows.end() ? nullptr : it->second.get();
}

bool UIWindowsView::IsShowing(std::string_view name) {
    ui::Window* window = Find(name);
    return window && window->IsShowing();
}

// Goes through the window's own hide animation, unlike Destroy, which hides at once. A window that
// was never made is left unmade.
void UIWindowsView::Hide(std::string_view name) {
    if (ui::Window* window = Find(name)) window->Hide();
}

namespace {
// Holds a single listener; setting another replaces it, and an empty function turns it off.
std::function<void(const std::string&)> s_TipHeard;
}  // namespace

void UIWindowsView::SetTipHeard(std::function<void(const std::string&)> heard) {
    s_TipHeard = std::move(heard);
}

void UIWindowsView::ShowFadeTips(const std::string& text, std::function<void()> closeEvent) {
    // The listener hears the text before the window is looked up, so it is told even when no tip
    // can be shown.
    if (s_TipHeard) s_TipHeard(text);
    FadeTipWindow* tips = Get<FadeTipWindow>();
    if (!tips) return;
    // Set before ShowTip so that the callback is in place when the tip starts.
    tips->CloseEvent = std::move(closeEvent);
    tips->ShowTip(text);
}

void UIWindowsView::ShowCommonWindow(const std::string& content, std::function<void()> closeEvent,
                                     const std::string& confirm) {
    UI_Common_Window* window = Get<UI_Common_Window>();
    if (!window) return;
    // A message over a showing one closes the first (its callback runs) before the new shows.
    if (window->IsShowing()) window->HideImmediately();
    // Filled only after the hide above; written earlier, the new callback would take the old one's
    // place before the first message had closed.
    CommonData& data = window->Data();
    data.m_Content = content;
    data.m_CloseEvent = std::move(closeEvent);
    data.m_ComfrimBtn = confirm;
    window->Show();
}

void UIWindowsView::ShowAttributeWindow(std::shared_ptr<AttributeData> attribute, ui::Vec2 position) {
    if (auto* bubble = Get<UI_AttributeTips_Window>()) bubble->ShowAttribute(std::move(attribute), position);
}

void UIWindowsView::ShowAttributeWindowBeside(std::shared_ptr<AttributeData> attribute, ui::Rect touched) {
    if (auto* bubble = Get<UI_AttributeTips_Window>())
        bubble->ShowAttributeBeside(std::move(attribute), touched);
}

// Shares the attribute bubble's window, so HideAttributeWindow takes this text down too.
void UIWindowsView::ShowTextBubbleBeside(std::string title, std::string content, ui::Rect touched) {
    if (auto* bubble = Get<UI_AttributeTips_Window>())
        bubble->ShowTextBeside(std::move(title), std::move(content), touched);
}

void UIWindowsView::HideAttributeWindow() {
    // Find rather than Get, so hiding a bubble that was never shown does not build one.
    if (auto* bubble = Find<UI_AttributeTips_Window>()) bubble->HideBubble();
}

void UIWindowsView::ShowLoginWindow() {
    if (auto* window = Get<UI_Login_Window>()) window->Show();
}

void UIWindowsView::ShowHomeWindow() {
    if (auto* window = Get<UI_Home_Window>()) window->Show();
}

void UIWindowsView::ShowModsWindow() {
    if (auto* window = Get<UI_Mods_Window>()) window->Show();
}

void UIWindowsView::ShowContinueWindow() {
    if (auto* window = Get<UI_ContinueWindow>()) window->Show();
}

void UIWindowsView::ShowStartDailgueWindow(std::function<void()> callback) {
    if (auto* window = Get<UI_StartDailgue_Window>()) window->Open(std::move(callback));
}

void UIWindowsView::ShowEndDailgueWindow(std::function<void()> callback) {
    if (auto* window = Get<UI_EndDailgue_Window>()) window->Open(std::move(callback));
}

void UIWindowsView::ShowLoseWindow() {
    if (auto* window = Get<UI_Lose_Window>()) window->Show();
}

void UIWindowsView::ShowSettingWindow() {
    if (auto* window = Get<UI_Setting_Window>()) window->Show();
}

void UIWindowsView::ShowSpendTimeWindow(int32_t minutes, int32_t count, std::function<void()> complete,
                                        bool needRefresh) {
    // The nullptr becomes an empty start function, and the fifth argument selects the overload
    // below rather than this one again.
    ShowSpendTimeWindow(minutes, count, nullptr, std::move(complete), needRefresh);
}

void UIWindowsView::ShowSpendTimeWindow(int32_t minutes, int32_t count, std::function<bool()> start,
                                        std::function<void()> complete, bool needRefresh) {
    UI_SpendTime_Window* window = Get<UI_SpendTime_Window>();
    if (!window) return;
    // Designated initialisers must follow the order in which the fields are declared, which is why
    // m_StartEvent comes last although start precedes complete in the parameters.
    window->Open({.m_SpendTime = minutes,
                  .m_nNum = count,
                  .m_Complete = std::move(complete),
                  .m_NeedRefresh = needRefresh,
                  .m_StartEvent = std::move(start)});
}

void UIWindowsView::ShowRestWindow() {
    if (auto* window = Get<UI_Rest_Window>()) window->Show();
}

// The callback's signature separates this overload from the next: std::function accepts only a
// callable it can call with its own arguments, so a lambda taking an ActionInfo pointer lands
// here.
void UIWindowsView::ShowCardDetailWindow(const CardBasePtr& card,
                                         std::function<void(const ActionInfo*)> clickEvent, TagType tag,
                                         int64_t funcId) {
    if (auto* window = Get<UI_CardDetail_Window>())
        window->OpenAction(card, std::move(clickEvent), tag, funcId);
}

void UIWindowsView::ShowCardDetailWindow(const CardBasePtr& card, std::function<void()> nextEvent,
                                         TagType tag) {
    if (auto* window = Get<UI_CardDetail_Window>()) window->OpenNext(card, std::move(nextEvent), tag);
}

void UIWindowsView::ShowCardDetailWindow(const CardInfo* info) {
    // Checked before the lookup, so a null card neither creates the window nor changes one already
    // open.
    if (!info) {
        Log::Error("ShowCardDetailWindow: no such card");
        return;
    }
    if (auto* window = Get<UI_CardDetail_Window>()) window->OpenInfo(info);
}

void UIWindowsView::HideCardDetailWindow() {
    if (auto* window = Find<UI_CardDetail_Window>()) window->Hide();
}

void UIWindowsView::ShowAddCardsWindow(const TempList& list, std::function<void()> complete) {
    if (auto* window = Get<UI_AddCards_Window>()) window->Open(list, std::move(complete));
}

void UIWindowsView::ShowSearchWindow(const TempList& list, std::function<void(const TempList&)> callback) {
    if (auto* window = Get<UI_Search_Window>()) window->Open({list, std::move(callback)});
}

void UIWindowsView::ShowAirdropWindow(const CardBasePtr& card,
                                      std::function<void(const TempList*)> callback) {
    if (auto* window = Get<UI_Airdrop_Window>()) window->Open(AirdropData{card, std::move(callback)});
}

void UIWindowsView::ShowBluePrintWindow(const BluePrintInfo* info) {
    if (auto* window = Get<UI_BluePrint_Window>()) window->Open(info);
}

void UIWindowsView::ShowBluePrintStopWindow(const std::string& content, std::function<void()> sucEvent) {
    if (auto* window = Get<UI_BluePrintStop_Window>()) window->Open(content, std::move(sucEvent));
}

void UIWindowsView::ShowGuideWindow() {
    if (auto* window = Get<UI_Guide_Window>()) window->Show();
}

void UIWindowsView::Destroy(const std::string& name) {
    auto it = s_Windows.find(name);
    if (it == s_Windows.end()) return;
    // Kept alive while it hides: a close callback may open another window.
    std::shared_ptr<ui::Window> window = it->second;
    // Erased before hiding, so a close callback that asks for the same name gets a new window
    // instead of the one being torn down, and one that calls Destroy again finds nothing.
    s_Windows.erase(it);
    // Skips the hide animation, so that Dispose does not follow while one is still playing.
    window->HideImmediately();
    window->Dispose();
}

void UIWindowsView::DestroyWindow(const std::string& pkgName) {
    // Walks the table rather than s_Windows, because Destroy erases from the map and close
    // callbacks may add to it. Names without a made window are passed over by Destroy.
    for (const WindowDesc& desc : WindowTable())
        if (desc.PackageName == pkgName) Destroy(desc.Name);
}

void UIWindowsView::DestroyAll() {
    for (const WindowDesc& desc : WindowTable()) Destroy(desc.Name);
    // A close callback may remake a window whose turn in the loop has passed; this drops such
    // leftover entries.
    s_Windows.clear();
}
