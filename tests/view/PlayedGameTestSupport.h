#pragma once

#include <filesystem>
#include <memory>

#include "ViewTestSupport.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/MainCoroutine.h"
#include "data/StaticData.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/home/HomeLogic.h"
#include "logic/player/PlayerLogic.h"
#include "support/TestFolder.h"
#include "ui/Window.h"
#include "view/UIFlag.h"

// A game on the shipped content, driven through its real windows: the tables loaded, a save
// folder of the test's own, and every frame of the driver ticking the game's routines.
class PlayedGameTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        saves = std::make_unique<TestFolder>("saves-");
        GameFunc::SetWritableDir(saves->Slashed());
        StaticData::LoadStaticData();
        runner = std::make_unique<MainCoroutine>();
        driver->SetFrameHook([](float) { FrameDriver::Tick(); });
    }
    void TearDown() override {
        runner->StopAllCoroutines();
        GameLogic::DestroyGame();
        DataRecordLogic::SetGameDataRecord(nullptr);
        ViewTest::TearDown();
        runner.reset();
        StaticData::OnDestroy();
        saves.reset();
    }

    // From the home window's start to the first view of a new game, the opening page read.
    void StartNewGame() {
        HomeLogic::OnStartGame();
        driver->Advance(30);
        ASSERT_TRUE(driver->Tap("StartDialogueWindow/startBtn"));
        driver->Advance(30);
        ASSERT_TRUE(UIMgr::IsShowing(UIFlag::VIEW_GAMING));
    }

    static bool Showing(std::string_view window) { return UIWindowsView::IsShowing(window); }
    float Attribute(AttributeType type) const { return PlayerLogic::GetAttributeData(type)->CurValue(); }
    bool SaveExists(const std::string& path) const { return std::filesystem::exists(path); }

    std::unique_ptr<TestFolder> saves;
    std::unique_ptr<MainCoroutine> runner;
};
