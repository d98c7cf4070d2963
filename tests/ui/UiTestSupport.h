/*
 * Gives a ui test a fresh stage and a driver bound to it, and puts the shared game state back to
 * its start both before and after, so that one test's changes do not reach the next.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/StartState.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"

// Every ui test runs without a window: SDL's dummy video driver and its software renderer.
class UiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        ResetToStartState();
        stage = std::make_unique<ui::Stage>();
        driver = std::make_unique<ui::TestDriver>(*stage);
    }
    void TearDown() override {
        // The driver was built on a reference to the stage, so it goes first.
        driver.reset();
        stage.reset();
        ResetToStartState();
    }
    ui::Package* LoadShowcase() {
        std::string error;
        ui::Package* p = ui::Packages::AddPackageFromDirectory(
            std::string(EW_SOURCE_DIR) + "/content/ui/showcase", &error);
        // A failed load is recorded but null is still returned, so callers check before use.
        EXPECT_NE(p, nullptr) << error;
        return p;
    }

    std::unique_ptr<ui::Stage> stage;
    std::unique_ptr<ui::TestDriver> driver;
};
