/*
 * Sorts SDL events into touch, back-key and app-lifecycle work, and returns false for what the
 * caller must still deal with. Touches pass through a one-finger filter to the stage; the filter's
 * record of that finger also lets a lift be made up when the app leaves the screen. A background
 * flag pairs the leaving and returning hooks.
 */
#include "app/AppEvents.h"

#include <SDL_touch.h>

#include "ui/Stage.h"

AppEvents::AppEvents(ui::Stage& stage, Hooks hooks) : m_Stage(stage), m_Hooks(std::move(hooks)) {}

bool AppEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(e);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A real mouse button gives false here and stays with the caller.
            return e.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEMOTION:
            return e.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym != SDLK_AC_BACK) return false;
            // Held-key repeats are swallowed, so one press calls the hook once.
            if (!e.key.repeat && m_Hooks.escape) m_Hooks.escape();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            // The lift comes first, so the hook runs with no press pending. The flag keeps a
            // termination that follows backgrounding from calling the hook again.
            LiftFinger();
            if (!m_Background && m_Hooks.toBackground) m_Hooks.toBackground();
            m_Background = true;
            return true;
        case SDL_APP_DIDENTERBACKGROUND:
            m_Background = true;
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            if (m_Background && m_Hooks.toForeground) m_Hooks.toForeground();
            m_Background = false;
            return true;
        case SDL_APP_LOWMEMORY:
            if (m_Hooks.lowMemory) m_Hooks.lowMemory();
            return true;
        default:
            return false;
    }
}

void AppEvents::Finger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    // SDL's own touches made from the mouse: the mouse itself is heard already.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    if (!m_HasFinger) {
        // If A lifts while B is still down, B's motions stop here until a new press.
        if (e.type != SDL_FINGERDOWN) return;
        m_HasFinger = true;
    } else if (f.touchId != m_Last.touchId || f.fingerId != m_Last.fingerId) {
        return;  // a second finger
    } else if (e.type == SDL_FINGERDOWN) {
        return;  // the same finger down twice: its first press still holds
    }
    m_Last = f;
    if (e.type == SDL_FINGERUP) m_HasFinger = false;
    m_Stage.HandleSdlEvent(e);
}

void AppEvents::LiftFinger() {
    if (!m_HasFinger) return;
    SDL_Event up{};
    up.tfinger = m_Last;
    // The event is a union: copying the finger also overwrote the type with its last down or
    // motion.
    up.type = SDL_FINGERUP;
    up.tfinger.type = SDL_FINGERUP;
    up.tfinger.dx = up.tfinger.dy = 0;
    m_HasFinger = false;
    m_Stage.HandleSdlEvent(up);
}
