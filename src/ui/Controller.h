#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Component;

// A page controller: named pages of which one (or none, -1) is selected. Changing the page
// applies the gears of the component's children (visibility, position, look, text, icon).
class Controller {
public:
    Controller(Component* owner, std::string name, std::vector<std::string> pages);

    const std::string& Name() const { return m_Name; }
    Component* Owner() const { return m_Owner; }
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    const std::vector<std::string>& Pages() const { return m_Pages; }
    int PageIndex(std::string_view page) const;  // -1 when there is no such page

    int SelectedIndex() const { return m_Selected; }
    int PreviousIndex() const { return m_Previous; }
    // -1 selects no page; an index past the pages is refused with a log line.
    void SetSelectedIndex(int index);
    std::string SelectedPage() const;
    void SetSelectedPage(std::string_view page);
    // Sets the page without raising the change listeners (gears still follow).
    void SetSelectedIndexQuiet(int index);

    void OnChanged(std::function<void(Controller&)> f) { m_OnChanged.push_back(std::move(f)); }

private:
    void Select(int index, bool notify);

    Component* m_Owner;
    std::string m_Name;
    std::vector<std::string> m_Pages;
    int m_Selected = 0;
    int m_Previous = -1;
    std::vector<std::function<void(Controller&)>> m_OnChanged;
};

}  // namespace ui
