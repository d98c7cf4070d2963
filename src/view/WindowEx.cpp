#include "view/WindowEx.h"

#include "common/Log.h"
#include "ui/Package.h"
#include "ui/Transition.h"

WindowEx::WindowEx(std::string componentName, WindowData data)
    : m_WindwoData(std::move(data)), m_ComponentName(std::move(componentName)) {
    m_WindwoData.CurWindow = this;
}

void WindowEx::OnInit() {
    if (!ContentPane()) {
        auto pane = std::dynamic_pointer_cast<ui::Component>(
            ui::Packages::CreateObject(m_WindwoData.PackageName, m_ComponentName));
        if (!pane) {
            Log::Error(m_ComponentName + " is null");
            return;
        }
        SetContentPane(pane);
    }
    m_ShowTransition = ContentPane()->GetTransition("show");
}

void WindowEx::OnShown() {
    SetModal(true);
}

void WindowEx::DoShowAnimation() {
    if (m_ShowTransition) m_ShowTransition->Play();
    OnShown();
}

void WindowEx::OnHide() {
    if (m_ShowTransition && m_ShowTransition->Playing()) m_ShowTransition->Stop(true, false);
}
