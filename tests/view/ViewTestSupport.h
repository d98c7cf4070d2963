/*
 * Prepares the ground shared by the view tests: first the stage, then the package, the texts, the
 * view manager and a desktop host. A fixture that overrides SetUp must call this one before it
 * makes windows or asks for tips.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/SingleCoroutine.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "support/StageTest.h"
#include "support/StartState.h"
#include "thirdtool/SDKMain.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "view/UIMgr.h"
#include "view/UIWindowsView.h"
#include "view/extra/UIBigLoading.h"

// Screens and windows on a headless stage, with the game's package read from its sources and
// the shipped tips loaded.
class ViewTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        std::string error;
        ASSERT_NE(ui::Packages::AddPackageFromDirectory(
                      std::string(EW_SOURCE_DIR) + "/content/ui/package_game", &error),
                  nullptr)
            << error;
        // The loader is given its folder before the tips are loaded.
        TextLoader::InitTextLoader(std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/");
        SystemTips::LoadTips();
        UIMgr::Init();
        SDKMain::Instance().Start(std::make_shared<DesktopHost>(), ui::Stage::kDesignWidth,
                                  ui::Stage::kDesignHeight);
    }
};
