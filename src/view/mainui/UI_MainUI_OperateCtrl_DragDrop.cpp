// Drag and drop on the main screen: the lifted cards, where they may go (the rows, the hand,
// an open container or cooking range) and the move itself.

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
// Where the drag image sits relative to the finger: its size in the package puts the finger on
// the lifted card's middle.
constexpr ui::Vec2 kDragOffset{-127, -186};
}  // namespace

// Turns a stage point into the root's coordinates and adds the offset: a local point of (500, 600)
// puts the image at (373, 414). Without a root the stage point is used unconverted.
ui::Vec2 UI_MainUI_OperateCtrl::DragPosition(ui::Vec2 stagePos) const {
    if (!m_ObjRoot) return stagePos + kDragOffset;
    return m_ObjRoot->GlobalToLocal(stagePos) + kDragOffset;
}

void UI_MainUI_OperateCtrl::RefreshDragItem(bool isPlay) {
    // The pressed view is taken over once. From here m_CurSelectCardItem is the source of the drag
    // and m_TouchBeginItem is empty, so further calls keep the same source.
    if (!m_CurSelectCardItem) {
        m_CurSelectCardItem = m_TouchBeginItem;
        m_TouchBeginItem = nullptr;
    }
    UI_MainUI_CardItem* view = m_CurSelectCardItem;
    // An empty slot cannot be lifted; the selection is dropped again so that no drag seems to have
    // a source.
    if (!view || !view->CurCardBaseData() || !m_DragItem) {
        m_CurSelectCardItem = nullptr;
        return;
    }
    if (m_DragItem->HasCard()) {
        // Never lifts more than the stack holds: with 3 cards, calls at 1 and 2 lifted add one,
        // and at 3 nothing happens.
        if (m_DragStack && m_DragItem->CurNum() < m_DragStack->CurNum()) {
            m_DragItem->AddNum();
            // Each card more that comes up with a beat of holding is a softer lift.
            GameSound::Play(SoundCue::CardLift, 0.5f);
            // The row may have scrolled and reused this view for another stack, whose number must
            // not go down.
            if (view->CurCardData() == m_DragStack) view->ReduceNum();
            m_nTempTime = m_nLongTouchSpace;
        }
        return;
    }
    // The stack is remembered apart from the view, so DropCards still takes the right cards if the
    // view changes during the drag.
    m_DragStack = view->CurCardData();
    m_DragItem->RefreshItem(view->CurCardBaseData(), isPlay);
    GameSound::Play(SoundCue::CardLift);
    // Placed at the current touch point at once, without waiting for the next move event.
    if (ui::Stage* stage = ui::Stage::Current()) m_DragItem->SetPos(DragPosition(stage->TouchPosition()));
    if (m_DragCom) {
        m_DragCom->SetVisible(true);
        // Above everything else of the screen.
        if (ui::Object* parent = m_DragCom->Parent())
            parent->SetChildIndex(m_DragCom, parent->NumChildren() - 1);
    }
    // The cards leave their row only in DropCards. If the drag ends without a move,
    // DestroyDragItem redraws the view.
    view->ReduceNum();
    m_nTempTime = m_nLongTouchSpace;
    // The source ids are read now, while the view still shows the lifted card; DropCards relies on
    // them later.
    OnCheckCurFuncId();
}

void UI_MainUI_OperateCtrl::OnCheckCurFuncId() {
    // A target id left from an earlier drag must not carry over to the new source.
    m_nTargetFuncId = 0;
    UI_MainUI_CardItem* view = m_CurSelectCardItem;
    const int64_t id = view && view->CurCardData() ? view->CurCardData()->CurFuncId() : 0;
    m_nCurCardFuncId = id;
    m_nCurFuncId = id;
    if (!view) return;
    // m_nCurCardFuncId keeps the card's own id, while m_nCurFuncId becomes the holder id worked
    // out from the row and the open panels. Without a view both stay 0.
    m_nCurFuncId = RowHolderId(view->CurTagType(), id,
                               m_CookingRangeCtrl ? m_CookingRangeCtrl->CurCookingData() : nullptr,
                               m_StoreCantainerCtrl ? m_StoreCantainerCtrl->CurStore() : nullptr);
}

int32_t UI_MainUI_OperateCtrl::HandSlotAt(ui::Vec2 stagePos) const {
    ui::Stage* stage = ui::Stage::Current();
    if (!stage || !m_BagCtrl) return 0;
    // The object hit may be a part deep inside a slot, so the walk goes up the parents until the
    // bag row knows one as its item. Without a match the result is 0.
    for (ui::Object* o = stage->ObjectUnder(stagePos); o; o = o->Parent()) {
        if (UI_Card_BagItem* slot = m_BagCtrl->GetItem(o)) return slot->CurIndex();
    }
    return 0;
}

std::string UI_MainUI_OperateCtrl::CookingRefusal(int32_t capId) const {
    // Fuel or a fire drill dropped among the pots is used on the fire itself, from the hand:
    // say so, with the button that does it, rather than only that it will not cook.
    const CardBasePtr& range = m_CookingRangeCtrl && m_CookingRangeCtrl->CurCookingData()
                                   ? m_CookingRangeCtrl->CurCookingData()->CurCard()
                                   : CardBasePtr{};
    if (m_CurSelectCard && range) {
        if (const ActDataMgr::InteractionList* list =
                StaticData::ActMgr().GetInteractionList(m_CurSelectCard->ItemId())) {
            for (const InteractionInfo* info : *list) {
                // The first interaction that targets this range's card and has a name decides the
                // text; unnamed ones are passed over, since the tip prints the name.
                if (info && info->TargetId == capId && !info->StrName.empty())
                    return SystemTips::GetTipsContent("Operate_Cooking_UseOn",
                                                      {info->StrName, range->Name()});
            }
        }
    }
    return SystemTips::GetTipsContent("Operate_Cooking_PutIn");
}

