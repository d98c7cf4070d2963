#pragma once

#include <SDL_events.h>

#include <functional>

namespace ui {
class Stage;
}

// The events of a phone as much as of a desktop: fingers, the back key and the application
// going to the background and coming back.
// - One finger drives the game: the first to go down; the others are ignored until it lifts.
//   Touches SDL makes up from the mouse (and mouse events made up from touches) are dropped, so
//   no press counts twice.
// - The back key does what Escape does.
// - Going to the background saves what is under way (the hook), lifts a finger still held (its
//   lift would never come) and stops drawing; coming back draws the whole screen again. Nothing
//   of the game is dropped on the way: the game only goes on where it was.
class AppEvents {
public:
    struct Hooks {
        std::function<void()> escape;        // the back key
        std::function<void()> toBackground;  // save the game under way
        std::function<void()> toForeground;  // the screen must be drawn again
        std::function<void()> lowMemory;     // let go of what can be made again
    };

    AppEvents(ui::Stage& stage, Hooks hooks);

    // True when the event was one of these (it is then handled).
    bool Handle(const SDL_Event& e);
    bool FingerDown() const { return m_HasFinger; }
    bool InBackground() const { return m_Background; }

private:
    void Finger(const SDL_Event& e);
    void LiftFinger();

    ui::Stage& m_Stage;
    Hooks m_Hooks;
    bool m_HasFinger = false;
    SDL_TouchFingerEvent m_Last{};  // the driving finger's last event
    bool m_Background = false;
};
