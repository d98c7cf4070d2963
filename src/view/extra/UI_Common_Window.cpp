/*
 * Fills a message window from m_Data when it is shown and clears both on hiding, so the data has
 * to be set before each showing.
 */
#include "view/extra/UI_Common_Window.h"

#include "data/tips/SystemTips.h"

void UI_Common_Window::OnInit() {
    WindowEx::OnInit();
    Center(true);
    if (ContentPane()) m_Title = ContentPane()->GetChild("title");
}

void UI_Common_Window::OnShown() {
    WindowEx::OnShown();
    if (m_Title) m_Title->SetText(m_Data.m_Content);
    if (CloseButton()) {
        bool hasCaption = m_Data.m_ComfrimBtn && !m_Data.m_ComfrimBtn->empty();
        CloseButton()->SetText(hasCaption ? *m_Data.m_ComfrimBtn
                                          : SystemTips::GetTipsContent("Common_Button"));
    }
}

void UI_Common_Window::OnHide() {
    WindowEx::OnHide();
    if (m_Title) m_Title->SetText("");
    // Moved out before the reset and called last, so the event can fill Data for a next message
    // without losing it.
    auto closeEvent = std::move(m_Data.m_CloseEvent);
    m_Data = CommonData{};
    if (closeEvent) closeEvent();
}
