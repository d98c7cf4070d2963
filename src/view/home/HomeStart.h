#pragma once

// What the home window's start button does: the game flow's start (a saved game is offered,
// else a new one begins).
void StartGameFromHome();
