/*
 * Keeps one built view per ViewInfo and drives it from package loading to destruction. Showing by
 * key finds or makes the view, then the other ShowUISync loads its package, builds it on first
 * use, puts it under the stage root and adds its key to the showing list. m_ViewUIDict holds the
 * built views and m_CurShowingViewList the keys of those shown, so a key enters the list only
 * after its view is in the map. HideUI keeps the view for reuse, while UnloadUI and DestoryAll
 * destroy it and unload its package.
 */
#include "view/UIMgr.h"

#include <algorithm>

#include "common/Log.h"
#include "loader/UIPackageLoader.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "view/UIFlag.h"
#include "view/UIPkgNames.h"
#include "view/UIWindowsView.h"
#include "view/mainui/UI_MainUI_Wnd.h"

std::map<ViewInfo, std::shared_ptr<ViewBase>> UIMgr::m_ViewUIDict;
std::vector<ViewInfo> UIMgr::m_CurShowingViewList;
std::map<ViewInfo, UIMgr::ViewMaker> UIMgr::s_Makers;

namespace {

// The toolkit's package registry, as the UI-package loader sees it.
class ToolkitPackageRegistry : public IUIPackageRegistry {
public:
    bool AddPackage(const std::string& pkgName, const std::string& bytes,
                    const std::string& origin) override {
        std::string error;
        ui::Package* package = ui::Packages::AddPackageFromBytes(bytes, &error, origin);
        if (!package) {
            Log::Error("UIPackageLoader GetUIAB, the bundle is not a UI package: " + error);
            return false;
        }
        if (package->Name() != pkgName) {
            Log::Error("UIPackageLoader GetUIAB, the bundle " + origin + " holds the package " +
                       package->Name() + " instead of " + pkgName);
            // The bytes are already registered under their own name, so a mismatch has to be
            // undone before returning failure.
            ui::Packages::RemovePackage(package->Name());
            return false;
        }
        return true;
    }
    bool HasPackage(const std::string& pkgName) const override {
        return ui::Packages::GetByName(pkgName) != nullptr;
    }
    void RemovePackage(const std::string& pkgName) override { ui::Packages::RemovePackage(pkgName); }
};

}  // namespace

void UIMgr::Init() {
    UIPackageLoader::SetRegistry(std::make_shared<ToolkitPackageRegistry>());
    UIWindowsView::Init();
    // A new game lands on the main screen.
    if (!s_Makers.count(UIFlag::VIEW_GAMING))
        RegisterView(UIFlag::VIEW_GAMING, [] { return std::make_shared<UI_MainUI_Wnd>(); });
}

Routine UIMgr::InitUISync(std::string) {
    if (ui::Stage* stage = ui::Stage::Current()) {
        stage->SetBringWindowToFrontOnClick(false);
        stage->SetDefaultFont("defaultfont");
    }
    co_await NextFrame();
    co_await UIPackageLoader::LoadUISync(UIPkgNames::PKG_GAMING);
    UIPackageLoader::GetUIAB(UIPkgNames::PKG_GAMING);
}

Routine UIMgr::LoadUISync(std::string pkgName) {
    if (ui::Packages::GetByName(pkgName)) co_return;
    co_await UIPackageLoader::LoadUISync(pkgName);
    UIPackageLoader::GetUIAB(pkgName);
}

// The view is passed by value, so the coroutine keeps it alive across its awaits.
Routine UIMgr::ShowUISync(std::shared_ptr<ViewBase> view) {
    if (!view) co_return;
    ViewInfo info = view->GetViewInfo();
    co_await LoadUISync(info.PkgName);
    ui::Package* package = ui::Packages::GetByName(info.PkgName);
    if (!package) {
        Log::Error("UIMgr ShowUISync, the package is not loaded: " + info.PkgName);
        co_return;
    }
    // If the key already has a view, that one is shown and the passed one is not used.
    if (!m_ViewUIDict.count(info)) {
        view->CreateView(package, GameLayer::Default, nullptr);
        // A view without a root is not stored, so a later call tries to build again.
        if (!view->RootComponent()) {
            Log::Error("UIMgr ShowUISync, the package " + info.PkgName + " has no view " + info.ViewName);
            co_return;
        }
        // Index 0 puts the new view beneath everything already under the root, windows included.
        if (ui::Stage* stage = ui::Stage::Current()) stage->Root()->AddChildAt(view->RootPtr(), 0);
        m_ViewUIDict[info] = view;
    }
    auto& shown = m_ViewUIDict[info];
    if (ui::Stage* stage = ui::Stage::Current()) shown->RootComponent()->SetSize(stage->DesignSize());
    shown->RootComponent()->SetPosition(0, 0);
    shown->VisibleView(true);
    // A repeated show must not add the key twice, because HideUI erases a single entry.
    if (std::find(m_CurShowingViewList.begin(), m_CurShowingViewList.end(), info) ==
        m_CurShowingViewList.end())
        m_CurShowingViewList.push_back(info);
}

