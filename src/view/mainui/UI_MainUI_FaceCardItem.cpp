/*
 * Adds to the base card view a face built from the child "card" and a group that is hidden when
 * there is nothing to show. The overrides call the base first and then RefreshCardNode, which
 * reads the card and the count the base has just stored.
 */
#include "view/mainui/UI_MainUI_FaceCardItem.h"

#include "common/GameEnums.h"
#include "data/card/CardInfo.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "view/card/UI_Card_Item.h"

void UI_MainUI_FaceCardItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_MainUI_CardItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_CardNode = m_RootComponent->GetChild("CardNode");
    ui::Object* faceRoot = m_RootComponent->GetChild("card");
    // Without a usable "card" child the view's own root serves as the face.
    auto face = faceRoot && faceRoot->Self() ? faceRoot->Self() : m_ObjRoot;
    m_BaseItem = UIBase::Create<UI_Card_Item>(face);
    Face()->SetOperateEvent([this] { OnOperateClickEvent(); });
    if (m_CardNode) m_CardNode->SetVisible(false);
}

UI_Card_Item* UI_MainUI_FaceCardItem::Face() const {
    return static_cast<UI_Card_Item*>(m_BaseItem.get());
}

StoreDataPtr UI_MainUI_FaceCardItem::FindStore(int64_t) const {
    return nullptr;
}

void UI_MainUI_FaceCardItem::RefreshItem(const CardDataPtr& card) {
    UI_MainUI_CardItem::RefreshItem(card);
    // Needed here too: for a null card the base returns before it reaches RefreshNum.
    RefreshCardNode();
    const CardInfo* info = card ? card->CurCardInfo() : nullptr;
    if (info && info->Type == CardType::Cantainer) RefreshLoadBar(FindStore(card->CurFuncId()));
}

void UI_MainUI_FaceCardItem::RefreshItem(const CardBasePtr& card) {
    UI_MainUI_CardItem::RefreshItem(card);
    RefreshCardNode();
}

void UI_MainUI_FaceCardItem::DestroyItem() {
    UI_MainUI_CardItem::DestroyItem();
    RefreshCardNode();
}

void UI_MainUI_FaceCardItem::RefreshNum(int32_t n) {
    UI_MainUI_CardItem::RefreshNum(n);
    RefreshCardNode();
}

void UI_MainUI_FaceCardItem::RefreshCardNode() {
    // Lifting the last card brings the count to 0, so the group disappears though the card is
    // still held.
    if (m_CardNode) m_CardNode->SetVisible(m_CurCardBaseData && m_CurNum > 0);
}
