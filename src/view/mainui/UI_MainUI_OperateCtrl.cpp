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
// Frame times do not add up to the hold times exactly (0.15 s is nine frames at 60 a second,
// less a rounding error): a countdown within this of zero has run out.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

// The world's announcements this controller listens to; taken off the bus with it.
struct UI_MainUI_OperateCtrl::Subscriptions {
    Callback<> switchScene;
    Callback<TempList> addNewCard;
    Callback<TagType> refreshCard;
    Callback<> refreshAll;
    Callback<> guideFinish;
    Callback<> interactiveCancel;
};

UI_MainUI_OperateCtrl::UI_MainUI_OperateCtrl() = default;

UI_MainUI_OperateCtrl::~UI_MainUI_OperateCtrl() {
    if (!m_Subscriptions) return;
    using Def = MessengerEventDef;
    // The bus may have been cleared already (a reset between tests): nothing to take off.
    try {
        Messenger<>::RemoveListener(Def::SCENE_SWITCH, m_Subscriptions->switchScene);
        Messenger<TempList>::RemoveListener(Def::SCENE_ADD_NEWCARD, m_Subscriptions->addNewCard);
        Messenger<TagType>::RemoveListener(Def::SCENE_REFRESH_CARD, m_Subscriptions->refreshCard);
        Messenger<>::RemoveListener(Def::MAINUI_REFRESH_CARD, m_Subscriptions->refreshAll);
        Messenger<>::RemoveListener(Def::GUIDE_FINISH_TIPS, m_Subscriptions->guideFinish);
        Messenger<>::RemoveListener(Def::INTERACTIVE_CANCEL, m_Subscriptions->interactiveCancel);
    } catch (const ListenerException&) {
    }
}

UI_MainUI_RowEvents UI_MainUI_OperateCtrl::RowEvents() {
    UI_MainUI_RowEvents events;
    events.TouchBegin = [this](UI_MainUI_CardItem* view) { OnTouchBeginEvent(view); };
    events.TouchMove = [this](const ui::InputEvent& input) { OnTouchMoveEvent(input); };
    events.TouchEnd = [this](const ui::InputEvent& input) { OnTouchEndEvent(input); };
    events.Click = [this](UI_MainUI_CardItem* view) { OnClickEvent(view); };
    events.CheckOperate = [this](UI_MainUI_CardItem* view) { CheckOperateEvent(view); };
    events.OperateClick = [this](UI_MainUI_CardItem* view) { OnInteractiveClickEvent(view); };
    events.RollOver = [this](TagType tag) { OnRollOverEvent(tag); };
    events.RollOut = [this](TagType tag) { OnRollOutEvent(tag); };
    return events;
}

void UI_MainUI_OperateCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    const UI_MainUI_RowEvents events = RowEvents();

    if (ui::Object* scene = m_RootComponent->GetChild("scene"); scene && scene->Self()) {
        m_SceneCtrl = UIBase::Create<UI_MainUI_SceneCtrl>(scene->Self());
        m_SceneCtrl->OnInit(events);
        m_SceneCtrl->OnInitEvent([this](UI_MainScene_Item* view) { OnMainSceneClickEvent(view); },
                                 [this](UI_MainScene_Item* view) { OnInteractiveClickEvent(view); },
                                 [this](UI_MainScene_Item* view) { CheckOperateEvent(view); });
    }
    m_GroundCtrl = UIBase::Create<UI_MainUI_GroundCtrl>(m_ObjRoot);
    m_GroundCtrl->OnInit(events);
    m_BagCtrl = UIBase::Create<UI_MainUI_BagCtrl>(m_ObjRoot);
    m_BagCtrl->OnInit(events);

    m_SceneBand = m_RootComponent->GetChild("sceneBand");
    m_HandHint = m_RootComponent->GetChild("handHint");
    if (m_HandHint) m_HandHint->SetVisible(false);
    m_DropTipsCom = m_RootComponent->GetChild("DropTipsCom");
    if (m_DropTipsCom) m_DropTipsCom->SetVisible(false);
    m_DragCom = m_RootComponent->GetChild("DragCom");
    if (m_DragCom && m_DragCom->Self()) {
        m_DragItem = UIBase::Create<UI_MainUI_DragItem>(m_DragCom->Self());
        m_DragCom->SetVisible(false);
    }
    if (ui::Object* cooking = m_RootComponent->GetChild("cookingNode"); cooking && cooking->Self()) {
        m_CookingRangeCtrl = UIBase::Create<UI_CookingRange_Ctrl>(cooking->Self());
        cooking->SetVisible(false);
        m_CookingRangeCtrl->OnInit(events);
        m_CookingRangeCtrl->OnInitEvent([this](const ActionInfo* info) { OnClickEvent(info); });
    }
    if (ui::Object* store = m_RootComponent->GetChild("storeNode"); store && store->Self()) {
        m_StoreCantainerCtrl = UIBase::Create<UI_StoreCantainer_Ctrl>(store->Self());
        store->SetVisible(false);
        m_StoreCantainerCtrl->OnInit(events);
    }
    Subscribe();
}

