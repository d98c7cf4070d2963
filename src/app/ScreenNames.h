#pragma once

#include <string>
#include <string_view>

namespace ui {
class Object;
}

// How scripts and the simulator name and read what is on the screen.

// A view by its name; a window by its content, the package component it was made from.
std::string ScreenName(const ui::Object* o);
// What a step of a path looks into: a window is looked through to its content.
ui::Object* LookInto(ui::Object* o);
// Whether the object, shown, or something shown inside it, has exactly this text.
bool ShowsText(const ui::Object* o, std::string_view text);
// The text an object shows: its own, else the first shown text inside it (none when hidden).
std::string FirstText(const ui::Object* o);

// Every object on the screen a script can name, one "PATH  \"text\"" line each (the text when it
// shows one of its own): the windows and views from the top of the stage down, a list's items by
// their index. For `emberwild --paths`.
std::string ScreenPaths(const ui::Object* root);
