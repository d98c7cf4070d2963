#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Routine.h"
#include "view/ViewBase.h"

// The registry of full-screen views: loads a view's package, creates the view once, shows and
// hides it, and gives every visible view its frame.
class UIMgr {
public:
    // When the root object wakes: the window facade, the package registry, the view makers.
    static void Init();
    // Configures the toolkit and loads the game's package (the argument is not used).
    static Routine InitUISync(std::string bundlePath = {});
    static Routine ShowUISync(std::shared_ptr<ViewBase> ui);
    static Routine LoadUISync(std::string pkgName);
    static void HideUI(const ViewInfo& info);
    static void UnloadUI(const std::shared_ptr<ViewBase>& ui);
    static void VisableAllShgowingUI(bool visible);
    static void OnUpdate();
    static void DestoryAll();

    // Views the rules ask for by name (the main screen) are made by the maker registered for
    // their key; the screen code registers its own, replacing any earlier one.
    using ViewMaker = std::function<std::shared_ptr<ViewBase>()>;
    static void RegisterView(const ViewInfo& info, ViewMaker maker);
    // The registered view of a key, made (not shown) on first use; nothing without a maker.
    static std::shared_ptr<ViewBase> GetOrMakeView(const ViewInfo& info);
    static Routine ShowUISync(ViewInfo info);

    static std::shared_ptr<ViewBase> FindView(const ViewInfo& info);
    static bool IsShowing(const ViewInfo& info);
    static const std::vector<ViewInfo>& ShowingList() { return m_CurShowingViewList; }

private:
    static std::map<ViewInfo, std::shared_ptr<ViewBase>> m_ViewUIDict;
    static std::vector<ViewInfo> m_CurShowingViewList;
    static std::map<ViewInfo, ViewMaker> s_Makers;
};
