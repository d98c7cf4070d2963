#pragma once

#include <functional>
#include <memory>

#include "view/card/UI_Card_BaseItem.h"

class InteractionInfo;
namespace ui {
class Controller;
}

// The face of a place in the scene row: a scene, a road sign or a spot to search. A road sign
// shows its marker; in hand mode the face may show an interaction button.
class UI_Card_SceneItem : public UI_Card_BaseItem {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    using UI_Card_BaseItem::RefreshItem;
    void RefreshItem(const CardDataPtr& card) override;
    void ClearItem() override;

    void RefreshOperate(const InteractionInfo* info);
    void CancelOperate();
    bool IsOperateShown() const;
    void SetOperateEvent(std::function<void()> event) { m_OperateEvent = std::move(event); }

protected:
    ui::Object* m_OperateText = nullptr;
    ui::Object* m_Select = nullptr;
    ui::Object* m_SignNode = nullptr;
    ui::Object* m_OperateNode = nullptr;
    ui::Object* m_OperateBtn = nullptr;
    ui::Object* m_SpendTime = nullptr;
    ui::Controller* m_OperateCtrl = nullptr;
    std::function<void()> m_OperateEvent;
};
