/*
 * Maps objects on the stage to the names a script path is made of, and reads the texts they show.
 * A window with a content pane goes by that pane, both for its name and for its children, so
 * ScreenName and LookInto must keep the same test. ScreenPaths starts at the root's shown children
 * and lets AddPaths recurse from there.
 */
#include "app/ScreenNames.h"

#include "ui/List.h"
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
    // A hidden object ends the search for its whole branch, so a match under a hidden parent does
    // not count.
    if (!o->IsShown()) return false;
    if (o->Text() == text) return true;
    for (const auto& c : o->Children())
        if (ShowsText(c.get(), text)) return true;
    return false;
}

std::string FirstText(const ui::Object* o) {
    if (!o->IsShown()) return {};
    if (std::string t = o->Text(); !t.empty()) return t;
    for (const auto& c : o->Children())
        if (std::string t = FirstText(c.get()); !t.empty()) return t;
    return {};
}

namespace {

void AddPaths(const ui::Object* o, const std::string& path, int depth, std::string& out) {
    // The top object has depth 0, so 13 levels are listed at most.
    if (depth > 12) return;
    const std::string text = o->Text();
    out += path;
    if (!text.empty()) {
        std::string shown = text.substr(0, 60);
        for (char& c : shown)
            if (c == '\n') c = ' ';
        out += "  \"" + shown + (text.size() > 60 ? "...\"" : "\"");
    }
    out += "\n";
    const bool list = dynamic_cast<const ui::List*>(o) != nullptr;
    int index = 0;
    for (const auto& c : o->Children()) {
        if (!c->IsShown()) continue;
        if (list) {
            AddPaths(c.get(), path + "/" + std::to_string(index++), depth + 1, out);
        } else if (!c->Name().empty()) {
            // An unnamed child is left out with everything below it, since a path would have no
            // word for that step.
            AddPaths(c.get(), path + "/" + c->Name(), depth + 1, out);
        }
    }
}

}  // namespace

std::string ScreenPaths(const ui::Object* root) {
    std::string out;
    if (!root) return out;
    for (const auto& c : root->Children()) {
        if (!c->IsShown()) continue;
        const std::string name = ScreenName(c.get());
        if (name.empty()) continue;
        // The cast only satisfies LookInto's signature; AddPaths takes the result as const again.
        AddPaths(LookInto(const_cast<ui::Object*>(c.get())), name, 0, out);
    }
    return out;
}
