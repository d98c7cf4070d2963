#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Controller.h"
#include "ui/Object.h"
#include "ui/Transition.h"

namespace ui {

// A nested tree with its own page controllers and transitions; what a package creates by name.
class Component : public Object {
public:
    Component() { m_Opaque = false; }
    ~Component() override;
    ObjectKind Kind() const override { return ObjectKind::Component; }

    Controller* GetController(std::string_view name) const;
    Controller* GetControllerAt(int index) const;
    int NumControllers() const { return static_cast<int>(m_Controllers.size()); }
    Controller* AddController(std::string name, std::vector<std::string> pages);

    Transition* GetTransition(std::string_view name) const;
    Transition* AddTransition(std::string name);
    const std::vector<std::unique_ptr<Transition>>& Transitions() const { return m_Transitions; }

    // Gears of every object inside this component (groups included, nested components not).
    void ApplyControllerToChildren(Controller* c);
    void ApplyAllControllers();

    // Which package component this one was made from ("" for one built in code).
    const std::string& SourceName() const { return m_SourceName; }
    void SetSourceName(std::string s) { m_SourceName = std::move(s); }

    // Draw batching is the renderer's business; the flag is kept for the views that ask for it.
    void SetBatching(bool b) { m_Batching = b; }
    bool Batching() const { return m_Batching; }

    // Runs once after the package built the component's children (buttons and lists find their
    // parts here).
    virtual void ConstructFromPackage() {}
    void Dispose() override;

private:
    std::vector<std::unique_ptr<Controller>> m_Controllers;
    std::vector<std::unique_ptr<Transition>> m_Transitions;
    std::string m_SourceName;
    bool m_Batching = false;
};

}  // namespace ui
