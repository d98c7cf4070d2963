#pragma once

#include <memory>

#include "view/UIBase.h"

namespace ui {
class Controller;
class Image;
class ProgressBar;
}  // namespace ui

// The carried weight: a bar that jumps to the new load after a short beat, and the warning of
// how heavy it has become.
class UI_MainUI_BearingCtrl : public UIBase {
public:
    enum class ChangeEffect { None = 0, Add = 1, Reduce = 2 };

    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnInit();
    void RefreshBearing();
    void OnUpdate() override;

    ui::ProgressBar* KgBar() const { return m_Kg; }
    ui::Object* KgTip() const { return m_KgTip; }
    ui::Controller* BearingCtrl() const { return m_BearingCtrl; }
    float PhaseTime() const { return m_nTime; }

private:
    float Fraction(float value) const { return m_nMax > 0 ? value / m_nMax : 0.0f; }
    // "12 / 40": the load carried and what the body bears.
    void ShowValue();

    ui::ProgressBar* m_Kg = nullptr;
    ui::Image* m_ImgAdd = nullptr;
    ui::Image* m_ImgReduce = nullptr;
    ui::Object* m_KgTip = nullptr;
    ui::Object* m_Value = nullptr;
    ui::Controller* m_BearingCtrl = nullptr;
    float m_CurValue = 0;
    float m_TargetValue = 0;
    float m_nMax = 0;
    float m_nTime = 0;
    float m_nDelayTime = 0.1f;
    ChangeEffect m_eEffect = ChangeEffect::None;
};
