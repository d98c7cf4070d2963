#include "view/home/UI_Dialogue_Windows.h"

#include "data/tips/SystemTips.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/game/GameLogic.h"

void UI_Dailgue_Window::Open(std::function<void()> callback) {
    m_Callback = std::move(callback);
    Show();
}

void UI_Dailgue_Window::OnInit() {
    WindowEx::OnInit();
    if (!ContentPane()) return;
    if (ui::Object* button = ContentPane()->GetChild(m_ButtonName))
        button->OnClick([this](ui::EventContext&) {
            auto callback = std::move(m_Callback);
            m_Callback = nullptr;
            if (callback) callback();
            Hide();
        });
}

void UI_Dailgue_Window::OnShown() {
    WindowEx::OnShown();
    if (!ContentPane()) return;
    if (ui::Object* text = ContentPane()->GetChild("Describe"))
        text->SetText(SystemTips::GetTipsContent(m_TipKey));
}

void UI_ContinueWindow::OnInit() {
    WindowEx::OnInit();
    if (!ContentPane()) return;
    if (ui::Object* go = ContentPane()->GetChild("continueBtn"))
        go->OnClick([this](ui::EventContext&) {
            GameLogic::OnContinueGame();
            Hide();
        });
    if (ui::Object* reset = ContentPane()->GetChild("ResetBtn"))
        reset->OnClick([this](ui::EventContext&) {
            // The old game goes before the new one starts, so it cannot come back.
            DataRecordLogic::DelectContinueFile();
            GameLogic::ResetGame();
            Hide();
        });
}
