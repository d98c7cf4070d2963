/*
 * Shows the cards a search found, may double some of them for a reward, and hands the final list
 * to the caller's callback. Open merges and stores the result, and OnShown decides whether
 * doubling is offered and builds the items. OnDouble asks for the reward and OnDoubled applies it.
 * OnReceive passes the list on, plays the items away and hides the window, after which OnHide
 * opens the next waiting result. m_Showing changes at every show and hide, so callbacks started in
 * one showing can tell that it is over.
 */
#include "view/window/Search/UI_Search_Window.h"

#include <algorithm>
#include <cmath>

#include "data/StaticData.h"
#include "data/card/CardInfo.h"
#include "data/common/CommonDataMgr.h"
#include "data/tips/SystemTips.h"
#include "logic/airdrop/AirdropLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/List.h"
#include "ui/Transition.h"
#include "view/extra/AdButton.h"

namespace {

// A find without card info counts as not doubleable.
bool IsDoubleable(const TempData& data) {
    return data.CurCardInfo() && data.CurCardInfo()->IsDouble;
}

}  // namespace

void UI_Search_CardItem::Bind(ui::Component* item) {
    m_Item = item;
    m_ItemCtrl = item ? item->GetController("iconCtrl") : nullptr;
    m_Show = item ? item->GetTransition("show") : nullptr;
    m_PutAway = item ? item->GetTransition("shouqi") : nullptr;
}

void UI_Search_CardItem::SetPage(Page page) {
    if (m_ItemCtrl) m_ItemCtrl->SetSelectedIndex(page);
}

void UI_Search_CardItem::PlayShow() {
    if (m_Show) m_Show->Play();
}

// Without the transition `done` runs at once, so the count OnReceive keeps of unfinished items
// still reaches zero.
void UI_Search_CardItem::PlayPutAway(std::function<void()> done) {
    if (!m_PutAway) {
        done();
        return;
    }
    m_PutAway->Play(std::move(done));
}

// Scale and alpha are put back by hand: an animation cut off midway could leave them changed, and
// the list object is used again for another card.
void UI_Search_CardItem::Stop() {
    if (m_Show && m_Show->Playing()) m_Show->Stop(true, false);
    if (m_PutAway && m_PutAway->Playing()) m_PutAway->Stop(false, false);
    if (m_Item) {
        m_Item->SetScale(1, 1);
        m_Item->SetAlpha(1);
    }
}

int32_t UI_Search_Window::DailyLimit() {
    return static_cast<int32_t>(StaticData::CommonMgr().GetCommonValue(CommonType::DoubleDaily));
}

void UI_Search_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_Ctrl = pane->GetController("iconCrtl");
    m_ReceiveBtn = pane->GetChild<ui::Button>("receiveBtn");
    m_DoubleBtn = pane->GetChild<ui::Button>("resetTodayBtn");
    m_Frequency = pane->GetChild("frequency");
    m_ItemList = pane->GetChild<ui::List>("itemList");
    m_Buttons = pane->GetChild("n3");
    m_FrequencyNode = pane->GetChild("n10");
    if (m_ReceiveBtn) m_ReceiveBtn->OnClick([this](ui::EventContext&) { OnReceive(); });
    if (m_DoubleBtn) m_DoubleBtn->OnClick([this](ui::EventContext&) { OnDouble(); });
}

void UI_Search_Window::Open(SearchResultData data) {
    // A second result waits until the first is taken.
    if (IsShowing()) {
        // The waiting result keeps its own callback and is merged only when OnHide opens it.
        m_Waiting.push_back(std::move(data));
        return;
    }
    // A card drawn twice in one search shows once, with both counts: the same cards are taken.
    m_TempDataList.clear();
    // Finds are the same when both Id and Index match: two entries of one card with counts 1 and 2
    // become one entry of 3, at the place of the first. Entries that differ only in Index stay
    // apart.
    for (const TempData& found : data.TempDatas) {
        auto same = std::find_if(m_TempDataList.begin(), m_TempDataList.end(), [&](const TempData& kept) {
            return kept.Id() == found.Id() && kept.Index() == found.Index();
        });
        if (same == m_TempDataList.end())
            m_TempDataList.push_back(found);
        else
            same->SetNum(same->Num() + found.Num());
    }
    m_Callback = std::move(data.Callback);
    Show();
}

