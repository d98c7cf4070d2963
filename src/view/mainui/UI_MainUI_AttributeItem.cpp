/*
 * Draws one attribute as a bar with a number and animates its changes. RefreshItem with an
 * attribute binds the bar and sets it without animation; RefreshItem without one compares the bar
 * with the data and starts a slide. OnUpdate then carries the slide from High, a pause, through
 * Change, the movement, back to None. A refresh during a slide does not redirect it, so a later
 * refresh has to pick up the rest. The "show" transition serves both as the low-value warning and
 * as the flash for lost blood.
 */
#include "view/mainui/UI_MainUI_AttributeItem.h"

#include <algorithm>
#include <cmath>

#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/attribute/AttributeInfo.h"
#include "ui/Button.h"
#include "ui/Stage.h"
#include "ui/Widgets.h"
#include "view/UIWindowsView.h"

void UI_MainUI_AttributeItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    m_Progess = dynamic_cast<ui::ProgressBar*>(m_ObjRoot.get());
    if (!m_RootComponent) return;
    m_Icon = m_RootComponent->GetChild<ui::Loader>("icon");
    m_Value = m_RootComponent->GetChild("value");
    m_ImgAdd = m_RootComponent->GetChild<ui::Image>("add");
    m_ImgReduce = m_RootComponent->GetChild<ui::Image>("reduce");
    m_Transition = m_RootComponent->GetTransition("show");
    if (m_ImgAdd) m_ImgAdd->SetVisible(false);
    if (m_ImgReduce) m_ImgReduce->SetVisible(false);
    // Touching a bar explains it, next to the bar, until the finger lifts.
    m_ObjRoot->OnTouchBegin([this](ui::EventContext& ctx) {
        // Captured so that the lift is reported to this bar even when the finger has moved off it;
        // otherwise the bubble could stay open.
        ctx.CaptureTouch();
        if (!m_CurData) return;
        UIWindowsView::ShowAttributeWindowBeside(m_CurData, m_ObjRoot->GlobalRect());
    });
    m_ObjRoot->OnTouchEnd([](ui::EventContext&) { UIWindowsView::HideAttributeWindow(); });
    // With a mouse the pointer resting on a bar explains it as well.
    m_ObjRoot->OnRollOver([this](ui::EventContext&) {
        if (m_CurData) UIWindowsView::ShowAttributeWindowBeside(m_CurData, m_ObjRoot->GlobalRect());
    });
    m_ObjRoot->OnRollOut([](ui::EventContext&) { UIWindowsView::HideAttributeWindow(); });
}

void UI_MainUI_AttributeItem::OnHide() {
    UIBase::OnHide();
    // A warning would otherwise keep playing on a hidden bar; CheckWarning can start it again at
    // the next refresh.
    if (m_Transition && m_Transition->Playing()) m_Transition->Stop(true, false);
}

// Takes the change as a fraction of the full bar and stretches small changes so they can be seen:
// 0.05 gives about 0.2, 0.2 about 0.5, 0.5 gives 0.62 and a full bar about 0.89.
float UI_MainUI_AttributeItem::DurationFor(float x) {
    constexpr float kSpeed = 1.24f;
    if (x > 0.7f) return x * kSpeed / 1.4f;
    if (x >= 0.3f) return x * kSpeed;
    if (x > 0.1f) return x * kSpeed * 2.0f;
    return x * kSpeed * 3.2f;
}

// Drops any slide under way. A null attribute leaves the drawing as it is, and touches and
// refreshes then do nothing until another is bound.
void UI_MainUI_AttributeItem::RefreshItem(const AttributeDataPtr& attribute) {
    m_CurData = attribute;
    m_eEffect = ChangeEffect::None;
    m_eEffectState = EffectState::None;
    m_nTime = -1;
    if (!attribute) return;
    m_nMax = static_cast<float>(attribute->MaxValue());
    const float value = attribute->CurValue();
    if (m_Progess) {
        m_Progess->SetMax(m_nMax);
        m_Progess->SetValue(value);
    }
    if (m_ImgAdd) {
        m_ImgAdd->SetFillAmount(Fraction(value));
        m_ImgAdd->SetVisible(false);
    }
    if (m_ImgReduce) {
        m_ImgReduce->SetFillAmount(Fraction(value));
        m_ImgReduce->SetVisible(false);
    }
    if (m_Icon && attribute->CurAttributeInfo()) m_Icon->SetUrl(attribute->CurAttributeInfo()->IconName);
    if (Root() && attribute->CurAttributeInfo()) Root()->SetSpokenName(attribute->CurAttributeInfo()->Name);
    m_CurValue = value;
    // Set before CheckWarning, which judges by the target and not by the value drawn.
    m_TargetValue = value;
    ShowValue(value);
    CheckWarning();
}

void UI_MainUI_AttributeItem::ShowValue(float value) {
    if (m_Value) m_Value->SetText(std::to_string(std::lround(value)));
}

