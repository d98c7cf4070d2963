#pragma once

#include <memory>
#include <vector>

#include "view/UIBase.h"

class UI_MainUI_AttributeItem;
class UI_MainUI_BearingCtrl;
class UI_MainUI_TimeCtrl;
namespace ui {
class Controller;
class List;
}  // namespace ui

// The player's state at a glance: blood and the other needs, the carried weight, the day, the
// clock and the light, and the buttons to the blueprints, rest and settings.
class UI_MainUI_RoleCtrl : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnShown() override;
    void OnHide() override;
    void OnUpdate() override;

    void RefreshTime();
    // Every bar bound again (a new or reset game has new attributes), then the rest refreshed.
    void OnInitAttribute();
    void RefreshArrbute();
    void RefreshBearing();
    void RefreshLightType();

    UI_MainUI_AttributeItem* BloodItem() const { return m_BloodItem.get(); }
    const std::vector<std::shared_ptr<UI_MainUI_AttributeItem>>& AttributeItems() const {
        return m_AttributeItems;
    }
    UI_MainUI_BearingCtrl* BearingCtrl() const { return m_BearingCtrl.get(); }
    UI_MainUI_TimeCtrl* TimeCtrl() const { return m_TimeCtrl.get(); }
    ui::Controller* DailyCtrl() const { return m_DailyCtrl; }

private:
    std::shared_ptr<UI_MainUI_BearingCtrl> m_BearingCtrl;
    std::shared_ptr<UI_MainUI_AttributeItem> m_BloodItem;
    std::shared_ptr<UI_MainUI_TimeCtrl> m_TimeCtrl;
    std::vector<std::shared_ptr<UI_MainUI_AttributeItem>> m_AttributeItems;
    ui::List* m_AttributeList = nullptr;
    ui::Controller* m_DailyCtrl = nullptr;
};
