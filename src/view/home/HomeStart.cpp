/*
 * Passes the start press on to HomeLogic, so callers need no game-flow header.
 */
#include "view/home/HomeStart.h"

#include "logic/home/HomeLogic.h"

void StartGameFromHome() {
    HomeLogic::OnStartGame();
}
