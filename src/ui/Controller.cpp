/*
 * Keeps the selected page of a controller and spreads a change of it. The setters go through
 * Select, which checks the index, stores it, applies the owner's gears and then, unless it was
 * asked to be quiet, calls the listeners.
 */
#include "ui/Controller.h"

#include "common/Log.h"
#include "ui/Component.h"

namespace ui {

Controller::Controller(Component* owner, std::string name, std::vector<std::string> pages)
    : m_Owner(owner), m_Name(std::move(name)), m_Pages(std::move(pages)) {
    m_Selected = m_Pages.empty() ? -1 : 0;
}

int Controller::PageIndex(std::string_view page) const {
    for (size_t i = 0; i < m_Pages.size(); ++i)
        if (m_Pages[i] == page) return static_cast<int>(i);
    return -1;
}

void Controller::SetSelectedIndex(int index) {
    Select(index, true);
}
void Controller::SetSelectedIndexQuiet(int index) {
    Select(index, false);
}

std::string Controller::SelectedPage() const {
    return m_Selected >= 0 && m_Selected < PageCount() ? m_Pages[m_Selected] : std::string{};
}

void Controller::SetSelectedPage(std::string_view page) {
    int i = PageIndex(page);
    if (i < 0) {
        Log::Error("controller " + m_Name + " has no page " + std::string(page));
        return;
    }
    Select(i, true);
}

void Controller::Select(int index, bool notify) {
    if (index < -1 || index >= PageCount()) {
        Log::Error("controller " + m_Name + " has no page index " + std::to_string(index));
        return;
    }
    // Selecting the current page again leaves m_Previous alone and calls no listener.
    if (index == m_Selected) return;
    m_Previous = m_Selected;
    m_Selected = index;
    if (m_Owner) m_Owner->ApplyControllerToChildren(this);
    if (notify) {
        // The list is copied because a listener may add another one, which could move the vector
        // while it is being walked.
        auto listeners = m_OnChanged;
        for (auto& f : listeners) f(*this);
    }
}

}  // namespace ui
