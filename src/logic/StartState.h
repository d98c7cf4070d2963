#pragma once

// Everything below the view layer that the process keeps in statics, back as a fresh process
// has it. Tests start (and end) from here, so that no state leaks from one test to the next.
class StartState {
public:
    // In order: the step routines (a waiting routine may still reach a manager); the game's own
    // teardown (GameLogic::DestroyGame); what that teardown keeps on purpose (the clock, the
    // player's bearing, the save tree); the tables, the texts and the loaders; then the window
    // facade, the host bridge, the wall clock, the random source, the frame count, the folders,
    // the id generator, the save key, the event bus, the log's sink and every test hook.
    static void Restore();
};
