/*
 * Holds a component's controllers and transitions, finds them by name and passes page changes down
 * to the gears of its children. A controller calls ApplyControllerToChildren when its page
 * changes, and the call goes to the component itself first and then down the tree.
 */
#include "ui/Component.h"

namespace ui {

Component::~Component() {
    // This has to happen before the members are destroyed, since Tweens() is given raw pointers to
    // transitions that m_Transitions owns.
    for (auto& t : m_Transitions) Tweens().RemoveTransition(t.get());
}

Controller* Component::GetController(std::string_view name) const {
    for (const auto& c : m_Controllers)
        if (c->Name() == name) return c.get();
    return nullptr;
}

Controller* Component::GetControllerAt(int index) const {
    if (index < 0 || index >= NumControllers()) return nullptr;
    return m_Controllers[index].get();
}

Controller* Component::AddController(std::string name, std::vector<std::string> pages) {
    m_Controllers.push_back(std::make_unique<Controller>(this, std::move(name), std::move(pages)));
    return m_Controllers.back().get();
}

Transition* Component::GetTransition(std::string_view name) const {
    for (const auto& t : m_Transitions)
        if (t->Name() == name) return t.get();
    return nullptr;
}

Transition* Component::AddTransition(std::string name) {
    m_Transitions.push_back(std::make_unique<Transition>(this, std::move(name)));
    return m_Transitions.back().get();
}

namespace {
// A nested component gets the call for itself, but its own children are not visited; only groups
// are descended into.
void ApplyDeep(Object* o, Controller* c) {
    for (const auto& child : o->Children()) {
        child->ApplyController(c);
        if (child->Kind() == ObjectKind::Group) ApplyDeep(child.get(), c);
    }
}
}  // namespace

void Component::ApplyControllerToChildren(Controller* c) {
    ApplyController(c);
    ApplyDeep(this, c);
}

void Component::ApplyAllControllers() {
    for (auto& c : m_Controllers) ApplyControllerToChildren(c.get());
}

void Component::Dispose() {
    if (IsDisposed()) return;
    for (auto& t : m_Transitions) t->Stop(false, false);
    Object::Dispose();
}

}  // namespace ui
