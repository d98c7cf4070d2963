#pragma once

#include <cstdint>
#include <memory>

#include "logic/scene/WorldTypes.h"
#include "view/UIBase.h"

class CardInfo;
namespace ui {
class Transition;
}  // namespace ui

// The card that follows the finger during a drag: the lifted card's picture and name by its
// face style, and how many of the stack are lifted.
class UI_MainUI_DragItem : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    // Starts with one card of that instance.
    void RefreshItem(const CardBasePtr& card, bool isPlay);
    // One more card lifted.
    void AddNum();
    void ClearItem();
    // Where it is, in its parent's coordinates.
    void SetPos(ui::Vec2 pos);

    bool HasCard() const { return m_CurCardBaseData != nullptr; }
    const CardBasePtr& CurCardBaseData() const { return m_CurCardBaseData; }
    const CardInfo* CurCardInfo() const { return m_CurCardInfo; }
    int32_t CurNum() const { return m_CurNum; }
    ui::Vec2 LastPos() const { return m_LastPos; }

private:
    void StopTransitions();

    CardBasePtr m_CurCardBaseData;
    const CardInfo* m_CurCardInfo = nullptr;
    int32_t m_CurNum = 1;
    ui::Vec2 m_LastPos;
    ui::Object* m_NumNode = nullptr;
    ui::Object* m_Num = nullptr;
    ui::Transition* m_Huode = nullptr;
    ui::Transition* m_Drag = nullptr;
    ui::Transition* m_Drop = nullptr;
};
