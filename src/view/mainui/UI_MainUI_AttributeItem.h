#pragma once

#include <memory>

#include "common/GameEnums.h"
#include "logic/player/AttributeData.h"
#include "view/UIBase.h"

namespace ui {
class Image;
class Loader;
class ProgressBar;
class Transition;
}  // namespace ui

// One bar of the player's state. A change is shown in two phases: a short wait with the ghost of
// the gain (or of the loss) showing where the bar is going, then a slide whose length grows
// less than the change (small changes take relatively longer, so they are seen).
class UI_MainUI_AttributeItem : public UIBase {
public:
    enum class ChangeEffect { None = 0, Add = 1, Reduce = 2 };
    enum class EffectState { None = 0, High = 1, Change = 2 };

    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnHide() override;
    void OnUpdate() override;
    // Binds the bar to an attribute and jumps to its value.
    void RefreshItem(const AttributeDataPtr& attribute);
    // Animates to the attribute's current value.
    void RefreshItem();
    // The length of the sliding phase for a change of `x` of the bar (a fraction of the maximum).
    static float DurationFor(float x);

    AttributeType CurType() const { return m_CurData ? m_CurData->AttributeId() : AttributeType::None; }
    const AttributeDataPtr& CurData() const { return m_CurData; }
    ChangeEffect Effect() const { return m_eEffect; }
    EffectState State() const { return m_eEffectState; }
    float Duration() const { return m_nDuration; }
    float PhaseTime() const { return m_nTime; }
    ui::ProgressBar* Bar() const { return m_Progess; }
    ui::Image* AddGhost() const { return m_ImgAdd; }
    ui::Image* ReduceGhost() const { return m_ImgReduce; }
    bool IsWarning() const;

private:
    void CheckWarning();
    // The number beside the bar: where it is going, as a whole number.
    void ShowValue(float value);
    float Fraction(float value) const { return m_nMax > 0 ? value / m_nMax : 0.0f; }

    ui::ProgressBar* m_Progess = nullptr;
    ui::Loader* m_Icon = nullptr;
    ui::Object* m_Value = nullptr;
    ui::Image* m_ImgAdd = nullptr;
    ui::Image* m_ImgReduce = nullptr;
    ui::Transition* m_Transition = nullptr;
    AttributeDataPtr m_CurData;
    float m_CurValue = 0;
    float m_TargetValue = 0;
    float m_nMax = 0;
    ChangeEffect m_eEffect = ChangeEffect::None;
    EffectState m_eEffectState = EffectState::None;
    float m_nTime = -0.7f;
    float m_nDuration = 0.7f;
    float m_nSpeed = 1.24f;
    float m_nDelayTime = 0.1f;
};
