#pragma once

#include <functional>
#include <memory>

#include "data/card/TempData.h"
#include "ui/Types.h"
#include "view/UIBase.h"

class CardInfo;
namespace ui {
class Controller;
class Loader;
}  // namespace ui

// One card of the new-cards and search windows: its face by icon type, the count above one,
// and the flight to the row it goes to.
class UI_AddCards_Item : public UIBase {
public:
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kDelayTime = 0.5f;

    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void RefreshItem(const TempData& data);
    // Waits, then flies in a straight line to `target` (in the parent's coordinates) while it
    // shrinks to nothing; `arrived` runs once it has.
    void Fly(ui::Vec2 target, std::function<void()> arrived);
    void Reset();

protected:
    ui::Object* m_NumNode = nullptr;
    ui::Object* m_Num = nullptr;
    ui::Controller* m_IconCtrl = nullptr;
    std::function<void()> m_Arrived;
};