void UI_MainUI_OperateCtrl::Subscribe() {
    using Def = MessengerEventDef;
    m_Subscriptions = std::make_unique<Subscriptions>();
    m_Subscriptions->switchScene = Callback<>::Bind(this, &UI_MainUI_OperateCtrl::OnSwitchScene);
    m_Subscriptions->addNewCard = Callback<TempList>(this, 1, [this](TempList list) { OnAddNewCards(list); });
    m_Subscriptions->refreshCard =
        Callback<TagType>::Bind(this, &UI_MainUI_OperateCtrl::OnRefreshTargetCards);
    m_Subscriptions->refreshAll = Callback<>::Bind(this, &UI_MainUI_OperateCtrl::OnRefreshAllCards);
    m_Subscriptions->guideFinish = Callback<>(this, 2, [this] {
        if (m_SceneCtrl) m_SceneCtrl->RefreshItem();
    });
    m_Subscriptions->interactiveCancel =
        Callback<>::Bind(this, &UI_MainUI_OperateCtrl::OnHideInteractiveEvent);
    Messenger<>::AddListener(Def::SCENE_SWITCH, m_Subscriptions->switchScene);
    Messenger<TempList>::AddListener(Def::SCENE_ADD_NEWCARD, m_Subscriptions->addNewCard);
    Messenger<TagType>::AddListener(Def::SCENE_REFRESH_CARD, m_Subscriptions->refreshCard);
    Messenger<>::AddListener(Def::MAINUI_REFRESH_CARD, m_Subscriptions->refreshAll);
    Messenger<>::AddListener(Def::GUIDE_FINISH_TIPS, m_Subscriptions->guideFinish);
    Messenger<>::AddListener(Def::INTERACTIVE_CANCEL, m_Subscriptions->interactiveCancel);
}

// ---------------------------------------------------------------- showing and refreshing

void UI_MainUI_OperateCtrl::OnShown() {
    UIBase::OnShown();
    DropOperateQueue();
    if (m_SceneCtrl) m_SceneCtrl->OnShown();
    if (m_GroundCtrl) m_GroundCtrl->OnShown();
    if (m_BagCtrl) m_BagCtrl->OnShown();
    OnSwitchScene();
}

void UI_MainUI_OperateCtrl::OnHide() {
    UIBase::OnHide();
    DropOperateQueue();
    ReleaseAction();
    m_CurSelectCard.reset();
    m_CurSelectCardItem = nullptr;
    ReleaseTouch();
    m_nTime = 0;
    if (m_CookingRangeCtrl) m_CookingRangeCtrl->OnHide();
    if (m_StoreCantainerCtrl) m_StoreCantainerCtrl->OnHide();
}

void UI_MainUI_OperateCtrl::OnSwitchScene() {
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    if (scene) GuideLogic::EnterNewScene(SceneLogic::CurSceneId());
    if (m_SceneCtrl) m_SceneCtrl->RefreshItem(scene);
    if (m_GroundCtrl) m_GroundCtrl->RefreshItem(scene);
}

void UI_MainUI_OperateCtrl::OnRefreshAllCards() {
    if (m_SceneCtrl) m_SceneCtrl->RefreshItem();
    if (m_GroundCtrl) m_GroundCtrl->RefreshItem();
    if (m_BagCtrl) m_BagCtrl->RefreshItem();
    if (m_StoreCantainerCtrl) m_StoreCantainerCtrl->RefreshItem();
    if (m_CookingRangeCtrl) m_CookingRangeCtrl->RefreshItem();
}

void UI_MainUI_OperateCtrl::OnRefreshTargetCards(TagType tag) {
    switch (tag) {
        case TagType::Scene:
            if (m_SceneCtrl) m_SceneCtrl->RefreshItem();
            break;
        case TagType::Ground:
            if (m_GroundCtrl) m_GroundCtrl->RefreshItem();
            break;
        case TagType::Hand:
            if (m_BagCtrl) m_BagCtrl->RefreshItem();
            break;
        case TagType::Container:
            if (m_StoreCantainerCtrl) m_StoreCantainerCtrl->RefreshItem();
            break;
        case TagType::Cooking:
            if (m_CookingRangeCtrl) m_CookingRangeCtrl->RefreshItem();
            break;
        default:
            break;
    }
}

