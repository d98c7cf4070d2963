#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "sound/SoundCue.h"
#include "view/UIPkgNames.h"

namespace ui {
class Window;
}

// How a window sits on the stage.
enum class WindowForm : uint8_t {
    Centred,     // in the middle of the design area, again on every showing
    FullScreen,  // the window and its content take the whole stage
    Placed,      // the window places itself (a bubble next to what was touched)
};

// The class that controls a window, and how to make one.
struct WindowClass {
    std::type_index Type = typeid(void);
    std::function<std::shared_ptr<ui::Window>()> Make;
};

template <typename T>
WindowClass ControlledBy() {
    return {typeid(T), [] { return std::static_pointer_cast<ui::Window>(std::make_shared<T>()); }};
}

// Everything the game needs to know to make, find, show, hide and tear down one window: one row
// of the window table (WindowTable.cpp). Adding a window is its class and one row there.
struct WindowDesc {
    std::string Name;  // how logs and lookups name it
    std::string PackageName = UIPkgNames::PKG_GAMING;
    std::string ComponentName;  // the package component that is its content
    WindowForm Form = WindowForm::Centred;
    bool Modal = true;  // darkens and blocks what lies under it while it shows
    bool Touchable = true;
    WindowClass Controller;
    // Heard as it opens: a journal page, unless the window is a screen, a bubble or a passing
    // moment that has its own sound (or none).
    SoundCue OpenSound = SoundCue::PageTurn;
};

// Every window of the game, in no particular order.
const std::vector<WindowDesc>& WindowTable();
