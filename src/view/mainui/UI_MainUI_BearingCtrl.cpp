/*
 * Shows the carried weight against its maximum, with a short delay between the two halves of a
 * change. OnInit sets the bar and both ghosts to the current weight at once; it must run before
 * the fills mean anything, since Fraction gives 0 until m_nMax is set. RefreshBearing moves one
 * part immediately and starts m_nTime, and OnUpdate moves the other part when that runs out. A
 * positive m_nTime is the sign that a change is pending.
 */
#include "view/mainui/UI_MainUI_BearingCtrl.h"

#include <cmath>
#include <string>

#include "common/GameEnums.h"
#include "data/StaticData.h"
#include "data/common/CommonDataMgr.h"
#include "data/tips/SystemTips.h"
#include "logic/player/PlayerLogic.h"
#include "ui/Button.h"
#include "ui/Stage.h"
#include "ui/Widgets.h"
#include "view/extra/UI_AttributeTips_Window.h"

void UI_MainUI_BearingCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Kg = m_RootComponent->GetChild<ui::ProgressBar>("kg");
    if (m_Kg) {
        m_ImgAdd = m_Kg->GetChild<ui::Image>("add");
        m_ImgReduce = m_Kg->GetChild<ui::Image>("reduce");
        // The bar's own title is hidden; ShowValue writes both numbers into "value" instead.
        if (ui::Object* title = m_Kg->GetChild("title")) title->SetVisible(false);
        m_Value = m_Kg->GetChild("value");
    }
    // The weight bar explains itself as the need bars do: what counts, and what it slows.
    ExplainInBubble(m_Kg, [this] {
        // The numbers are read inside the callback, so the bubble's text follows the current load
        // and the configured limits.
        auto common = [](CommonType t) {
            return std::to_string(std::lround(StaticData::CommonMgr().GetCommonValue(t)));
        };
        return std::pair{
            SystemTips::GetTipsContent("Weight_Bubble_Title", {std::to_string(std::lround(m_TargetValue)),
                                                               std::to_string(std::lround(m_nMax))}),
            SystemTips::GetTipsContent("Weight_Bubble",
                                       {common(CommonType::NormalBearing), common(CommonType::YearSpeed),
                                        common(CommonType::RedBearing), common(CommonType::RedSpeed),
                                        common(CommonType::OverWeight)})};
    });
    m_KgTip = m_RootComponent->GetChild("kgTip");
    // A tip that is not a component has no controller; it can still be shown and hidden.
    if (auto* tip = dynamic_cast<ui::Component*>(m_KgTip)) m_BearingCtrl = tip->GetController("bearingCtrl");
    if (m_KgTip) m_KgTip->SetVisible(false);
}

// Leaves the heavy-load warning as it is; RefreshBearing sets that.
void UI_MainUI_BearingCtrl::OnInit() {
    m_nMax = StaticData::CommonMgr().GetCommonValue(CommonType::WeightMax);
    const float weight = PlayerLogic::CurWeight();
    if (m_Kg) {
        m_Kg->SetMax(m_nMax);
        m_Kg->SetValue(weight);
    }
    if (m_ImgAdd) m_ImgAdd->SetFillAmount(Fraction(weight));
    if (m_ImgReduce) m_ImgReduce->SetFillAmount(Fraction(weight));
    m_CurValue = weight;
    m_TargetValue = weight;
    m_nTime = 0;
    m_eEffect = ChangeEffect::None;
    ShowValue();
}

void UI_MainUI_BearingCtrl::ShowValue() {
    if (!m_Value) return;
    // The text uses the target, so it runs ahead of the bar during the delay. A load of 12.4 out
    // of 40 reads "12 / 40".
    m_Value->SetText(std::to_string(std::lround(m_TargetValue)) + " / " +
                     std::to_string(std::lround(m_nMax)));
}

void UI_MainUI_BearingCtrl::RefreshBearing() {
    m_TargetValue = PlayerLogic::CurWeight();
    // The comparison starts from what the bar shows, not from the last target. If a rise from 10
    // to 12 is still waiting when the load becomes 15, the bar is still at 10, the change is again
    // a gain, and the delay starts over.
    m_CurValue = m_Kg ? m_Kg->Value() : m_TargetValue;
    // On a gain the ghost goes first: from 10 to 14 of 40 it fills to 0.35 while the bar stays at
    // 10 until OnUpdate.
    if (m_TargetValue > m_CurValue) {
        m_eEffect = ChangeEffect::Add;
        if (m_ImgAdd) m_ImgAdd->SetFillAmount(Fraction(m_TargetValue));
    } else {
        // On a loss the bar drops at once and the reduce ghost keeps its old fill until the delay
        // ends. An unchanged load takes this branch too.
        m_eEffect = ChangeEffect::Reduce;
        if (m_Kg) m_Kg->SetValue(m_TargetValue);
        if (m_ImgAdd) m_ImgAdd->SetFillAmount(Fraction(m_TargetValue));
    }
    m_nTime = m_nDelayTime;
    ShowValue();
    switch (PlayerLogic::CurBearingType()) {
        case BearingType::Normal:
            if (m_KgTip) m_KgTip->SetVisible(false);
            if (m_BearingCtrl) m_BearingCtrl->SetSelectedIndex(-1);
            break;
        case BearingType::Yellow:
            if (m_KgTip) m_KgTip->SetVisible(true);
            if (m_BearingCtrl) m_BearingCtrl->SetSelectedIndex(0);
            break;
        // Any type other than Normal and Yellow gets the second warning page.
        default:
            if (m_KgTip) m_KgTip->SetVisible(true);
            if (m_BearingCtrl) m_BearingCtrl->SetSelectedIndex(1);
            break;
    }
}

void UI_MainUI_BearingCtrl::OnUpdate() {
    if (m_nTime <= 0) return;
    ui::Stage* stage = ui::Stage::Current();
    // Without a stage no time passes and the change keeps waiting.
    m_nTime -= stage ? stage->FrameTime() : 0.0f;
    if (m_nTime > 0) return;
    if (m_eEffect == ChangeEffect::Reduce && m_ImgReduce) m_ImgReduce->SetFillAmount(Fraction(m_TargetValue));
    if (m_eEffect == ChangeEffect::Add && m_Kg) m_Kg->SetValue(m_TargetValue);
    // The last frame usually overshoots: 0.1 less three frames of 0.04 is -0.02. Zero is the
    // resting value that PhaseTime reports.
    m_nTime = 0;
}
