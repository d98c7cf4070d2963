/*
 * Keeps one replaceable listener in a function-local static, built on first use, and calls it
 * synchronously.
 */
#include "common/GameCues.h"

std::function<void(GameCue)>& GameCues::Listener() {
    static std::function<void(GameCue)> listener;
    return listener;
}

void GameCues::SetListener(std::function<void(GameCue)> listener) {
    Listener() = std::move(listener);
}

void GameCues::Raise(GameCue cue) {
    if (const auto& listener = Listener()) listener(cue);
}
