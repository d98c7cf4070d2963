#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "logic/scene/WorldTypes.h"
#include "view/WindowEx.h"
#include "view/window/AddNewCard/UI_AddCards_Item.h"

namespace ui {
class Button;
class Controller;
class List;
class Transition;
}  // namespace ui

// What a search found, and who takes it.
struct SearchResultData {
    TempList TempDatas;
    std::function<void(const TempList&)> Callback;
};

// One found card of the search window: the face (on the item's child "card") and the mark that
// says whether it can be, or was, doubled.
class UI_Search_CardItem : public UI_AddCards_Item {
public:
    enum Page { Plain = 0, Doubled = 1, Doubleable = 2 };

    // `item` is the list's item; the face is its child "card".
    void Bind(ui::Component* item);
    void SetPage(Page page);
    void PlayShow();
    // Plays "shouqi"; `done` runs when it has ended.
    void PlayPutAway(std::function<void()> done);
    void Stop();

private:
    ui::Component* m_Item = nullptr;
    ui::Controller* m_ItemCtrl = nullptr;
    ui::Transition* m_Show = nullptr;
    ui::Transition* m_PutAway = nullptr;
};

// The search result when a found card may be doubled: a limited number of times a day the
// doubleable cards double (for an advertisement where there are any). Taking hands the list on.
class UI_Search_Window : public WindowEx {
public:
    void Open(SearchResultData data);

    bool OfferOpen() const { return m_IsDouble; }
    const TempList& CurList() const { return m_TempDataList; }
    // The day's limit of doublings (common value DoubleDaily).
    static int32_t DailyLimit();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    // The window is closed by taking the cards, never by putting them aside.
    void OnCloseClicked() override { OnReceive(); }

private:
    void RefreshItems();
    void RefreshOffer();
    void OnDouble();
    void OnDoubled(uint64_t showing);
    void OnReceive();

    ui::Controller* m_Ctrl = nullptr;
    ui::Button* m_ReceiveBtn = nullptr;
    ui::Button* m_DoubleBtn = nullptr;
    ui::Object* m_Frequency = nullptr;
    ui::List* m_ItemList = nullptr;
    ui::Object* m_Buttons = nullptr;        // "n3"
    ui::Object* m_FrequencyNode = nullptr;  // "n10"

    bool m_IsDouble = false;
    bool m_Taken = false;
    TempList m_TempDataList;
    std::function<void(const TempList&)> m_Callback;
    std::vector<std::shared_ptr<UI_Search_CardItem>> m_Items;
    int m_nPuttingAway = 0;
    uint64_t m_Showing = 0;  // tells a late advertisement reward from one of this showing
    std::deque<SearchResultData> m_Waiting;
};
