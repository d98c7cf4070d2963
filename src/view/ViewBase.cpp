#include "view/ViewBase.h"

#include "common/Log.h"
#include "ui/Package.h"

void ViewBase::CreateView(ui::Package* package, GameLayer layer, ViewBase* parentView) {
    if (!package) return;
    auto root = std::dynamic_pointer_cast<ui::Component>(package->CreateObject(m_ViewInfo.ViewName));
    if (!root) return;
    m_RootComponent = root;
    m_RootComponent->SetBatching(true);
    if (parentView) {
        if (parentView->RootComponent())
            parentView->RootComponent()->AddChild(m_RootComponent);
        else
            Log::Error("ViewBase CreateView error, parentRoot is null, name = " +
                       parentView->GetViewInfo().ViewName);
    }
    OnCreate();
    // The toolkit draws every view on one layer; the layer only matters to an engine with
    // several cameras, so it is not passed on.
    (void)layer;
}

void ViewBase::VisibleView(bool visible) {
    if (!m_RootComponent) return;
    m_RootComponent->SetVisible(visible);
    if (visible)
        OnShown();
    else
        OnHide();
}

void ViewBase::DestoryView() {
    if (m_RootComponent && m_RootComponent->Visible()) OnHide();
    OnDispose();
    if (m_RootComponent) m_RootComponent->Dispose();
    m_RootComponent.reset();
}
