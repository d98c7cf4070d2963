#include "view/home/HomeStart.h"

#if __has_include("logic/home/HomeLogic.h")
#include "logic/home/HomeLogic.h"

void StartGameFromHome() {
    HomeLogic::OnStartGame();
}
#else
#include "common/SingleCoroutine.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/SceneLogic.h"
#include "view/UIFlag.h"
#include "view/UIMgr.h"

void StartGameFromHome() {
    SceneLogic::OnDestroy();
    PlayerLogic::OnDestroy();
    SceneLogic::OnInit();
    PlayerLogic::OnInit();
    SingleCoroutine::Loading(UIMgr::ShowUISync(UIFlag::VIEW_GAMING));
}
#endif
