#pragma once

#include <string>

namespace ui {
class Component;
class Window;
}  // namespace ui

// The ways out of the game that the settings and the lose window both offer, each closing the
// window at once first: "quitBtn" leaves for the home screen, and "resetTodayBtn", once its
// advertisement is watched (the developer line `resetTodayLog`), starts the day again from its
// sunrise.
void BindLeaveChoices(ui::Window& window, ui::Component& pane, std::string resetTodayLog);
