#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "view/card/UI_Card_BaseItem.h"

class InteractionInfo;
namespace ui {
class Controller;
}

// A card face that can show, in hand mode, the button of an interaction on it: the interaction's
// name, and under it what it costs (the chance of a hunt, the time). The faces of items and of
// places share it.
class UI_Card_OperateItem : public UI_Card_BaseItem {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    void CancelOperate();
    const InteractionInfo* CurOperate() const { return m_CurOperate; }
    bool IsOperateShown() const;
    void SetOperateEvent(std::function<void()> event) { m_OperateEvent = std::move(event); }

    // A chance in percent as the button writes it: whole, and at most 100 when capped.
    static int32_t HuntPercent(float chance, bool capped);

protected:
    // Shows the button with the interaction's name and its cost.
    void ShowOperate(const InteractionInfo& info);

    ui::Object* m_Select = nullptr;
    ui::Object* m_OperateBtn = nullptr;
    ui::Object* m_SpendTime = nullptr;
    ui::Controller* m_OperateCtrl = nullptr;
    std::function<void()> m_OperateEvent;
    const InteractionInfo* m_CurOperate = nullptr;
};
