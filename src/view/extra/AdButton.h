#pragma once

#include <functional>
#include <string>

namespace ui {
class Object;
}

// The rewards that spare a cost (getting up where you fell, finishing a pot now, doubling a
// find, halving a study) are offered where a host plays an advertisement for them; on the
// desktop, which has none, they are assists: offered only while the player has switched the
// assists on.
bool AssistsOffered();

// An assist's button: shown only while the assists are offered, captioned `title` and what it
// costs: the video mark where a host plays advertisements, the assist mark on the desktop. Call
// whenever the window is shown (the choice can change in between).
void ShowAssistButton(ui::Object* button, const std::string& title);

// A button whose reward comes after an advertisement where a host plays them (back to sunrise)
// but is no assist: it gets the video mark there, and nothing on the desktop. Call once, when
// the window is built.
void MarkAdButton(ui::Object* button);

// Wires `button` to a rewarded advertisement: `reward` runs once it has been watched (at once on
// the desktop), after the developer line `completedLog` is written. Nothing happens while the
// advertisement is closed without its reward. The caption is the caller's (MarkAdButton,
// ShowAssistButton).
void OnRewardClick(ui::Object* button, std::string completedLog, std::function<void()> reward);
