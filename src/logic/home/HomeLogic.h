#pragma once

#include "common/Routine.h"

// The start-game and reset-today decisions of the home, settings and lose windows.
class HomeLogic {
public:
    // The home window's start button: offers a saved game, or starts a new one.
    static void OnStartGame();
    static Routine OnStartGameSync();
    // Back to the last sunrise save; without one, the whole game starts over.
    static void OnResetToday();
};
