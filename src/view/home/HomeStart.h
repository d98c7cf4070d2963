#pragma once

// What the home window's start button does: the game flow's start (a saved game is offered,
// else a new one begins). Until the game flow is part of the build, a new game is set up here
// and the main view shown.
void StartGameFromHome();
