#include "view/mainui/UI_MainUI_DragItem.h"

#include <string>

#include "data/card/CardInfo.h"
#include "logic/scene/CardBaseData.h"
#include "ui/Component.h"
#include "ui/Text.h"
#include "ui/Transition.h"
#include "view/card/UI_Card_BaseItem.h"

void UI_MainUI_DragItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_RootComponent->SetTouchable(false);
    m_IconCtrl = m_RootComponent->GetController("iconCtrl");
    m_KindCtrl = m_RootComponent->GetController("kind");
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
    static constexpr const char* kLoaders[] = {"scene", "item", "airdrop"};
    static constexpr const char* kNames[] = {"sceneName", "itemName", "airdropName"};
    int page = static_cast<int>(m_CurCardInfo->IconType) - 1;
    if (page < 0 || page > 2) page = 1;
    if (m_IconCtrl) m_IconCtrl->SetSelectedIndex(page);
    if (m_KindCtrl) {
        int kind = static_cast<int>(UI_Card_BaseItem::KindOf(m_CurCardInfo));
        if (kind < m_KindCtrl->PageCount()) m_KindCtrl->SetSelectedIndex(kind);
    }
    if (ui::Object* icon = m_RootComponent->GetChild(kLoaders[page]))
        icon->SetIcon(UI_Card_BaseItem::IconUrl(m_CurCardInfo->Icon));
    if (ui::Object* name = m_RootComponent->GetChild(kNames[page])) {
        auto* text = dynamic_cast<ui::TextField*>(name);
        if (m_NameFontSize <= 0 && text) m_NameFontSize = text->FontSize();
        UI_Card_BaseItem::FitName(name, m_CurCardInfo->Name, m_NameFontSize > 0 ? m_NameFontSize : 32);
    }
    if (m_Num) m_Num->SetText("1");
    if (m_NumNode) m_NumNode->SetVisible(false);
    StopTransitions();
    if (isPlay && m_Drag) m_Drag->Play();
}

void UI_MainUI_DragItem::AddNum() {
    ++m_CurNum;
    if (m_Drag) {
        if (m_Drag->Playing()) m_Drag->Stop(true, false);
        m_Drag->Play();
    }
    if (m_Num) m_Num->SetText(std::to_string(m_CurNum));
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
