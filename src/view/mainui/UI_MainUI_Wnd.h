#pragma once

#include <memory>

#include "view/ViewBase.h"

class UI_MainUI_OperateCtrl;
class UI_MainUI_RoleCtrl;
namespace ui {
class Transition;
}

// The main game screen: the card rows (the operation controller), the player's state (the role
// panel) and the screen-wide warnings of a wound and of near death.
class UI_MainUI_Wnd : public ViewBase {
public:
    UI_MainUI_Wnd();
    ~UI_MainUI_Wnd() override;

    void OnCreate() override;
    void OnShown() override;
    void OnHide() override;
    void OnUpdate() override;
    void OnDispose() override;

    // Near death at 20 blood or less: the slow red pulse until blood rises again.
    void CheckNearDeath();
    void OnBloodDownWarning();
    // The land's colour follows the light.
    void RefreshSky();

    UI_MainUI_OperateCtrl* OperateCtrl() const { return m_OperateCtrl.get(); }
    UI_MainUI_RoleCtrl* RoleCtrl() const { return m_RoleCtrl.get(); }
    ui::Object* WarningTip() const { return m_WarningTip; }
    ui::Transition* Diaoxue() const { return m_Diaoxue; }
    ui::Transition* Binsi() const { return m_Binsi; }

    // The shown main screen, when there is one.
    static UI_MainUI_Wnd* Current();

private:
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<UI_MainUI_OperateCtrl> m_OperateCtrl;
    std::shared_ptr<UI_MainUI_RoleCtrl> m_RoleCtrl;
    ui::Object* m_WarningTip = nullptr;
    ui::Transition* m_Diaoxue = nullptr;
    ui::Transition* m_Binsi = nullptr;
    struct Subscriptions;
    std::unique_ptr<Subscriptions> m_Subscriptions;
};
