#pragma once

#include <memory>

#include "view/UIBase.h"

// A card shown as a plain picture on a button that takes no touches (the blueprint window's
// material cards).
class UI_Card_AttributeItem : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override {
        UIBase::OnCreate(std::move(root));
        if (m_ObjRoot) m_ObjRoot->SetTouchable(false);
    }
};
