/*
 * Builds the main screen's rows and panels, connects them to this controller's handlers and
 * redraws them as the world changes. Some children are looked up by name and may be missing, so
 * later code tests the pointers first. Once they are built, Subscribe ties bus events to the
 * refreshers: a scene switch hands the place to the scene and ground rows, a tagged refresh
 * redraws one row or panel, a general one redraws all five. Showing, hiding, Escape and the hand
 * hint work on state shared with the touch and action code: the step queue, the selected card and
 * hand mode.
 */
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

// The world's announcements this controller listens to; taken off the bus with it.
struct UI_MainUI_OperateCtrl::Subscriptions {
    // Kept as members because the destructor has to hand RemoveListener the same callbacks that
    // Subscribe gave to AddListener.
    Callback<> switchScene;
    Callback<TempList> addNewCard;
    Callback<TagType> refreshCard;
    Callback<> refreshAll;
    Callback<> guideFinish;
    Callback<> interactiveCancel;
};

// Defaulted here because Subscriptions is incomplete in the header, and the unique_ptr to it needs
// the full type.
UI_MainUI_OperateCtrl::UI_MainUI_OperateCtrl() = default;

UI_MainUI_OperateCtrl::~UI_MainUI_OperateCtrl() {
    // Null when OnCreate returned early for want of a root component, so Subscribe never ran.
    if (!m_Subscriptions) return;
    using Def = MessengerEventDef;
    // The bus may have been cleared already (a reset between tests): nothing to take off.
    try {
        // Each removal uses the same event and argument type as its AddListener in Subscribe; keep
        // the two lists in step. An exception leaving a destructor would end the program, hence
        // the catch.
        Messenger<>::RemoveListener(Def::SCENE_SWITCH, m_Subscriptions->switchScene);
        Messenger<TempList>::RemoveListener(Def::SCENE_ADD_NEWCARD, m_Subscriptions->addNewCard);
        Messenger<TagType>::RemoveListener(Def::SCENE_REFRESH_CARD, m_Subscriptions->refreshCard);
        Messenger<>::RemoveListener(Def::MAINUI_REFRESH_CARD, m_Subscriptions->refreshAll);
        Messenger<>::RemoveListener(Def::GUIDE_FINISH_TIPS, m_Subscriptions->guideFinish);
        Messenger<>::RemoveListener(Def::INTERACTIVE_CANCEL, m_Subscriptions->interactiveCancel);
    } catch (const ListenerException&) {
    }
}

// The lambdas capture this without owning it, so a row must not call them once the controller is
// gone.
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
    // Each row and panel gets the same set, so a touch that starts in one row and ends over
    // another still works on one shared state.
    const UI_MainUI_RowEvents events = RowEvents();

    // Without this child m_SceneCtrl stays null, and the refreshers skip the scene row.
    if (ui::Object* scene = m_RootComponent->GetChild("scene"); scene && scene->Self()) {
        m_SceneCtrl = UIBase::Create<UI_MainUI_SceneCtrl>(scene->Self());
        m_SceneCtrl->OnInit(events);
        m_SceneCtrl->OnInitEvent([this](UI_MainScene_Item* view) { OnMainSceneClickEvent(view); },
                                 [this](UI_MainScene_Item* view) { OnInteractiveClickEvent(view); },
                                 [this](UI_MainScene_Item* view) { CheckOperateEvent(view); });
    }
    // The ground and bag rows are built on this controller's own root, not on a child of their
    // own; the ground row finds its list there by name.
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
        // Stays hidden until RefreshDragItem lifts a first card; DestroyDragItem hides it again.
        m_DragCom->SetVisible(false);
    }
    if (ui::Object* cooking = m_RootComponent->GetChild("cookingNode"); cooking && cooking->Self()) {
        m_CookingRangeCtrl = UIBase::Create<UI_CookingRange_Ctrl>(cooking->Self());
        cooking->SetVisible(false);
        m_CookingRangeCtrl->OnInit(events);
        // An action chosen in the range takes the ActionInfo overload of OnClickEvent, not the one
        // for a tapped card.
        m_CookingRangeCtrl->OnInitEvent([this](const ActionInfo* info) { OnClickEvent(info); });
    }
    if (ui::Object* store = m_RootComponent->GetChild("storeNode"); store && store->Self()) {
        m_StoreCantainerCtrl = UIBase::Create<UI_StoreCantainer_Ctrl>(store->Self());
        store->SetVisible(false);
        m_StoreCantainerCtrl->OnInit(events);
    }
    // Comes last because from here on an event may call the refreshers, which use the controllers
    // built above.
    Subscribe();
}

