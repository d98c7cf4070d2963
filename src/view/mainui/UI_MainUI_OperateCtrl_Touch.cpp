// The touch state machine of the main screen: a finger on a card becomes a click (the card
// opens by its kind) or, held and moved, a drag; the rows under the pointer are followed.

#include "view/mainui/UI_MainUI_OperateCtrl.h"

#include <algorithm>

#include "common/Callback.h"
#include "common/GameValue.h"
#include "common/Log.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/RowHolder.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "sound/GameSound.h"
#include "ui/Stage.h"
#include "view/UIWindowsView.h"
#include "view/card/UI_MainScene_Item.h"
#include "view/mainui/UI_Card_BagItem.h"
#include "view/mainui/UI_MainUI_BagCtrl.h"
#include "view/mainui/UI_MainUI_CardItem.h"
#include "view/mainui/UI_MainUI_DragItem.h"
#include "view/mainui/UI_MainUI_GroundCtrl.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"
#include "view/window/store/UI_StoreCantainer_Ctrl.h"

namespace {
// Frame times do not add up to the hold times exactly (0.15 s is nine frames at 60 a second,
// less a rounding error): a countdown within this of zero has run out.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

// Records where and when a touch starts, without picking up a card yet. It is ignored in hand
// mode, during the pause that ReleaseTouch sets, and while another card is still selected.
void UI_MainUI_OperateCtrl::OnTouchBeginEvent(UI_MainUI_CardItem* view) {
    if (m_IsHand || m_nTime > 0) return;
    if (m_CurSelectCardItem) {
        Log::Dev("UI_MainUI_OperateCtrl OnTouchBeginEvent m_CurSelectCardItem is not null");
        return;
    }
    m_TouchBeginItem = view;
    if (ui::Stage* stage = ui::Stage::Current()) m_TouchBeginPos = stage->TouchPosition();
    // The hold time counts down from here in OnUpdate; moving far enough first turns the touch
    // into a drag without waiting for it.
    m_nTempTime = m_nDelayTime;
    m_IsTouch = true;
    m_IsMove = false;
}

// Runs once a frame. The scene cover and the hand hint come before the early returns, so they stay
// current during the pause and during a drag.
void UI_MainUI_OperateCtrl::OnUpdate() {
    CoverSceneRow();
    RefreshHandHint();
    ui::Stage* stage = ui::Stage::Current();
    const float dt = stage ? stage->FrameTime() : 0.0f;
    // While this pause runs, neither a hold nor a drag advances, and OnTouchBeginEvent turns new
    // touches away.
    if (m_nTime > 0) {
        m_nTime -= dt;
        return;
    }
    // With a card on the drag image, a moved finger pulls the image along. A finger that has not
    // moved keeps counting down instead, and calls RefreshDragItem(true) when the time runs out.
    if (m_DragItem && m_DragItem->HasCard()) {
        if (m_IsMove) {
            if (stage) m_DragItem->SetPos(DragPosition(stage->TouchPosition()));
            return;
        }
        m_nTempTime -= dt;
        if (m_nTempTime <= kTimeSlack) RefreshDragItem(true);
        return;
    }
    if (m_IsTouch) {
        m_nTempTime -= dt;
        if (m_nTempTime <= kTimeSlack) {
            m_nTempTime = 0;
            // A hold passes true here, while a pick-up caused by movement passes false.
            RefreshDragItem(true);
        }
    }
}

void UI_MainUI_OperateCtrl::OnTouchMoveEvent(const ui::InputEvent& input) {
    if (m_IsHand) return;
    // The distance is measured from where the touch began, not from the last event, so small
    // jitter never adds up to a drag.
    if ((input.position - m_TouchBeginPos).Length() < m_MoveDistance) return;
    // Clearing m_IsTouch stops the hold countdown in OnUpdate, and m_IsMove lets the drag image
    // follow the pointer.
    m_IsTouch = false;
    m_IsMove = true;
    m_nTempTime = 0;
    // Move events keep coming during a drag, so the card is picked up only if the image has none
    // yet.
    if (!m_DragItem || !m_DragItem->HasCard()) RefreshDragItem(false);
}

// The row remembered here is where OnTouchEndEvent will try to put the card.
void UI_MainUI_OperateCtrl::OnRollOverEvent(TagType tag) {
    m_RollTagTarget = tag;
}

// The tag of the row being left is ignored, so the target is cleared whichever row it was. Passing
// from one row to another therefore relies on the roll-out arriving before the next roll-over.
void UI_MainUI_OperateCtrl::OnRollOutEvent(TagType) {
    m_RollTagTarget = TagType::None;
}

// Turns the end of a drag into a drop. Without a selected card, or with no row under the pointer,
// the touch is just released; otherwise the target holder is worked out, CheckPutIn decides, and
// DropCards moves the cards.
void UI_MainUI_OperateCtrl::OnTouchEndEvent(const ui::InputEvent& input) {
    if (m_IsHand) return;
    if (!m_CurSelectCardItem) {
        ReleaseTouch();
        return;
    }
    m_nTime = m_nFadeTime;
    m_TouchBeginPos = {};
    if (m_RollTagTarget == TagType::None) {
        ReleaseTouch();
        return;
    }
    UI_MainUI_CardItem* view = m_CurSelectCardItem;
    // The card on the drag image comes first; the view's own card is used only when the image has
    // none.
    m_CurSelectCard =
        m_DragItem && m_DragItem->HasCard() ? m_DragItem->CurCardBaseData() : view->CurCardBaseData();
    // Stays 0 unless the drop is over the cooking row with a range loaded.
    int32_t capId = 0;
    const CookingRangePtr range = m_CookingRangeCtrl ? m_CookingRangeCtrl->CurCookingData() : nullptr;
    if (m_RollTagTarget == TagType::Cooking && range) capId = range->CardId();
    // Only a drop on the hand row needs a slot, taken from the pointer's position; the other rows
    // pass -1. The holder is set before CheckPutIn and DropCards run.
    m_nTargetFuncId = RowHolderId(m_RollTagTarget, 0, range,
                                  m_StoreCantainerCtrl ? m_StoreCantainerCtrl->CurStore() : nullptr,
                                  m_RollTagTarget == TagType::Hand ? HandSlotAt(input.position) : -1);
    if (!CheckPutIn(capId)) {
        // Only the cooking row explains a refusal; elsewhere the card is released without a word.
        if (m_RollTagTarget == TagType::Cooking) UIWindowsView::ShowFadeTips(CookingRefusal(capId));
    } else {
        DropCards();
    }
    ReleaseTouch();
}

// Puts the touch state back to rest and starts the m_nFadeTime pause, so a new touch is not
// accepted until OnUpdate has counted it down.
void UI_MainUI_OperateCtrl::ReleaseTouch() {
    m_IsTouch = false;
    m_IsMove = false;
    m_nTempTime = 0;
    m_TouchBeginItem = nullptr;
    m_nTime = m_nFadeTime;
    m_TouchBeginPos = {};
    DestroyDragItem();
}

// The touch is released first, so a click leaves no hold running. A card still selected blocks the
// click.
void UI_MainUI_OperateCtrl::OnClickEvent(UI_MainUI_CardItem* view) {
    ReleaseTouch();
    if (!view || m_CurSelectCardItem) return;
    if (m_IsHand) {
        // In hand mode a click on a card shows the tip and cancels the mode, while a click on an
        // empty slot changes nothing. The name is read before the cancel resets the held card.
        if (view->CurCardData()) {
            std::string name = m_HandInterialCard ? m_HandInterialCard->Name() : std::string();
            UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Operate_Select_Tips", {name}));
            OnHideInteractiveEvent();
        }
        return;
    }
    if (!view->CurCardData()) return;
    OnOpenCard(view);
}

// Opens a card by its kind. The view must have card data, which OnClickEvent checks beforehand,
// because it is read here without a test.
void UI_MainUI_OperateCtrl::OnOpenCard(UI_MainUI_CardItem* view) {
    m_CurSelectCardItem = view;
    m_CurSelectCard = view->CurCardBaseData();
    OnCheckCurFuncId();
    const CardInfo* info = m_CurSelectCard ? m_CurSelectCard->CurCardInfo() : nullptr;
    const int64_t key = view->CurCardData()->CurFuncId();
    // A selection left set blocks new touches and clicks, so the kinds that need no answer from
    // their window clear it at once. The airdrop and detail windows keep it for their callbacks.
    const auto clearSelection = [this] {
        m_CurSelectCardItem = nullptr;
        m_CurSelectCard.reset();
    };
    // A card without info counts as CardType::None and gets the detail window.
    switch (info ? info->Type : CardType::None) {
        case CardType::Cantainer: {
            StoreDataPtr store = SceneLogic::GetStore(key);
            if (!store) Log::Error("OnClickEvent Store is null");
            if (store && m_StoreCantainerCtrl) m_StoreCantainerCtrl->RefreshItem(store);
            clearSelection();
            break;
        }
        case CardType::CookingRange: {
            if (m_CookingRangeCtrl && m_CookingRangeCtrl->Root())
                m_CookingRangeCtrl->Root()->SetVisible(true);
            if (CookingRangePtr range = SceneLogic::GetCooking(key); range && m_CookingRangeCtrl)
                m_CookingRangeCtrl->RefreshItem(range, view->CurTagType());
            clearSelection();
            break;
        }
        case CardType::Airdrop:
            UIWindowsView::ShowAirdropWindow(m_CurSelectCard,
                                             [this](const TempList* list) { AirdropAddNewCards(list); });
            break;
        case CardType::Guide:
            UIWindowsView::ShowGuideWindow();
            clearSelection();
            break;
        default:
            UIWindowsView::ShowCardDetailWindow(
                m_CurSelectCard, [this](const ActionInfo* action) { OnClickEvent(action); },
                view->CurTagType(), m_nCurFuncId);
            break;
    }
}

// Only m_CurSelectCard is set, as the scene's item is no row view. That is why the guard tests
// both selection members: either one means a card is already open.
void UI_MainUI_OperateCtrl::OnMainSceneClickEvent(UI_MainScene_Item* view) {
    if (m_CurSelectCardItem || m_CurSelectCard || !view) return;
    m_CurSelectCard = view->CurCardBaseData();
    m_nCurCardFuncId = m_CurSelectCard ? m_CurSelectCard->CurFuncId() : 0;
    UIWindowsView::ShowCardDetailWindow(
        m_CurSelectCard, [this](const ActionInfo* action) { OnClickEvent(action); }, TagType::Scene, 0);
}

void UI_MainUI_OperateCtrl::CoverSceneRow() {
    // An open container or range lies over the place's row: what it covers is not drawn.
    const bool covered = (m_StoreCantainerCtrl && m_StoreCantainerCtrl->IsOpen()) ||
                         (m_CookingRangeCtrl && m_CookingRangeCtrl->IsOpen());
    // Visibility equal to covered is exactly the wrong state: shown while covered, or hidden while
    // clear. SetVisible is thus called only on a change, though this runs every frame.
    for (ui::Object* row : {m_SceneCtrl ? m_SceneCtrl->Root() : nullptr, m_SceneBand})
        if (row && row->Visible() == covered) row->SetVisible(!covered);
}
