#pragma once

#include <functional>
#include <memory>

#include "view/mainui/UI_MainUI_BaseCtrl.h"

class ActionInfo;
class UI_CookingRange_CookingItem;

// The open cooking range: the range card with its slot marks, the cards in the range as a row
// (dragged in and out like any row), the quench and take-all buttons, whose actions go to the
// main screen's action entry.
class UI_CookingRange_Ctrl : public UI_MainUI_BaseCtrl {
public:
    UI_CookingRange_Ctrl() : UI_MainUI_BaseCtrl(TagType::Cooking) {}
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnHide() override;

    void OnInitEvent(std::function<void(const ActionInfo*)> actionHandler) {
        m_ActionHandler = std::move(actionHandler);
    }
    // Opens the panel on a range lying in row `tag`.
    void RefreshItem(const CookingRangePtr& range, TagType tag);
    // Draws it again; a range that is gone (it turned into another card) closes the panel.
    void RefreshItem();
    // Hides the panel and forgets the range.
    void ClosePanel();
    // What its close button does: the panel closes and the place's row shows the range again.
    void Close();

    const CookingRangePtr& CurCookingData() const { return m_CurCookingData; }
    const CardBasePtr& CurCard() const { return m_CurCard; }
    TagType CookingInTagType() const { return m_CookingInTagType; }
    bool IsOpen() const { return m_CurCookingData != nullptr; }
    UI_CookingRange_CookingItem* CookingItem() const { return m_CookingItem.get(); }
    ui::Object* QuenchBtn() const { return m_QuenchBtn; }
    ui::Object* TakeAllBtn() const { return m_TakeAllBtn; }
    const CardBaseList& CookingCards() const { return m_CookingCards; }

protected:
    std::shared_ptr<UI_MainUI_CardItem> CreateCardItem(ui::Object* item) override;
    void RenderItem(int index, ui::Object* item) override;

private:
    void RefreshQuench();
    void OnQuenchEvent();
    void OnTakeAllEvent();
    const ActionInfo* FindAction(ActType type) const;

    std::shared_ptr<UI_CookingRange_CookingItem> m_CookingItem;
    ui::Object* m_QuenchBtn = nullptr;
    ui::Object* m_TakeAllBtn = nullptr;
    CookingRangePtr m_CurCookingData;
    CardBasePtr m_CurCard;
    TagType m_CookingInTagType = TagType::None;
    CardBaseList m_CookingCards;
    std::function<void(const ActionInfo*)> m_ActionHandler;
};