// Also true during the single flash that a loss of blood starts.
bool UI_MainUI_AttributeItem::IsWarning() const {
    return m_Transition && m_Transition->Playing();
}

void UI_MainUI_AttributeItem::CheckWarning() {
    if (!m_Transition || !m_CurData || !m_CurData->CurAttributeInfo()) return;
    // The limit itself counts as low. The transition is started only when it is not playing, so
    // repeated refreshes do not restart it.
    const bool low = m_TargetValue <= static_cast<float>(m_CurData->CurAttributeInfo()->WarningValue);
    if (low && !m_Transition->Playing())
        m_Transition->Play({}, -1);
    else if (!low && m_Transition->Playing())
        m_Transition->Stop(true, false);
}

void UI_MainUI_AttributeItem::RefreshItem() {
    if (!m_CurData) return;
    const float target = m_CurData->CurValue();
    // A change still sliding finishes the way it began; the next refresh catches up with
    // whatever came meanwhile (its warning shows at once).
    if (m_eEffectState != EffectState::None) {
        // CheckWarning reads m_TargetValue, so the new value is lent to it and the old target put
        // back for the slide in OnUpdate.
        const float running = m_TargetValue;
        m_TargetValue = target;
        CheckWarning();
        m_TargetValue = running;
        ShowValue(target);
        return;
    }
    m_TargetValue = target;
    // Starts from what the bar shows, so changes skipped during an earlier slide are included.
    // Without a progress bar both values are equal and no slide begins.
    m_CurValue = m_Progess ? m_Progess->Value() : m_TargetValue;
    ShowValue(target);
    CheckWarning();
    if (m_TargetValue == m_CurValue) return;
    if (m_CurValue < m_TargetValue) {
        m_eEffect = ChangeEffect::Add;
        // A gain marks the new level at once and lets the bar slide up to it.
        if (m_ImgAdd) {
            m_ImgAdd->SetFillAmount(Fraction(m_TargetValue));
            m_ImgAdd->SetVisible(true);
        }
    } else {
        m_eEffect = ChangeEffect::Reduce;
        // A loss drops the bar at once; the reduce image still stands at the old level and shrinks
        // down to the new one.
        if (m_Progess) m_Progess->SetValue(m_TargetValue);
        if (m_ImgAdd) m_ImgAdd->SetFillAmount(Fraction(m_TargetValue));
        if (m_ImgReduce) m_ImgReduce->SetVisible(true);
        if (CurType() == AttributeType::Blood && m_Transition && !m_Transition->Playing()) {
            m_Transition->Play();
            Messenger<>::Broadcast(MessengerEventDef::BLOOD_DOWN_WARNING,
                                   MessengerMode::DONT_REQUIRE_LISTENER);
        }
    }
    // From 90 to 40 of 100, x is 0.5 and the slide lasts 0.62. A maximum of 0 gives a duration of
    // 0, which OnUpdate finishes in one step.
    const float x = m_nMax > 0 ? std::fabs(m_TargetValue - m_CurValue) / m_nMax : 0.0f;
    m_nDuration = DurationFor(x);
    m_eEffectState = EffectState::High;
    m_nTime = m_nDelayTime;
}

void UI_MainUI_AttributeItem::OnUpdate() {
    ui::Stage* stage = ui::Stage::Current();
    const float dt = stage ? stage->FrameTime() : 0.0f;
    if (m_eEffectState == EffectState::High) {
        // The timer runs down during the pause, then restarts from 0 and counts up; the movement
        // begins with the next update.
        if (m_nTime > 0) m_nTime -= dt;
        if (m_nTime <= 0) {
            m_eEffectState = EffectState::Change;
            m_nTime = 0;
        }
        return;
    }
    if (m_eEffectState != EffectState::Change || m_nTime < 0) return;
    m_nTime += dt;
    const float s = m_nDuration > 0 ? std::clamp(m_nTime / m_nDuration, 0.0f, 1.0f) : 1.0f;
    // Halfway through a slide from 90 to 40 this gives 65.
    const float v = m_CurValue + (m_TargetValue - m_CurValue) * s;
    if (m_eEffect == ChangeEffect::Reduce && m_ImgReduce) m_ImgReduce->SetFillAmount(Fraction(v));
    if (m_eEffect == ChangeEffect::Add && m_Progess) m_Progess->SetValue(v);
    if (s < 1.0f) return;
    m_nTime = -1;
    if (m_ImgReduce) {
        m_ImgReduce->SetFillAmount(Fraction(m_TargetValue));
        m_ImgReduce->SetVisible(false);
    }
    if (m_ImgAdd) m_ImgAdd->SetVisible(false);
    m_eEffect = ChangeEffect::None;
    // Only in this state does RefreshItem accept a new slide.
    m_eEffectState = EffectState::None;
}
