#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Focus.h"
#include "ui/KeyHints.h"
#include "ui/TestDriver.h"

namespace ui {
class Stage;
class Window;
}  // namespace ui

// The game played from the keyboard: a focus that the arrows and Tab move, Enter that presses
// what has it, Space that lifts a card and carries it to where the focus goes, digits that pick
// the focused card's actions. Every press is a touch at the focused object, through the same
// stage events a finger makes, so every rule of a touch holds for a key.
class KeyboardPlay {
public:
    explicit KeyboardPlay(ui::Stage& stage);
    ~KeyboardPlay();

    // True when the key was the keyboard play's (the caller then does nothing more with it).
    bool HandleKey(const SDL_KeyboardEvent& key);
    // The mouse was used: the ring goes until a key is pressed again.
    void PointerUsed();
    // Once a frame, after the stage's update.
    void Frame();

    // A controller's button (SDL_GameControllerButton): the same play as the keys, from a couch.
    bool HandleButton(int button);
    // A stick pushed past its dead zone moves the focus once per push.
    void HandleAxis(int axis, int value);
    // What the player plays with now: the hints name its keys or buttons.
    enum class Device { Keyboard, Controller };
    Device LastDevice() const { return m_Device; }

    ui::Focus& GetFocus() { return m_Focus; }
    bool Carrying() const { return m_Carrying; }

private:
    bool Arrow(ui::FocusMove dir);
    void Press();
    void Lift();
    void Drop();
    void PutBack();
    void Choose(int index);
    void TakeInHand();
    bool TakeInHandInScope();
    void FocusMarkedTarget();
    bool PressKey(SDL_Keycode sym, bool shift = false);
    bool ChooseInScope(int index);
    std::vector<ui::Object*> ActionItems() const;
    void ShowHints();
    void Speak(ui::Object* o);
    std::string WindowPhrase(ui::Object* window) const;
    std::string AreaName(const ui::Object* o) const;
    ui::Window* WaitingWindow() const;

    ui::Stage& m_Stage;
    ui::Focus m_Focus;
    ui::TestDriver m_Hand;
    ui::KeyHints m_Hints;
    bool m_Carrying = false;
    std::weak_ptr<ui::Object> m_LiftedFrom;
    int m_PendingChoice = -1;
    bool m_PendingInHand = false;
    int m_MarkedFrames = 0;
    Device m_Device = Device::Keyboard;
    bool m_FromPad = false;
    std::optional<bool> m_SpeechSetting;
    int m_StickX = 0;
    int m_StickY = 0;
    int m_PendingFrames = 0;
    std::weak_ptr<ui::Object> m_LastScope;
    std::weak_ptr<ui::Object> m_Under;
};