void UI_Search_Window::OnShown() {
    WindowEx::OnShown();
    ++m_Showing;
    m_Taken = false;
    m_nPuttingAway = 0;
    if (m_Ctrl) m_Ctrl->SetSelectedIndex(0);
    // Doubling a find is an assist: without them the page offers the find as it is.
    const bool offered = AssistsOffered();
    const bool anyDoubleable = std::any_of(m_TempDataList.begin(), m_TempDataList.end(), IsDoubleable);
    // Must be settled before RefreshOffer and RefreshItems, which both read it. It stays true
    // after a doubling, because RefreshItems needs it to give the doubled cards their mark.
    m_IsDouble = offered && anyDoubleable && AirdropLogic::DoubleDaily() < DailyLimit();
    if (ui::Component* pane = ContentPane())
        if (ui::Controller* page = pane->GetController("assistCtrl")) page->SetSelectedIndex(offered ? 1 : 0);
    // OnReceive hid these controls, so each showing has to bring them back.
    if (m_ReceiveBtn) m_ReceiveBtn->SetVisible(true);
    for (ui::Object* shown : {m_Buttons, m_FrequencyNode})
        if (shown) shown->SetVisible(offered);
    ShowAssistButton(m_DoubleBtn, SystemTips::GetTipsContent("Search_Double"));
    RefreshOffer();
    RefreshItems();
    for (auto& item : m_Items) item->PlayShow();
}

void UI_Search_Window::RefreshOffer() {
    const int32_t limit = DailyLimit();
    const int32_t used = AirdropLogic::DoubleDaily();
    // Shows what is left and the limit: with 2 of 5 used, "3" and "5". The clamp keeps the first
    // number from going below zero if more were used than the limit now allows.
    if (m_Frequency)
        m_Frequency->SetText(SystemTips::GetTipsContent(
            "Ad_DoubleDaily", {std::to_string(std::max(0, limit - used)), std::to_string(limit)}));
    if (m_DoubleBtn) {
        const bool canPress = m_IsDouble && used < limit;
        m_DoubleBtn->SetGrayed(!canPress);
        m_DoubleBtn->SetAlpha(canPress ? 1.0f : 0.6f);
    }
}

void UI_Search_Window::RefreshItems() {
    if (!m_ItemList) return;
    const bool doubled = m_Ctrl && m_Ctrl->SelectedIndex() == 1;
    // OnDoubled rebuilds the list while the items may still be playing, so they are stopped and
    // reset before their objects go to the pool.
    for (auto& item : m_Items) item->Stop();
    m_Items.clear();
    m_ItemList->RemoveChildrenToPool();
    for (const TempData& data : m_TempDataList) {
        ui::Object* object = m_ItemList->AddItemFromPool();
        auto* itemComponent = object ? object->As<ui::Component>() : nullptr;
        if (!itemComponent) continue;
        ui::Object* face = itemComponent->GetChild("card");
        // The card face is drawn on the child "card", or on the whole item when there is none.
        // Bind takes the whole item, where the mark and the transitions are.
        auto item = UIBase::Create<UI_Search_CardItem>(face ? face->Self() : object->Self());
        item->Bind(itemComponent);
        item->RefreshItem(data);
        UI_Search_CardItem::Page page = UI_Search_CardItem::Plain;
        if (m_IsDouble && IsDoubleable(data))
            page = doubled ? UI_Search_CardItem::Doubled : UI_Search_CardItem::Doubleable;
        item->SetPage(page);
        object->SetY(0);
        m_Items.push_back(std::move(item));
    }
    // A short result sits in the middle of the page.
    m_ItemList->EnsureLayout();
    if (ui::Object* parent = m_ItemList->Parent()) {
        // In a parent 1000 wide, a list 800 wide with 300 of content gets x = 100 + 250 = 350, so
        // the cards span 350 to 650. Content wider than the list counts as 800 and leaves x at
        // 100. The list's old x is not used, so repeated calls do not shift it.
        float width = std::min(m_ItemList->ContentSize().x, m_ItemList->Width());
        float left = std::floor((parent->Width() - m_ItemList->Width()) / 2);
        m_ItemList->GetScrollPane()->SetPosX(0);
        m_ItemList->SetX(left + std::floor((m_ItemList->Width() - width) / 2));
    }
}

