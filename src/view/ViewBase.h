#pragma once

#include <memory>

#include "common/GameEnums.h"
#include "ui/Component.h"
#include "view/ViewInfo.h"

namespace ui {
class Package;
}

// Base of the full-screen views. A view is created once, the first time it is shown, and then
// only hidden and shown again until it is destroyed.
class ViewBase {
public:
    explicit ViewBase(ViewInfo info) : m_ViewInfo(std::move(info)) {}
    virtual ~ViewBase() = default;
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;

    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void OnUpdate() {}
    virtual void OnDispose() {}
    // Builds the view's controllers on its root.
    virtual void OnCreate() = 0;

    void CreateView(ui::Package* package, GameLayer layer = GameLayer::Default,
                    ViewBase* parentView = nullptr);
    // Shows or hides the root, then OnShown or OnHide.
    void VisibleView(bool visible);
    void DestoryView();

    ui::Component* RootComponent() const { return m_RootComponent.get(); }
    const std::shared_ptr<ui::Component>& RootPtr() const { return m_RootComponent; }
    const ViewInfo& GetViewInfo() const { return m_ViewInfo; }

protected:
    ViewInfo m_ViewInfo;
    std::shared_ptr<ui::Component> m_RootComponent;
};
