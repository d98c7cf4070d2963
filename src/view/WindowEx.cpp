/*
 * Ties a window's opening sound and its "show" transition to the moments it is initialised, shown
 * and hidden. OnInit finds the transition that DoShowAnimation starts and OnHide stops; a window
 * without one just skips it.
 */
#include "view/WindowEx.h"

#include "common/Log.h"
#include "sound/GameSound.h"
#include "ui/Package.h"
#include "ui/Transition.h"
#include "view/UIWindowsView.h"
#include "view/WindowDesc.h"

WindowEx::WindowEx(WindowData data) : m_WindwoData(std::move(data)) {
    m_WindwoData.CurWindow = this;
}

void WindowEx::OnInit() {
    if (!ContentPane()) return;
    m_ShowTransition = ContentPane()->GetTransition("show");
}

void WindowEx::OnShown() {
    SetModal(true);
}

SoundCue WindowEx::OpenSound() const {
    const WindowDesc* desc = UIWindowsView::DescOf(this);
    return desc ? desc->OpenSound : SoundCue::None;
}

// OnShown follows at once, without waiting for the transition to end, so an override runs while
// the page may still be moving.
void WindowEx::DoShowAnimation() {
    GameSound::Play(OpenSound());
    if (m_ShowTransition) m_ShowTransition->Play();
    OnShown();
}

void WindowEx::OnHide() {
    if (m_ShowTransition && m_ShowTransition->Playing()) m_ShowTransition->Stop(true, false);
}

// Sums plain positions up to this window, so a parent's animated scale does not enter: a child at
// (10, 20) in a pane at (5, 5) gives (15, 25) before LocalToGlobal.
ui::Vec2 WindowEx::RestingStagePosition(const ui::Object* child) const {
    ui::Vec2 at{0, 0};
    for (const ui::Object* o = child; o && o != this; o = o->Parent()) at = at + o->Position();
    return LocalToGlobal(at);
}