void UIMgr::RegisterView(const ViewInfo& info, ViewMaker maker) {
    s_Makers[info] = std::move(maker);
}

std::shared_ptr<ViewBase> UIMgr::GetOrMakeView(const ViewInfo& info) {
    if (auto it = m_ViewUIDict.find(info); it != m_ViewUIDict.end()) return it->second;
    auto maker = s_Makers.find(info);
    if (maker == s_Makers.end() || !maker->second) {
        Log::Error("UIMgr has no view registered for " + info.PkgName + "/" + info.ViewName);
        return nullptr;
    }
    // The new view is not stored here; it enters m_ViewUIDict when ShowUISync builds it, so until
    // then another call makes another view.
    return maker->second();
}

Routine UIMgr::ShowUISync(ViewInfo info) {
    auto view = GetOrMakeView(info);
    if (view) co_await ShowUISync(view);
}

void UIMgr::HideUI(const ViewInfo& info) {
    auto it = m_ViewUIDict.find(info);
    auto showing = std::find(m_CurShowingViewList.begin(), m_CurShowingViewList.end(), info);
    if (it == m_ViewUIDict.end() || showing == m_CurShowingViewList.end()) return;
    it->second->VisibleView(false);
    m_CurShowingViewList.erase(showing);
}

void UIMgr::UnloadUI(const std::shared_ptr<ViewBase>& view) {
    if (!view) return;
    // A copy, since the key is still needed after the view is destroyed and erased.
    const ViewInfo info = view->GetViewInfo();
    auto it = m_ViewUIDict.find(info);
    if (it != m_ViewUIDict.end()) {
        if (auto* root = it->second->RootComponent()) root->SetVisible(false);
        it->second->DestoryView();
        m_ViewUIDict.erase(it);
        std::erase(m_CurShowingViewList, info);
        UIWindowsView::DestroyWindow(info.PkgName);
    }
    // Runs even when the view was never built, as its package may be loaded all the same.
    UIPackageLoader::UnloadUIPackage(info.PkgName);
}

// Toggles only the visibility of the roots and leaves the showing list as it is, so a later call
// with true brings the same views back. OnUpdate skips them while they are hidden.
void UIMgr::VisableAllShgowingUI(bool visible) {
    for (const auto& info : m_CurShowingViewList) {
        auto it = m_ViewUIDict.find(info);
        if (it != m_ViewUIDict.end() && it->second->RootComponent())
            it->second->RootComponent()->SetVisible(visible);
    }
}

void UIMgr::OnUpdate() {
    // A view's frame may show or hide other views: walk a copy.
    std::vector<std::shared_ptr<ViewBase>> views;
    for (auto& [info, view] : m_ViewUIDict) views.push_back(view);
    // Visibility is checked just before each call, so a view hidden by an earlier one in this pass
    // gets no frame.
    for (auto& view : views)
        if (view->RootComponent() && view->RootComponent()->Visible()) view->OnUpdate();
    UIWindowsView::OnUpdate();
}

void UIMgr::DestoryAll() {
    // The registry is emptied first, so code that runs while views are destroyed finds no
    // half-destroyed view in it.
    auto views = std::move(m_ViewUIDict);
    m_ViewUIDict.clear();
    m_CurShowingViewList.clear();
    for (auto& [info, view] : views) {
        view->DestoryView();
        UIPackageLoader::UnloadUIPackage(info.PkgName);
        UIWindowsView::DestroyWindow(info.PkgName);
    }
}

std::shared_ptr<ViewBase> UIMgr::FindView(const ViewInfo& info) {
    auto it = m_ViewUIDict.find(info);
    return it == m_ViewUIDict.end() ? nullptr : it->second;
}

bool UIMgr::IsShowing(const ViewInfo& info) {
    return std::find(m_CurShowingViewList.begin(), m_CurShowingViewList.end(), info) !=
           m_CurShowingViewList.end();
}
