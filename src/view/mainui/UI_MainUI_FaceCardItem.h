#pragma once

#include <memory>

#include "view/mainui/UI_MainUI_CardItem.h"

class UI_Card_Item;

// A card view whose item face lies in its child "card", inside the group "CardNode" that shows
// only while the view holds a card (the hand slots, the ground row, the panels' cards).
class UI_MainUI_FaceCardItem : public UI_MainUI_CardItem {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    using UI_MainUI_CardItem::RefreshItem;
    void RefreshItem(const CardDataPtr& card) override;
    void RefreshItem(const CardBasePtr& card) override;
    void DestroyItem() override;
    void RefreshNum(int32_t n) override;

    UI_Card_Item* Face() const;
    ui::Object* CardNode() const { return m_CardNode; }

protected:
    using UI_MainUI_CardItem::UI_MainUI_CardItem;
    // The container behind a container card, when it has one where this view looks.
    virtual StoreDataPtr FindStore(int64_t key) const;
    void RefreshCardNode();

    ui::Object* m_CardNode = nullptr;
};
