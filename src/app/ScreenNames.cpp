/*
 * Turns objects on the screen into the names and texts that scripts match against; the text
 * searches go depth first and leave out a hidden object with all that lies inside it.
 */
#include "app/ScreenNames.h"

#include "ui/Object.h"
#include "ui/Window.h"

std::string ScreenName(const ui::Object* o) {
    if (const auto* w = dynamic_cast<const ui::Window*>(o); w && w->ContentPane())
        return w->ContentPane()->Name();
    return o->Name();
}

ui::Object* LookInto(ui::Object* o) {
    if (auto* w = dynamic_cast<ui::Window*>(o); w && w->ContentPane()) return w->ContentPane();
    return o;
}

bool ShowsText(const ui::Object* o, std::string_view text) {
    if (!o->IsShown()) return false;
    if (o->Text() == text) return true;
    for (const auto& c : o->Children())
        if (ShowsText(c.get(), text)) return true;
    return false;
}

std::string FirstText(const ui::Object* o) {
    if (!o->IsShown()) return {};
    // The object's own text wins; only without one are its children asked, in order.
    if (std::string t = o->Text(); !t.empty()) return t;
    for (const auto& c : o->Children())
        if (std::string t = FirstText(c.get()); !t.empty()) return t;
    return {};
}
