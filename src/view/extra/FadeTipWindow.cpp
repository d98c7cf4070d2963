#include "view/extra/FadeTipWindow.h"

#include "common/Log.h"
#include "sound/GameSound.h"
#include "ui/Package.h"
#include "ui/Transition.h"
#include "view/UIPkgNames.h"

void FadeTipWindow::OnInit() {
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_Tips = pane->GetChild("tips");
    m_Show = pane->GetTransition("show");
}

void FadeTipWindow::ShowTip(const std::string& text) {
    if (IsShowing()) {
        m_Queue.push_back(text);
        return;
    }
    m_Text = text;
    Show();
}

std::string FadeTipWindow::CurrentText() const {
    return m_Tips ? m_Tips->Text() : m_Text;
}

void FadeTipWindow::OnShown() {
    if (m_Tips) m_Tips->SetText(m_Text);
    PlayShow();
}

void FadeTipWindow::PlayShow() {
    // Each tip, the queued ones too, is a soft chime as it fades in.
    GameSound::Play(SoundCue::TipChime);
    if (!m_Show) {
        // A package without the fade: the text ends at once, so the queue and the close event
        // still run their course.
        OnShowEnd();
        return;
    }
    m_Show->Play([this] { OnShowEnd(); });
}

void FadeTipWindow::OnShowEnd() {
    if (m_Queue.empty()) {
        // Hidden first, so a tip shown from the close event starts a fresh round.
        auto closeEvent = CloseEvent;
        HideImmediately();
        if (closeEvent) closeEvent();
        return;
    }
    m_Text = m_Queue.front();
    m_Queue.pop_front();
    if (m_Tips) m_Tips->SetText(m_Text);
    PlayShow();
}

void FadeTipWindow::OnHide() {
    if (m_Show && m_Show->Playing()) m_Show->Stop(true, false);
}
