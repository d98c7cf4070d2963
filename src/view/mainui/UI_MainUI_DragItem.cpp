/*
 * Draws the card image that is dragged and counts how many cards it stands for. RefreshItem starts
 * a drag at one card, AddNum raises the count, SetPos moves the image, and ClearItem makes HasCard
 * false again.
 */
#include "view/mainui/UI_MainUI_DragItem.h"

#include <string>

#include "logic/scene/CardBaseData.h"
#include "ui/Component.h"
#include "ui/Transition.h"
#include "view/card/CardFaceLook.h"

void UI_MainUI_DragItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    // The image lies under the finger, so it must not take the touch from the row or slot below
    // it.
    m_RootComponent->SetTouchable(false);
    m_NumNode = m_RootComponent->GetChild("numNode");
    m_Num = m_RootComponent->GetChild("num");
    m_Huode = m_RootComponent->GetTransition("huode");
    m_Drag = m_RootComponent->GetTransition("drag");
    m_Drop = m_RootComponent->GetTransition("drop");
    if (m_NumNode) m_NumNode->SetVisible(false);
}

void UI_MainUI_DragItem::RefreshItem(const CardBasePtr& card, bool isPlay) {
    m_CurCardBaseData = card;
    m_CurCardInfo = card ? card->CurCardInfo() : nullptr;
    m_CurNum = 1;
    if (!m_RootComponent || !m_CurCardInfo) return;
    CardFaceLook::Fill(*m_RootComponent, m_CurCardInfo);
    if (m_Num) m_Num->SetText("1");
    if (m_NumNode) m_NumNode->SetVisible(false);
    // Ends what an earlier drag left playing, before the new one may start its own.
    StopTransitions();
    if (isPlay && m_Drag) m_Drag->Play();
}

void UI_MainUI_DragItem::AddNum() {
    ++m_CurNum;
    if (m_Drag) {
        // Ended first, so each added card plays the animation from its start.
        if (m_Drag->Playing()) m_Drag->Stop(true, false);
        m_Drag->Play();
    }
    if (m_Num) m_Num->SetText(std::to_string(m_CurNum));
    // A single card shows no number; it appears from the second card on.
    if (m_NumNode) m_NumNode->SetVisible(m_CurNum >= 2);
}

void UI_MainUI_DragItem::ClearItem() {
    m_CurCardBaseData.reset();
    m_CurCardInfo = nullptr;
    m_CurNum = 1;
    if (m_NumNode) m_NumNode->SetVisible(false);
    StopTransitions();
}

void UI_MainUI_DragItem::SetPos(ui::Vec2 pos) {
    m_LastPos = pos;
    if (m_ObjRoot) m_ObjRoot->SetPosition(pos);
}

void UI_MainUI_DragItem::StopTransitions() {
    for (ui::Transition* t : {m_Huode, m_Drag, m_Drop})
        if (t && t->Playing()) t->Stop(true, false);
}
