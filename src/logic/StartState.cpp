/*
 * Resets process-wide state by calling each owner in a fixed order. The routines and the game
 * managers go first, while the tables, the loaders and the log sink are still in place for
 * whatever their teardown needs.
 */
#include "logic/StartState.h"

#include "common/CryptConvert.h"
#include "common/FrameDriver.h"
#include "common/GameCues.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "common/Messenger.h"
#include "common/SingleCoroutine.h"
#include "common/UIWindows.h"
#include "common/WallClock.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "loader/UIPackageLoader.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/run/RunLogic.h"
#include "thirdtool/SDKMain.h"

void StartState::Restore() {
    SingleCoroutine::OnDestroy();

    GameLogic::DestroyGame();
    GameLogic::RestoreStartState();
    PlayerLogic::RestoreStartState();
    RunLogic::RestoreStartState();
    DataRecordLogic::SetGameDataRecord(nullptr);

    // The tables and tips go before TextLoader forgets its packs, so any release they make still
    // finds its pack.
    StaticData::OnDestroy();
    SystemTips::UnLoadSysTips();
    TextLoader::OnDestroy();
    UIPackageLoader::OnDestroy();
    // The loader's OnDestroy leaves the registry installed, so it is dropped separately.
    UIPackageLoader::SetRegistry(nullptr);
    ShaderLoader::Loader().Clear();

    UIWindows::Install(nullptr);
    SDKMain::Instance().RestoreStartState();
    WallClock::SetSource(nullptr);
    GameRandom::RestoreStartState();
    FrameDriver::RestoreStartState();
    GameFunc::SetAppDir("");
    GameFunc::SetWritableDir("");
    GameFunc::SetBundleResPath("");
    GameFunc::ResetIdGenerator();
    CryptConvert::SetKey("");
    MessengerInternal::Table().clear();
    GameCues::SetListener(nullptr);
    // Late in the order, so that lines logged by the steps above still reach the sink.
    Log::SetSink(nullptr);
    Log::SetVerbose(false);

    // A hook left set here would run in the next test.
    BluePrintLogic::s_OnCheckUnlock = nullptr;
    GuideLogic::s_OnCheckFinish = nullptr;
    DataRecordLogic::s_WriteFault = nullptr;
    GameFunc::s_UserRecordHome = nullptr;
    GameFunc::s_ExecutablePath = nullptr;
}
