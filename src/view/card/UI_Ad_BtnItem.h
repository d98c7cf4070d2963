#pragma once

#include <functional>
#include <memory>

#include "view/card/UI_Card_BaseItem.h"

namespace ui {
class Transition;
}

// The face of a supply crate: the crate swaying under its parachute and how many there are.
class UI_Ad_BtnItem : public UI_Card_BaseItem {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnShown() override;
    void OnHide() override;

    using UI_Card_BaseItem::RefreshItem;
    void RefreshItem(const CardDataPtr& card) override;
    void RefreshNum(int32_t n);
    int32_t ShownNum() const { return m_ShownNum; }
    void SetOperateEvent(std::function<void()> event) { m_OperateEvent = std::move(event); }

private:
    ui::Transition* m_Show = nullptr;
    ui::Object* m_NumNode = nullptr;
    ui::Object* m_Num = nullptr;
    int32_t m_ShownNum = 0;
    std::function<void()> m_OperateEvent;
};
