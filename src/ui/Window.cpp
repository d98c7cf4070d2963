/*
 * Fits a content pane into a window and passes showing and hiding to the current stage. Whether a
 * window is showing is not stored but read from its parent, which is the stage's root while it
 * shows. Hide goes through DoHideAnimation, which by default leads straight to HideImmediately.
 */
#include "ui/Window.h"

#include <cmath>

#include "common/Log.h"
#include "ui/Stage.h"

namespace ui {

void Window::SetContentPane(std::shared_ptr<Component> pane) {
    if (m_Content) m_Content->RemoveFromParent();
    m_Content = std::move(pane);
    // Points into the old pane, so it is cleared before the early return.
    m_CloseButton = nullptr;
    if (!m_Content) return;
    m_Content->SetPosition(0, 0);
    AddChild(m_Content);
    SetSize(m_Content->Size());
    if (Object* close = m_Content->GetChild("closeBtn")) {
        m_CloseButton = close;
        close->OnClick([this](EventContext&) { OnCloseClicked(); });
    }
}

void Window::SetModal(bool m) {
    m_Modal = m;
    if (IsShowing())
        if (Stage* s = Stage::Current()) s->AdjustModalLayer();
}

void Window::Init() {
    if (m_Inited) return;
    // Set before OnInit, so a nested Init call returns at once.
    m_Inited = true;
    OnInit();
}

void Window::Show() {
    Stage* s = Stage::Current();
    if (!s) {
        Log::Error("window shown without a stage");
        return;
    }
    s->ShowWindow(this);
}

void Window::Hide() {
    if (IsShowing()) DoHideAnimation();
}

void Window::HideImmediately() {
    if (Stage* s = Stage::Current()) s->HideWindowImmediately(this);
}

bool Window::IsShowing() const {
    Stage* s = Stage::Current();
    return s && Parent() == s->Root();
}

void Window::Center(bool onShow) {
    // Once asked for, centring on show stays on; a later Center(false) does not clear it.
    m_CenterOnShow = m_CenterOnShow || onShow;
    Stage* s = Stage::Current();
    Vec2 d = s ? s->DesignSize() : Vec2{2208, 1242};
    // Rounded down to whole coordinates: a width of 801 on 2208 gives 703.5, placed at x = 703.
    SetPosition(std::floor((d.x - m_W) / 2), std::floor((d.y - m_H) / 2));
}

void Window::MakeFullScreen() {
    m_FullScreen = true;
    Stage* s = Stage::Current();
    Vec2 d = s ? s->DesignSize() : Vec2{2208, 1242};
    SetPosition(0, 0);
    SetSize(d);
    if (m_Content) m_Content->SetSize(d);
}

}  // namespace ui
