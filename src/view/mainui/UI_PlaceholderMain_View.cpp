/*
 * Shows the current scene's name and description, the day and the time as plain texts. It
 * subscribes to nothing: each update reads the game logic again and rewrites all four nodes.
 */
#include "view/mainui/UI_PlaceholderMain_View.h"

#include <cstdio>

#include "data/StaticData.h"
#include "data/scene/SceneInfo.h"
#include "logic/game/GameLogic.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "view/UIFlag.h"

UI_PlaceholderMain_View::UI_PlaceholderMain_View() : ViewBase(UIFlag::VIEW_GAMING) {}

void UI_PlaceholderMain_View::OnCreate() {
    m_SceneName = m_RootComponent->GetChild("sceneName");
    m_SceneDescribe = m_RootComponent->GetChild("sceneDescribe");
    m_Day = m_RootComponent->GetChild("day");
    m_Clock = m_RootComponent->GetChild("clock");
}

void UI_PlaceholderMain_View::OnShown() {
    Refresh();
}

void UI_PlaceholderMain_View::OnUpdate() {
    Refresh();
}

void UI_PlaceholderMain_View::Refresh() {
    const CardInfo* card = nullptr;
    // The scene's texts come from the card whose id is its MainId. With no scene, scene info or
    // card, the fallback texts below are used.
    if (const auto& scene = SceneLogic::CurSceneData(); scene && scene->CurSceneInfo())
        card = StaticData::CardMgr().GetCardInfo(scene->CurSceneInfo()->MainId);
    if (m_SceneName) m_SceneName->SetText(card ? card->Name : "Somewhere on the river");
    if (m_SceneDescribe) m_SceneDescribe->SetText(card ? card->Describe : "");
    int32_t day = GameLogic::TotalDailys();
    // A count below 1 still reads "Day 1"; 3 reads "Day 3".
    if (m_Day) m_Day->SetText("Day " + std::to_string(day < 1 ? 1 : day));
    if (m_Clock) {
        char clock[16];
        // The remainders keep the clock in range: 25 hours and 75 minutes print as "01:15".
        std::snprintf(clock, sizeof clock, "%02d:%02d", GameLogic::TotalHours() % 24,
                      GameLogic::TotalMinutes() % 60);
        m_Clock->SetText(std::string(clock) + (GameLogic::IsDaily() ? "  ·  daylight" : "  ·  night"));
    }
}