void UI_Search_Window::OnDouble() {
    if (m_Taken || !m_IsDouble || !AssistsOffered() || AirdropLogic::DoubleDaily() >= DailyLimit()) return;
    const uint64_t showing = m_Showing;
    SDKMain::ShowRewardAd([this, showing] { OnDoubled(showing); });
}

void UI_Search_Window::OnDoubled(uint64_t showing) {
    // A reward that arrives after the cards were taken doubles nothing.
    if (showing != m_Showing || m_Taken || !IsShowing()) return;
    // The page is set first because RefreshItems reads it to choose the doubled mark. The day's
    // count goes up before RefreshOffer, which shows what is left.
    if (m_Ctrl) m_Ctrl->SetSelectedIndex(1);
    for (TempData& data : m_TempDataList)
        if (IsDoubleable(data)) data.SetNum(data.Num() * 2);
    RefreshItems();
    AirdropLogic::SetDoubleDaily(AirdropLogic::DoubleDaily() + 1);
    RefreshOffer();
}

void UI_Search_Window::OnReceive() {
    if (m_Taken) return;
    // Set before the callback runs, so another press or a close cannot hand the cards over twice.
    // The callback is also moved out of the member first; if it opens a new result, the window is
    // still showing and that result waits.
    m_Taken = true;
    auto callback = std::move(m_Callback);
    m_Callback = nullptr;
    if (callback) callback(m_TempDataList);
    for (ui::Object* hidden : {static_cast<ui::Object*>(m_ReceiveBtn), m_Buttons, m_FrequencyNode})
        if (hidden) hidden->SetVisible(false);
    if (m_Items.empty()) {
        HideImmediately();
        return;
    }
    // The full count is set before any item starts, as an item may report its end at once. With
    // three items, the third to end hides the window.
    m_nPuttingAway = static_cast<int>(m_Items.size());
    const uint64_t showing = m_Showing;
    for (auto& item : m_Items)
        item->PlayPutAway([this, showing] {
            // A late end from an earlier showing must not lower the count of the present one.
            if (showing != m_Showing) return;
            if (--m_nPuttingAway == 0) HideImmediately();
        });
}

void UI_Search_Window::OnHide() {
    WindowEx::OnHide();
    ++m_Showing;
    m_IsDouble = false;
    m_TempDataList.clear();
    for (auto& item : m_Items) item->Stop();
    m_Items.clear();
    if (m_ItemList) m_ItemList->RemoveChildrenToPool();
    if (m_DoubleBtn) {
        m_DoubleBtn->SetGrayed(false);
        m_DoubleBtn->SetAlpha(1);
    }
    if (m_Ctrl) m_Ctrl->SetSelectedIndex(0);
    // Comes last because Open fills m_TempDataList again, and the clearing above would wipe it.
    // While the window still shows, Open would only put the result at the back of the queue. One
    // result is opened per hide, oldest first.
    if (!IsShowing() && !m_Waiting.empty()) {
        SearchResultData next = std::move(m_Waiting.front());
        m_Waiting.pop_front();
        Open(std::move(next));
    }
}
