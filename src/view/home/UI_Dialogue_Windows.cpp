#include "view/home/UI_Dialogue_Windows.h"

#include "data/StaticData.h"
#include "data/guide/GuideDataMgr.h"
#include "data/scene/SceneDataMgr.h"
#include "data/tips/SystemTips.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/run/RunLogic.h"
#include "logic/scene/SceneLogic.h"
#include "view/extra/GameSettings.h"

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
            if (callback) OnButton();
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

std::string UI_EndDailgue_Window::RecordText() {
    // An idea counts once it has been thought through: it needed study, and can be made now (or
    // is being made). What was known without study is not the player's own work.
    int ideas = 0;
    for (const auto& [id, blueprint] : BluePrintLogic::BluePrintMap())
        if (blueprint && blueprint->NeedStudyTime() > 0 &&
            (blueprint->CurProgress() == BluePrintStudyProgress::CanMake ||
             blueprint->CurProgress() == BluePrintStudyProgress::Making))
            ++ideas;
    // The places walked are the scenes made so far (a scene is made on the first visit); the
    // entries are counted against the whole journal, places not walked included.
    return SystemTips::GetTipsContent(
        "End_Record", {std::to_string(GameLogic::GameDay()), std::to_string(SceneLogic::SceneMap().Count()),
                       std::to_string(StaticData::SceneMgr().RowCount()),
                       std::to_string(GuideLogic::CurFinishGuideList().size()),
                       std::to_string(StaticData::GuideMgr().GetAllGuide().size()), std::to_string(ideas)});
}

void UI_EndDailgue_Window::OnShown() {
    UI_Dailgue_Window::OnShown();
    if (!ContentPane()) return;
    if (ui::Object* record = ContentPane()->GetChild("record")) record->SetText(RecordText());
}

void UI_EndDailgue_Window::OnButton() {
    GameSettings::NoteRescue(GameLogic::GameDay());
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
            // The old game goes before the new one starts, so it cannot come back; its journal
            // ends there, left.
            if (const auto& saved = DataRecordLogic::CurGameDataRecord()) RunLogic::OnAbandoned(*saved);
            DataRecordLogic::DelectContinueFile();
            GameLogic::ResetGame();
            Hide();
        });
}
