/*
 * Binds a controller to its root object and disposes of that object.
 */
#include "view/UIBase.h"

void UIBase::OnCreate(std::shared_ptr<ui::Object> root) {
    m_ObjRoot = std::move(root);
    // Null when the root is not a component.
    m_RootComponent = dynamic_cast<ui::Component*>(m_ObjRoot.get());
}

void UIBase::OnDispose() {
    if (m_ObjRoot) m_ObjRoot->Dispose();
}
