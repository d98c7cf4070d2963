#pragma once

#include <memory>

#include "view/card/UI_Card_OperateItem.h"

class InteractionInfo;

// The face of a place in the scene row: a scene, a road sign or a spot to search. A road sign
// shows its marker; in hand mode the face may show an interaction button.
class UI_Card_SceneItem : public UI_Card_OperateItem {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    using UI_Card_BaseItem::RefreshItem;
    void RefreshItem(const CardDataPtr& card) override;
    void ClearItem() override;

    // Nothing to show keeps the face as it is.
    void RefreshOperate(const InteractionInfo* info);

protected:
    ui::Object* m_OperateText = nullptr;
    ui::Object* m_SignNode = nullptr;
};
