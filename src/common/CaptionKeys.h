#pragma once

#include <string>
#include <string_view>

// The captions a layout writes into its texts and buttons, and the key each is translated by:
// "ui.<component>/<path>.<attribute>", the path being the names of the objects from the
// component down, as scripts name them ("ui.LoginWindow/startBtn.title"); an object without a
// name is "#<index>" among its parent's elements; a text gear's page adds "@<page>"
// ("ui.DoubleItemWindow/title.text@offer"). Only captions with a Latin letter in them are texts:
// "70%", "00:00" and "›" are filled in or drawn as they are.
//
// `Node` is any element tree with `tag`, `attrs` (name, value pairs) and `children`: the game's
// layout nodes and the content compiler's both. `visit(key, value, node)` may change `value`.
namespace captions {

inline bool HasLetter(std::string_view text) {
    for (unsigned char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

template <class Node, class Visit>
void WalkObject(const std::string& path, Node& node, Visit& visit) {
    for (auto& [name, value] : node.attrs)
        if ((name == "text" || name == "title") && HasLetter(value))
            visit("ui." + path + "." + name, value, node);
    int index = 0;
    for (auto& child : node.children) {
        if (child.tag == "gear") {
            bool textGear = false;
            for (auto& [name, value] : child.attrs) textGear |= name == "kind" && value == "text";
            if (!textGear) continue;
            for (auto& page : child.children) {
                std::string pageName;
                for (auto& [name, value] : page.attrs)
                    if (name == "name") pageName = value;
                for (auto& [name, value] : page.attrs)
                    if (name == "text" && HasLetter(value))
                        visit("ui." + path + ".text@" + pageName, value, page);
            }
            continue;
        }
        if (child.tag == "transition" || child.tag == "controller" || child.tag == "relation") continue;
        std::string childName;
        for (auto& [name, value] : child.attrs)
            if (name == "name") childName = value;
        if (childName.empty()) childName = "#" + std::to_string(index);
        ++index;
        WalkObject(path + "/" + childName, child, visit);
    }
}

// Every caption of one component's layout, `root` being its <component> element.
template <class Node, class Visit>
void ForEachCaption(const std::string& component, Node& root, Visit&& visit) {
    WalkObject(component, root, visit);
}

}  // namespace captions
