#pragma once

#include <memory>
#include <utility>

#include "ui/Component.h"

// Base of every panel controller: it is built on one object of a screen and follows its owner's
// showing, hiding and frames. Make controllers with UIBase::Create, which runs the controller's
// own OnCreate once it is fully built.
class UIBase {
public:
    virtual ~UIBase() = default;
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;

    template <typename T, typename... Args>
    static std::shared_ptr<T> Create(std::shared_ptr<ui::Object> root, Args&&... args) {
        auto controller = std::make_shared<T>(std::forward<Args>(args)...);
        controller->OnCreate(std::move(root));
        return controller;
    }

    virtual void OnCreate(std::shared_ptr<ui::Object> root);
    virtual void OnShown() { m_bEnable = true; }
    virtual void OnHide() { m_bEnable = false; }
    virtual void OnUpdate() {}
    virtual void OnDispose();

    ui::Object* Root() const { return m_ObjRoot.get(); }
    ui::Component* RootComponent() const { return m_RootComponent; }
    bool Enabled() const { return m_bEnable; }

protected:
    UIBase() = default;

    std::shared_ptr<ui::Object> m_ObjRoot;
    ui::Component* m_RootComponent = nullptr;
    bool m_bEnable = false;
};
