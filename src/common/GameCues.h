#pragma once

#include <cstdint>
#include <functional>

// Moments of the world worth a sound that happen inside the rules, away from any screen: the
// rules announce them here, the view installs what makes them heard. With nothing installed
// (tests, tools, the rules alone) an announcement costs nothing.
enum class GameCue : uint8_t {
    None = 0,
    CookingDone,  // a range has turned what it cooked into its products
};

class GameCues {
public:
    static void SetListener(std::function<void(GameCue)> listener);
    static void Raise(GameCue cue);

private:
    static std::function<void(GameCue)>& Listener();
};
