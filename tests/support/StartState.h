#pragma once

// The one reset every fixture starts from and ends with: the view layer's windows, views,
// packages, tweens and script hooks go the way the game quits, then everything below the view
// layer goes back as a fresh process has it (StartState::Restore). A fixture then sets only what
// its tests need.

#include <gtest/gtest.h>

#include "logic/StartState.h"
#include "sound/GameSound.h"
#include "ui/Package.h"
#include "ui/Tween.h"
#include "view/ScriptHooks.h"
#include "view/UIMgr.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSettings.h"
#include "view/extra/GameSoundHooks.h"
#include "view/extra/UIBigLoading.h"

inline void ResetToStartState() {
    UIWindowsView::DestroyAll();
    UIMgr::DestoryAll();
    UIBigLoading::Destroy();
    ui::Packages::RemoveAll();
    ui::Tweens().Clear();
    ScriptHooks::OperationQueueBusy = nullptr;
    ScriptHooks::GiveCards = nullptr;
    GameSoundHooks::Uninstall();
    GameSettings::Reset();
    GameSound::RestoreStartState();
    StartState::Restore();
}

// For tests that need nothing beyond the reset: `using MySuite = StartStateTest;`.
class StartStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToStartState(); }
    void TearDown() override { ResetToStartState(); }
};
