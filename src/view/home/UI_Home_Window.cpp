/*
 * Lays out the home page from the saved game and the player's record, and turns its buttons into
 * ways of starting. Every showing reads the save again into m_Saved, which picks the visible
 * buttons and is checked once more when Continue is pressed. The new and daily buttons give
 * RunLogic their choice before StartGameFromHome runs, so that order has to stay.
 */
#include "view/home/UI_Home_Window.h"

#include <cstdio>

#include "view/UIWindowsView.h"

#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/GameDataRecord.h"
#include "logic/game/GameLogic.h"
#include "logic/run/RunLogic.h"
#include "ui/Package.h"
#include "view/UIPkgNames.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSettings.h"
#include "view/home/HomeStart.h"
#include "view/home/UI_Journal_Windows.h"

// Empty without a rescue, which blanks the line on the page. A single rescue has its own text and
// passes only the day; three rescues with the quickest on day 12 pass "3" and "12", in that order.
std::string UI_Home_Window::RecordText() {
    const PlayerSettings& kept = GameSettings::Current();
    if (kept.rescues <= 0) return {};
    const std::string day = std::to_string(kept.quickestRescueDay);
    if (kept.rescues == 1) return SystemTips::GetTipsContent("Home_Record_Once", {day});
    return SystemTips::GetTipsContent("Home_Record", {std::to_string(kept.rescues), day});
}

void UI_Home_Window::OnShown() {
    ui::Window::OnShown();
    if (ui::Component* pane = ContentPane())
        if (ui::Object* record = pane->GetChild("record")) record->SetText(RecordText());
    // Done at each showing rather than in OnInit, so a save made or deleted since the last one
    // changes the buttons.
    RefreshSaved();
}

void UI_Home_Window::RefreshSaved() {
    ui::Component* pane = ContentPane();
    if (!pane) return;
    // This read comes first because it leaves the record in DataRecordLogic, where the lines below
    // and the continue button fetch it.
    m_Saved = DataRecordLogic::ContinueGameData();
    std::string savedText;
    if (m_Saved) {
        const GameDataRecordPtr& record = DataRecordLogic::CurGameDataRecord();
        // A record without a time leaves savedText empty, yet Continue is still offered, since
        // that depends on m_Saved alone.
        const GameTimeRecordPtr time = record ? record->m_CurTime : nullptr;
        if (time) {
            char clock[16];
            // Pads both parts to two digits, so 7 hours and 5 minutes read "07:05".
            std::snprintf(clock, sizeof clock, "%02d:%02d", time->m_Hours, time->m_Minutes);
            savedText = SystemTips::GetTipsContent("Home_Saved", {std::to_string(time->m_Days), clock});
        }
    }
    // Set even when empty, to wipe the text of an earlier showing.
    if (ui::Object* saved = pane->GetChild("saved")) saved->SetText(savedText);
    if (ui::Object* start = pane->GetChild("startBtn")) start->SetVisible(!m_Saved);
    if (ui::Object* hint = pane->GetChild("hint")) hint->SetVisible(!m_Saved);
    if (ui::Object* go = pane->GetChild("continueBtn")) go->SetVisible(m_Saved);
    if (ui::Object* anew = pane->GetChild("newBtn")) anew->SetVisible(m_Saved);
}

void UI_Home_Window::OnInit() {
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* mods = pane->GetChild("modsBtn"))
        mods->OnClick([](ui::EventContext&) { UIWindowsView::ShowModsWindow(); });
    // A new journal; or, with a saved one, the question whether to throw it away.
    auto start = [this](ui::EventContext&) {
        RunLogic::ChooseNextStart(std::nullopt);
        StartGameFromHome();
        HideImmediately();
    };
    if (ui::Object* button = pane->GetChild("startBtn")) button->OnClick(start);
    if (ui::Object* button = pane->GetChild("newBtn")) button->OnClick(start);
    if (ui::Object* button = pane->GetChild("continueBtn"))
        button->OnClick([this](ui::EventContext&) {
            // The saved game read when the page was shown is the one to go on with; one kept
            // with a mod the world lacks now is not (the home's start says why).
            if (!m_Saved || !DataRecordLogic::CurGameDataRecord() ||
                !DataRecordLogic::MissingMods().empty()) {
                StartGameFromHome();
            } else {
                // Goes on at once, without the continue window's question.
                GameLogic::OnContinueGame();
            }
            HideImmediately();
        });
    if (ui::Object* daily = pane->GetChild("dailyBtn"))
        daily->OnClick([this](ui::EventContext&) {
            const RunStart today = RunLogic::TodaysJournal();
            RunLogic::ChooseNextStart(today);
            if (today.practice)
                UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Journal_Daily_Practice"));
            StartGameFromHome();
            HideImmediately();
        });
    if (ui::Object* seed = pane->GetChild("seedBtn"))
        seed->OnClick([](ui::EventContext&) {
            // The home page stays open behind this window; UI_Seed_Window::SetOut hides it once a
            // code is accepted.
            if (auto* window = UIWindowsView::Get<UI_Seed_Window>()) window->Show();
        });
    if (ui::Object* journals = pane->GetChild("journalsBtn"))
        journals->OnClick([](ui::EventContext&) {
            if (auto* window = UIWindowsView::Get<UI_Journals_Window>()) window->Show();
        });
}