void UI_MainUI_OperateCtrl::OnAddNewCards(const TempList& list) {
    OnCheckAddNewCards(list);
    OnRefreshAllCards();
}

bool UI_MainUI_OperateCtrl::IsBusy() const {
    // A card opened in its window is not busy: the window is what the player deals with.
    return !m_OperateCardQueue.empty() || m_IsTouch || (m_DragItem && m_DragItem->HasCard());
}

// ---------------------------------------------------------------- touches

void UI_MainUI_OperateCtrl::OnTouchBeginEvent(UI_MainUI_CardItem* view) {
    if (m_IsHand || m_nTime > 0) return;
    if (m_CurSelectCardItem) {
        Log::Dev("UI_MainUI_OperateCtrl OnTouchBeginEvent m_CurSelectCardItem is not null");
        return;
    }
    m_TouchBeginItem = view;
    if (ui::Stage* stage = ui::Stage::Current()) m_TouchBeginPos = stage->TouchPosition();
    m_nTempTime = m_nDelayTime;
    m_IsTouch = true;
    m_IsMove = false;
}

void UI_MainUI_OperateCtrl::OnUpdate() {
    CoverSceneRow();
    RefreshHandHint();
    ui::Stage* stage = ui::Stage::Current();
    const float dt = stage ? stage->FrameTime() : 0.0f;
    if (m_nTime > 0) {
        m_nTime -= dt;
        return;
    }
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
            RefreshDragItem(true);
        }
    }
}

bool UI_MainUI_OperateCtrl::OnEscape() {
    if (m_IsHand) {
        OnHideInteractiveEvent();
        return true;
    }
    if (m_CookingRangeCtrl && m_CookingRangeCtrl->IsOpen()) {
        m_CookingRangeCtrl->Close();
        return true;
    }
    if (m_StoreCantainerCtrl && m_StoreCantainerCtrl->IsOpen()) {
        m_StoreCantainerCtrl->ClosePanel();
        return true;
    }
    return false;
}

void UI_MainUI_OperateCtrl::RefreshHandHint() {
    if (!m_HandHint) return;
    if (!m_IsHand || !m_HandInterialCard) {
        if (m_HandHint->Visible()) m_HandHint->SetVisible(false);
        return;
    }
    // What the marks show: a card in sight that the tool can be used on, or none at all.
    bool target = false;
    for (const UI_MainUI_CardItem* view : m_InteractionItemList)
        target = target || view->CurInteractionInfo();
    if (m_SceneCtrl)
        if (const UI_MainScene_Item* head = m_SceneCtrl->MainSceneItem())
            target = target || head->CurInteractionInfo();
    const std::string text = SystemTips::GetTipsContent(
        target ? "Operate_InHand_Hint" : "Operate_InHand_None", {m_HandInterialCard->Name()});
    if (m_HandHint->Text() != text) m_HandHint->SetText(text);
    if (!m_HandHint->Visible()) m_HandHint->SetVisible(true);
}

void UI_MainUI_OperateCtrl::CoverSceneRow() {
    // An open container or range lies over the place's row: what it covers is not drawn.
    const bool covered = (m_StoreCantainerCtrl && m_StoreCantainerCtrl->IsOpen()) ||
                         (m_CookingRangeCtrl && m_CookingRangeCtrl->IsOpen());
    for (ui::Object* row : {m_SceneCtrl ? m_SceneCtrl->Root() : nullptr, m_SceneBand})
        if (row && row->Visible() == covered) row->SetVisible(!covered);
}

void UI_MainUI_OperateCtrl::OnTouchMoveEvent(const ui::InputEvent& input) {
    if (m_IsHand) return;
    if ((input.position - m_TouchBeginPos).Length() < m_MoveDistance) return;
    m_IsTouch = false;
    m_IsMove = true;
    m_nTempTime = 0;
    if (!m_DragItem || !m_DragItem->HasCard()) RefreshDragItem(false);
}

ui::Vec2 UI_MainUI_OperateCtrl::DragPosition(ui::Vec2 stagePos) const {
    if (!m_ObjRoot) return stagePos + kDragOffset;
    return m_ObjRoot->GlobalToLocal(stagePos) + kDragOffset;
}

