#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "logic/scene/WorldTypes.h"
#include "view/WindowEx.h"
#include "view/window/AddNewCard/UI_AddCards_Item.h"

namespace ui {
class List;
}

// New cards: they show for a moment in the middle of the screen and then fly to their rows.
// The completion runs once, after the last card has arrived and the window has hidden.
class UI_AddCards_Window : public WindowEx {
public:
    void Open(TempList list, std::function<void()> complete);
    int FlyingCount() const { return m_nFlying; }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    ui::Vec2 TargetOf(const TempData& data) const;
    void OnArrived();

    ui::List* m_List = nullptr;
    ui::Object* m_ScenePoint = nullptr;
    ui::Object* m_GroundPoint = nullptr;
    ui::Object* m_HandPoint = nullptr;
    TempList m_TempList;
    std::vector<std::shared_ptr<UI_AddCards_Item>> m_Items;
    int m_nFlying = 0;
    std::function<void()> m_HideEvent;
    std::deque<std::pair<TempList, std::function<void()>>> m_Waiting;
};
