/*
 * Shows one card with its count, then moves and shrinks it together, reporting the arrival once.
 * The root comes from a pool, so Reset must undo the shrinking before the next card is shown on
 * it.
 */
#include "view/window/AddNewCard/UI_AddCards_Item.h"

#include "data/card/CardInfo.h"
#include "ui/Controller.h"
#include "ui/Tween.h"
#include "view/card/CardFaceLook.h"

void UI_AddCards_Item::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_NumNode = m_RootComponent->GetChild("numNode");
    m_Num = m_RootComponent->GetChild("num");
    m_IconCtrl = m_RootComponent->GetController("iconCtrl");
    if (m_NumNode) m_NumNode->SetVisible(false);
}

void UI_AddCards_Item::RefreshItem(const TempData& data) {
    if (!m_RootComponent) return;
    const CardInfo* info = data.CurCardInfo();
    CardFaceLook::Fill(*m_RootComponent, info);
    if (m_NumNode) m_NumNode->SetVisible(data.Num() > 1);
    if (m_Num) m_Num->SetText(std::to_string(data.Num()));
}

void UI_AddCards_Item::Fly(ui::Vec2 target, std::function<void()> arrived) {
    m_Arrived = std::move(arrived);
    Root()->TweenMove(target, kFlyTime).SetDelay(kDelayTime).SetEase(ui::Ease::Linear);
    // Both tweens wait 0.5 s and run 0.5 s, so this one's end, about a second after Fly, stands
    // for both.
    Root()->TweenScale({0, 0}, kFlyTime).SetDelay(kDelayTime).SetEase(ui::Ease::Linear).OnComplete([this] {
        // The arrival may hide the window, which resets this item, so the function runs from a
        // local.
        auto arrivedNow = std::move(m_Arrived);
        m_Arrived = nullptr;
        if (arrivedNow) arrivedNow();
    });
}

void UI_AddCards_Item::Reset() {
    m_Arrived = nullptr;
    if (!Root()) return;
    Root()->KillTweens(false);
    Root()->SetScale(1, 1);
    Root()->SetAlpha(1);
}