void UI_MainUI_OperateCtrl::RefreshDragItem(bool isPlay) {
    if (!m_CurSelectCardItem) {
        m_CurSelectCardItem = m_TouchBeginItem;
        m_TouchBeginItem = nullptr;
    }
    UI_MainUI_CardItem* view = m_CurSelectCardItem;
    if (!view || !view->CurCardBaseData() || !m_DragItem) {
        m_CurSelectCardItem = nullptr;
        return;
    }
    if (m_DragItem->HasCard()) {
        if (m_DragStack && m_DragItem->CurNum() < m_DragStack->CurNum()) {
            m_DragItem->AddNum();
            // Each card more that comes up with a beat of holding is a softer lift.
            GameSound::Play(SoundCue::CardLift, 0.5f);
            if (view->CurCardData() == m_DragStack) view->ReduceNum();
            m_nTempTime = m_nLongTouchSpace;
        }
        return;
    }
    m_DragStack = view->CurCardData();
    m_DragItem->RefreshItem(view->CurCardBaseData(), isPlay);
    GameSound::Play(SoundCue::CardLift);
    if (ui::Stage* stage = ui::Stage::Current()) m_DragItem->SetPos(DragPosition(stage->TouchPosition()));
    if (m_DragCom) {
        m_DragCom->SetVisible(true);
        // Above everything else of the screen.
        if (ui::Object* parent = m_DragCom->Parent())
            parent->SetChildIndex(m_DragCom, parent->NumChildren() - 1);
    }
    view->ReduceNum();
    m_nTempTime = m_nLongTouchSpace;
    OnCheckCurFuncId();
}

void UI_MainUI_OperateCtrl::OnCheckCurFuncId() {
    m_nTargetFuncId = 0;
    UI_MainUI_CardItem* view = m_CurSelectCardItem;
    const int64_t id = view && view->CurCardData() ? view->CurCardData()->CurFuncId() : 0;
    m_nCurCardFuncId = id;
    m_nCurFuncId = id;
    if (!view) return;
    m_nCurFuncId = RowHolderId(view->CurTagType(), id,
                               m_CookingRangeCtrl ? m_CookingRangeCtrl->CurCookingData() : nullptr,
                               m_StoreCantainerCtrl ? m_StoreCantainerCtrl->CurStore() : nullptr);
}

void UI_MainUI_OperateCtrl::OnRollOverEvent(TagType tag) {
    m_RollTagTarget = tag;
}

void UI_MainUI_OperateCtrl::OnRollOutEvent(TagType) {
    m_RollTagTarget = TagType::None;
}

int32_t UI_MainUI_OperateCtrl::HandSlotAt(ui::Vec2 stagePos) const {
    ui::Stage* stage = ui::Stage::Current();
    if (!stage || !m_BagCtrl) return 0;
    for (ui::Object* o = stage->ObjectUnder(stagePos); o; o = o->Parent()) {
        if (UI_Card_BagItem* slot = m_BagCtrl->GetItem(o)) return slot->CurIndex();
    }
    return 0;
}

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
    m_CurSelectCard =
        m_DragItem && m_DragItem->HasCard() ? m_DragItem->CurCardBaseData() : view->CurCardBaseData();
    int32_t capId = 0;
    const CookingRangePtr range = m_CookingRangeCtrl ? m_CookingRangeCtrl->CurCookingData() : nullptr;
    if (m_RollTagTarget == TagType::Cooking && range) capId = range->CardId();
    m_nTargetFuncId = RowHolderId(m_RollTagTarget, 0, range,
                                  m_StoreCantainerCtrl ? m_StoreCantainerCtrl->CurStore() : nullptr,
                                  m_RollTagTarget == TagType::Hand ? HandSlotAt(input.position) : -1);
    if (!CheckPutIn(capId)) {
        if (m_RollTagTarget == TagType::Cooking) UIWindowsView::ShowFadeTips(CookingRefusal(capId));
    } else {
        DropCards();
    }
    ReleaseTouch();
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
    if (row == TagType::Cooking && (!m_CookingRangeCtrl || !m_CookingRangeCtrl->CurCookingData()))
        return false;
    if (row == TagType::Container && (!m_StoreCantainerCtrl || !m_StoreCantainerCtrl->CurStore()))
        return false;
    if (!m_CurSelectCard->CanPutIn(row, capId)) return false;
    if (row == TagType::Hand && !StoreLogic::CanPutIn(m_CurSelectCard)) return false;
    return true;
}

TagType UI_MainUI_OperateCtrl::ViewTag(const UI_MainUI_CardItem* view) {
    return view ? view->CurTagType() : TagType::None;
}