bool UI_MainUI_OperateCtrl::CheckPutIn(int32_t capId) {
    if (!m_CurSelectCard) return false;
    const TagType row = m_RollTagTarget;
    // The cooking and container rows take cards only while their panel has data behind it.
    if (row == TagType::Cooking && (!m_CookingRangeCtrl || !m_CookingRangeCtrl->CurCookingData()))
        return false;
    if (row == TagType::Container && (!m_StoreCantainerCtrl || !m_StoreCantainerCtrl->CurStore()))
        return false;
    // The card's own rule comes first, for whichever row is under the pointer; the hand then has a
    // second check in StoreLogic.
    if (!m_CurSelectCard->CanPutIn(row, capId)) return false;
    if (row == TagType::Hand && !StoreLogic::CanPutIn(m_CurSelectCard)) return false;
    return true;
}

TagType UI_MainUI_OperateCtrl::ViewTag(const UI_MainUI_CardItem* view) {
    return view ? view->CurTagType() : TagType::None;
}

// Moves the lifted cards from the source row to the row under the pointer. It does not ask
// CheckPutIn itself, and it leaves the drag image to DestroyDragItem.
void UI_MainUI_OperateCtrl::DropCards() {
    UI_MainUI_CardItem* view = m_CurSelectCardItem;
    const TagType from = ViewTag(view);
    const TagType to = m_RollTagTarget;
    const int32_t n = m_DragItem ? m_DragItem->CurNum() : 1;
    CardBaseList cards;
    // Without a remembered stack only the one selected card moves, whatever number the drag item
    // shows.
    if (m_DragStack)
        cards = m_DragStack->GetCardBase(n);
    else
        cards.push_back(m_CurSelectCard);
    if (cards.empty() || !cards.front()) return;
    StoreDataPtr store =
        to == TagType::Container && m_StoreCantainerCtrl ? m_StoreCantainerCtrl->CurStore() : nullptr;
    if (store) {
        // The container may shorten the list to what it can bear. Nothing has been removed from
        // the source yet, so cards cut here stay where they were.
        store->CheckBearing(cards);
        if (cards.empty()) {
            UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Stove_OverWeight"));
            return;
        }
    }
    // The first card's id stands for the whole list, which goes on as one stack, so the cards must
    // all be of one kind.
    const int32_t cardId = cards.front()->ItemId();
    const CardInfo* info = cards.front()->CurCardInfo();
    // A container inside a container would leave its own contents behind with nobody holding
    // them: it stays where it is.
    if (store && info && info->Type == CardType::Cantainer) return;
    // Taken out before being put in, so the cards never lie in both rows, also when source and
    // target are the same row.
    SceneLogic::RemoveCard(cards, from, m_nCurFuncId);
    auto moved = std::make_shared<CardData>(cardId, cards);
    if (store)
        store->InputCard(moved);
    else
        SceneLogic::AddCard(moved, to, m_nTargetFuncId);

    // A container's contents live in a separate record, which has to follow the card between
    // StoreLogic (hand) and SceneLogic (scene or ground). From hand to ground the record moves to
    // SceneLogic; from scene to ground sceneSide is true but neither end is the hand, so it stays.
    if (info && info->Type == CardType::Cantainer && from != to) {
        const bool fromHand = from == TagType::Hand;
        const bool toHand = to == TagType::Hand;
        // Tests the end that is not the hand: the target when the card comes from the hand,
        // otherwise the source.
        const bool sceneSide = [](TagType t) {
            return t == TagType::Scene || t == TagType::Ground;
        }(fromHand ? to : from);
        if (fromHand && sceneSide) {
            if (StoreDataPtr record = StoreLogic::RemoveStore(m_nCurFuncId)) SceneLogic::AddStore(record);
        } else if (toHand && sceneSide) {
            if (StoreDataPtr record = SceneLogic::RemoveStore(m_nCurFuncId)) StoreLogic::AddStore(record);
        }
    }
    // A card taken out of the range counts for the guide only when the range's default card is the
    // distiller.
    if (from == TagType::Cooking && m_CookingRangeCtrl && m_CookingRangeCtrl->CurCookingData()) {
        const CardBasePtr& range = m_CookingRangeCtrl->CurCookingData()->CurDefaultCard();
        if (range && range->ItemId() == GameValue::CARD_DISTILLER_ID)
            GuideLogic::CheckFinishGuide(cardId, GameValue::CARD_DISTILLER_ID);
    }
    // Source, target and an open panel may all have changed, so everything is redrawn.
    OnRefreshAllCards();
    GameSound::Play(SoundCue::CardDrop);
}

void UI_MainUI_OperateCtrl::DestroyDragItem() {
    m_DragStack.reset();
    if (m_DragItem && m_DragItem->HasCard()) {
        m_DragItem->ClearItem();
        if (m_DragCom) m_DragCom->SetVisible(false);
        // Brings back the number that lifting took off the view, or shows what is left after a
        // drop.
        if (m_CurSelectCardItem) m_CurSelectCardItem->RefreshItem();
        m_CurSelectCardItem = nullptr;
        // Cleared only when a drag was under way, so a call without one leaves the selected card
        // alone.
        m_CurSelectCard.reset();
    }
}
