#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "common/GameEnums.h"
#include "logic/scene/WorldTypes.h"
#include "view/UIBase.h"
#include "view/mainui/UI_MainUI_RowEvents.h"

class UI_MainUI_CardItem;
namespace ui {
class List;
class ScrollPane;
}  // namespace ui

// A row of cards on the main screen: a virtual list of stacks with its paging buttons. Only the
// cards in view have objects; each object keeps one card view, cleared and filled again every
// time the list renders it. The row reports the pointer entering and leaving it, so that a drag
// knows where it would land.
class UI_MainUI_BaseCtrl : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    // The eight callbacks of the operation controller.
    virtual void OnInit(const UI_MainUI_RowEvents& events);

    // Where new cards go so that the player sees them: the end of a row that does not scroll,
    // otherwise the last position in view (-1: the end as well).
    int32_t GetLastIndexInView();
    void OnLeftClickEvent();
    void OnRightClickEvent();
    // The paging buttons follow the scrolling.
    void CheckScrollEvent();
    virtual void OnRollOverEvent();
    virtual void OnRollOutEvent();

    TagType RowTag() const { return m_eTagType; }
    ui::List* SceneList() const { return m_SceneList; }
    ui::Object* LeftBtn() const { return m_LeftBtn; }
    ui::Object* RightBtn() const { return m_RightBtn; }
    const std::vector<CardDataPtr>& CardList() const { return m_CardList; }
    // The card view of a list object (nothing before the object was first shown).
    UI_MainUI_CardItem* GetCardItem(const ui::Object* item) const;
    // The views on the objects the list holds now, in item order.
    std::vector<UI_MainUI_CardItem*> ItemsInView() const;
    // Every view the row has made.
    std::vector<UI_MainUI_CardItem*> AllItems() const;

    // Cards that came into the row since it was last seen whole: new stacks and stacks that grew.
    // The next fill starts afresh (a place entered shows what lies there, nothing is new).
    void ForgetNewCards();
    // How many of the new cards' stacks lie out of sight (0 once they were seen).
    int32_t NewCardsOutOfSight();
    // Whether the new cards lie right of what the row shows (else left).
    bool NewCardsToTheRight();
    // Scrolls the row so that the first new card out of sight is seen; the new cards are then
    // counted as seen.
    void RevealNewCards();

protected:
    explicit UI_MainUI_BaseCtrl(TagType tag) : m_eTagType(tag) {}
    // Finds the list and the paging buttons in `owner` and wires them.
    void BindList(ui::Component* owner, std::string_view listName);
    virtual std::shared_ptr<UI_MainUI_CardItem> CreateCardItem(ui::Object* item) = 0;
    virtual void RenderItem(int index, ui::Object* item);
    UI_MainUI_CardItem* CardItemFor(ui::Object* item);
    // The stacks shown; the list renders them again.
    void SetCardList(std::vector<CardDataPtr> list);
    void SetItemCount(int count);
    // Every view cleared (a hidden row).
    void ClearItems();

    ui::List* m_SceneList = nullptr;
    ui::Object* m_LeftBtn = nullptr;
    ui::Object* m_RightBtn = nullptr;
    ui::ScrollPane* m_Scroll = nullptr;
    std::vector<CardDataPtr> m_CardList;
    UI_MainUI_RowEvents m_Events;
    int32_t m_ScrollNum = 0;
    TagType m_eTagType = TagType::None;
    std::map<const ui::Object*, std::shared_ptr<UI_MainUI_CardItem>> m_ItemMap;

private:
    // The item index of a new stack still out of sight, or -1.
    std::vector<int> NewIndicesOutOfSight();

    bool m_FreshFill = true;
    std::map<const CardData*, int32_t> m_ShownCounts;  // each stack's count at the last fill
    std::vector<std::weak_ptr<CardData>> m_NewCards;
};
