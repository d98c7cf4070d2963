#pragma once

#include <functional>
#include <string>

namespace ui {
class Object;
}

// A button whose reward comes after an advertisement says what it costs: its caption gets
// " (free)" where the rewards come without one (the desktop), or the video mark where a host
// plays advertisements. Call once, when the window is built.
void MarkAdButton(ui::Object* button);

// Wires `button` to a rewarded advertisement: `reward` runs once it has been watched (at once on
// the desktop), after the developer line `completedLog` is written. Nothing happens while the
// advertisement is closed without its reward.
void OnRewardClick(ui::Object* button, std::string completedLog, std::function<void()> reward);
