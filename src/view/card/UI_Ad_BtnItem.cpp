/*
 * Extends the base card face with a count badge, a button callback and an animation that runs
 * while the face is shown. OnCreate finds the parts once, and the later methods skip those the
 * layout lacks.
 */
#include "view/card/UI_Ad_BtnItem.h"

#include <string>

#include "logic/scene/CardData.h"
#include "ui/Component.h"
#include "ui/Transition.h"

void UI_Ad_BtnItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_BaseItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Show = m_RootComponent->GetTransition("show");
    m_NumNode = m_RootComponent->GetChild("numNode");
    m_Num = m_RootComponent->GetChild("num");
    if (ui::Object* btn = m_RootComponent->GetChild("operateBtn"))
        btn->OnClick([this](ui::EventContext& ctx) {
            ctx.StopPropagation();
            if (m_OperateEvent) m_OperateEvent();
        });
}

void UI_Ad_BtnItem::OnShown() {
    UI_Card_BaseItem::OnShown();
    if (m_Show && !m_Show->Playing()) m_Show->Play({}, -1);
}

void UI_Ad_BtnItem::OnHide() {
    UI_Card_BaseItem::OnHide();
    if (m_Show && m_Show->Playing()) m_Show->Stop(true, false);
}

void UI_Ad_BtnItem::RefreshItem(const CardDataPtr& card) {
    UI_Card_BaseItem::RefreshItem(card);
    RefreshNum(card ? card->CurNum() : 0);
    // RefreshNum leaves the node as it is for 0, so this line is what hides it for a null or empty
    // stack.
    if (m_NumNode) m_NumNode->SetVisible(m_ShownNum > 1);
}

void UI_Ad_BtnItem::RefreshNum(int32_t n) {
    m_ShownNum = n;
    if (m_Num) m_Num->SetText(std::to_string(n));
    if (n != 0 && m_NumNode) m_NumNode->SetVisible(n != 1);
}