void UI_MainUI_OperateCtrl::DropCards() {
    UI_MainUI_CardItem* view = m_CurSelectCardItem;
    const TagType from = ViewTag(view);
    const TagType to = m_RollTagTarget;
    const int32_t n = m_DragItem ? m_DragItem->CurNum() : 1;
    CardBaseList cards;
    if (m_DragStack)
        cards = m_DragStack->GetCardBase(n);
    else
        cards.push_back(m_CurSelectCard);
    if (cards.empty() || !cards.front()) return;
    StoreDataPtr store =
        to == TagType::Container && m_StoreCantainerCtrl ? m_StoreCantainerCtrl->CurStore() : nullptr;
    if (store) {
        store->CheckBearing(cards);
        if (cards.empty()) {
            UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Stove_OverWeight"));
            return;
        }
    }
    const int32_t cardId = cards.front()->ItemId();
    const CardInfo* info = cards.front()->CurCardInfo();
    // A container inside a container would leave its own contents behind with nobody holding
    // them: it stays where it is.
    if (store && info && info->Type == CardType::Cantainer) return;
    SceneLogic::RemoveCard(cards, from, m_nCurFuncId);
    auto moved = std::make_shared<CardData>(cardId, cards);
    if (store)
        store->InputCard(moved);
    else
        SceneLogic::AddCard(moved, to, m_nTargetFuncId);

    if (info && info->Type == CardType::Cantainer && from != to) {
        const bool fromHand = from == TagType::Hand;
        const bool toHand = to == TagType::Hand;
        const bool sceneSide = [](TagType t) {
            return t == TagType::Scene || t == TagType::Ground;
        }(fromHand ? to : from);
        if (fromHand && sceneSide) {
            if (StoreDataPtr record = StoreLogic::RemoveStore(m_nCurFuncId)) SceneLogic::AddStore(record);
        } else if (toHand && sceneSide) {
            if (StoreDataPtr record = SceneLogic::RemoveStore(m_nCurFuncId)) StoreLogic::AddStore(record);
        }
    }
    if (from == TagType::Cooking && m_CookingRangeCtrl && m_CookingRangeCtrl->CurCookingData()) {
        const CardBasePtr& range = m_CookingRangeCtrl->CurCookingData()->CurDefaultCard();
        if (range && range->ItemId() == GameValue::CARD_DISTILLER_ID)
            GuideLogic::CheckFinishGuide(cardId, GameValue::CARD_DISTILLER_ID);
    }
    OnRefreshAllCards();
    GameSound::Play(SoundCue::CardDrop);
}

void UI_MainUI_OperateCtrl::ReleaseTouch() {
    m_IsTouch = false;
    m_IsMove = false;
    m_nTempTime = 0;
    m_TouchBeginItem = nullptr;
    m_nTime = m_nFadeTime;
    m_TouchBeginPos = {};
    DestroyDragItem();
}

void UI_MainUI_OperateCtrl::DestroyDragItem() {
    m_DragStack.reset();
    if (m_DragItem && m_DragItem->HasCard()) {
        m_DragItem->ClearItem();
        if (m_DragCom) m_DragCom->SetVisible(false);
        if (m_CurSelectCardItem) m_CurSelectCardItem->RefreshItem();
        m_CurSelectCardItem = nullptr;
        m_CurSelectCard.reset();
    }
}

// ---------------------------------------------------------------- clicks

void UI_MainUI_OperateCtrl::OnClickEvent(UI_MainUI_CardItem* view) {
    ReleaseTouch();
    if (!view || m_CurSelectCardItem) return;
    if (m_IsHand) {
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

void UI_MainUI_OperateCtrl::OnOpenCard(UI_MainUI_CardItem* view) {
    m_CurSelectCardItem = view;
    m_CurSelectCard = view->CurCardBaseData();
    OnCheckCurFuncId();
    const CardInfo* info = m_CurSelectCard ? m_CurSelectCard->CurCardInfo() : nullptr;
    const int64_t key = view->CurCardData()->CurFuncId();
    const auto clearSelection = [this] {
        m_CurSelectCardItem = nullptr;
        m_CurSelectCard.reset();
    };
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

void UI_MainUI_OperateCtrl::OnMainSceneClickEvent(UI_MainScene_Item* view) {
    if (m_CurSelectCardItem || m_CurSelectCard || !view) return;
    m_CurSelectCard = view->CurCardBaseData();
    m_nCurCardFuncId = m_CurSelectCard ? m_CurSelectCard->CurFuncId() : 0;
    UIWindowsView::ShowCardDetailWindow(
        m_CurSelectCard, [this](const ActionInfo* action) { OnClickEvent(action); }, TagType::Scene, 0);
}
