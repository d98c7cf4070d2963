#pragma once

#include <cstdint>

#include "common/Routine.h"

// The start-game and reset-today decisions of the home, settings and lose windows.
class HomeLogic {
public:
    // The home window's start button: offers a saved game, or starts a new one.
    static void OnStartGame();
    static Routine OnStartGameSync();
    // Back to the last sunrise save; without one, the whole game starts over.
    static void OnResetToday();
    // For authors: a new game that starts in `sceneId`, whatever is saved. False (nothing
    // started, the reason logged) when the tables have no such scene.
    static bool OnStartNewGame(int32_t sceneId);
};