void UI_MainUI_OperateCtrl::Subscribe() {
    using Def = MessengerEventDef;
    m_Subscriptions = std::make_unique<Subscriptions>();
    m_Subscriptions->switchScene = Callback<>::Bind(this, &UI_MainUI_OperateCtrl::OnSwitchScene);
    // The bus passes the list by value while OnAddNewCards takes a reference, so a lambda stands
    // between them.
    m_Subscriptions->addNewCard = Callback<TempList>(this, 1, [this](TempList list) { OnAddNewCards(list); });
    m_Subscriptions->refreshCard =
        Callback<TagType>::Bind(this, &UI_MainUI_OperateCtrl::OnRefreshTargetCards);
    m_Subscriptions->refreshAll = Callback<>::Bind(this, &UI_MainUI_OperateCtrl::OnRefreshAllCards);
    // The end of a guide tip redraws the scene row alone.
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
    // The rows get their own OnShown before anything is drawn into them. This call covers the
    // scene and ground rows only, not the hand or the panels.
    OnSwitchScene();
}

void UI_MainUI_OperateCtrl::OnHide() {
    UIBase::OnHide();
    // The queue goes first, so no step left in it can run against the selection cleared below.
    DropOperateQueue();
    // Also closes the card detail window, besides letting go of the chosen action and card.
    ReleaseAction();
    m_CurSelectCard.reset();
    m_CurSelectCardItem = nullptr;
    // The source view is already cleared here, so if a drag is put away now, DestroyDragItem has
    // no view left to redraw.
    ReleaseTouch();
    m_nTime = 0;
    if (m_CookingRangeCtrl) m_CookingRangeCtrl->OnHide();
    if (m_StoreCantainerCtrl) m_StoreCantainerCtrl->OnHide();
}

void UI_MainUI_OperateCtrl::OnSwitchScene() {
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    // The guide hears of the new place before the rows draw it; without a place it is not told.
    if (scene) GuideLogic::EnterNewScene(SceneLogic::CurSceneId());
    // A null place is passed on too: the ground row, for one, then takes an empty list instead of
    // keeping the old place's stacks.
    if (m_SceneCtrl) m_SceneCtrl->RefreshItem(scene);
    if (m_GroundCtrl) m_GroundCtrl->RefreshItem(scene);
}

void UI_MainUI_OperateCtrl::OnRefreshAllCards() {
    // The calls without a place redraw what each row already holds; only OnSwitchScene gives the
    // scene and ground rows another place.
    if (m_SceneCtrl) m_SceneCtrl->RefreshItem();
    if (m_GroundCtrl) m_GroundCtrl->RefreshItem();
    if (m_BagCtrl) m_BagCtrl->RefreshItem();
    if (m_StoreCantainerCtrl) m_StoreCantainerCtrl->RefreshItem();
    if (m_CookingRangeCtrl) m_CookingRangeCtrl->RefreshItem();
}

// Redraws just the row or panel named by the tag. A tag outside these five changes nothing.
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
    // The cards are placed before the redraw; the other way round, the rows would be drawn without
    // them.
    OnCheckAddNewCards(list);
    OnRefreshAllCards();
}

bool UI_MainUI_OperateCtrl::IsBusy() const {
    // A card opened in its window is not busy: the window is what the player deals with.
    return !m_OperateCardQueue.empty() || m_IsTouch || (m_DragItem && m_DragItem->HasCard());
}

// One press puts away one thing, in the order hand, range, container. With a card in hand and a
// range open, the first press ends hand mode and leaves the range for the next.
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
    // Both are needed: hand mode must be on, and there must be a card whose name goes into the
    // text below.
    if (!m_IsHand || !m_HandInterialCard) {
        if (m_HandHint->Visible()) m_HandHint->SetVisible(false);
        return;
    }
    // What the marks show: a card in sight that the tool can be used on, or none at all.
    bool target = false;
    // One marked view is enough: once target is true, the remaining views are not asked.
    for (const UI_MainUI_CardItem* view : m_InteractionItemList)
        target = target || view->CurInteractionInfo();
    // The head card has a view of another type and cannot be in m_InteractionItemList, so it is
    // asked on its own.
    if (m_SceneCtrl)
        if (const UI_MainScene_Item* head = m_SceneCtrl->MainSceneItem())
            target = target || head->CurInteractionInfo();
    // The tool's name fills either text: one when something in sight can be targeted, the other
    // when nothing can.
    const std::string text = SystemTips::GetTipsContent(
        target ? "Operate_InHand_Hint" : "Operate_InHand_None", {m_HandInterialCard->Name()});
    // Text and visibility are set only when they differ, so repeated calls with nothing changed
    // leave the label alone.
    if (m_HandHint->Text() != text) m_HandHint->SetText(text);
    if (!m_HandHint->Visible()) m_HandHint->SetVisible(true);
}
