#pragma once

// A headless stage and its test driver, made fresh for every test between two resets to the
// start state. SDL runs on its dummy video driver, without a window.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/StartState.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"

class StageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        ResetToStartState();
        stage = std::make_unique<ui::Stage>();
        driver = std::make_unique<ui::TestDriver>(*stage);
    }
    void TearDown() override {
        ResetToStartState();
        driver.reset();
        stage.reset();
    }

    std::unique_ptr<ui::Stage> stage;
    std::unique_ptr<ui::TestDriver> driver;
};
