#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "logic/act/ActOutcome.h"
#include "logic/scene/WorldTypes.h"
#include "sound/SoundCue.h"
#include "ui/Types.h"
#include "view/UIBase.h"
#include "view/mainui/UI_MainUI_RowEvents.h"

class ActionInfo;
class InteractionInfo;
class UI_MainUI_CardItem;
class UI_MainScene_Item;
class UI_MainUI_SceneCtrl;
class UI_MainUI_GroundCtrl;
class UI_MainUI_BagCtrl;
class UI_MainUI_DragItem;
class UI_CookingRange_Ctrl;
class UI_StoreCantainer_Ctrl;
namespace ui {
struct InputEvent;
}

// Where touches on the main screen meet the rules of the world. It owns the card rows and the
// two panels, turns a touch into a click (open the card) or a drag (move cards between rows),
// asks the rules (src/logic/act) about the actions chosen on a card and the interactions of a
// card taken in hand, and queues everything the player must see of their answer (time passing,
// new cards, tips) as a chain of steps that run one after another as each window closes.
//
// Built once by the main screen view on its root component.
class UI_MainUI_OperateCtrl : public UIBase {
public:
    UI_MainUI_OperateCtrl();
    ~UI_MainUI_OperateCtrl() override;
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    // ================================================================ touch, drag, drop, refresh
    // (UI_MainUI_OperateCtrl.cpp: wiring and refreshing; _Touch.cpp: the touch state machine and
    // clicks; _DragDrop.cpp: the lifted cards and the drop)

    void OnShown() override;
    void OnHide() override;
    // Once per frame, from the view.
    void OnUpdate() override;
    // Escape with no window open: a card held in hand is put away, else an open container or
    // range closes as its close button would. False when there was nothing to put away.
    bool OnEscape();

    // The current place: its head card, its scene row and its ground row drawn anew.
    void OnSwitchScene();
    // Every row and panel draws again: scene, ground, hand, container, cooking range.
    void OnRefreshAllCards();
    void OnRefreshTargetCards(TagType tag);
    // Cards that arrived without a window (a made blueprint, a timed find).
    void OnAddNewCards(const TempList& list);

    // The touch ends: flags cleared, the pause started, the drag image put away.
    void ReleaseTouch();
    // Lifts a card: the first one starts the drag, each further one comes off the same stack.
    void RefreshDragItem(bool isPlay);
    void DestroyDragItem();
    // Whether the dragged card may go into the row under the pointer (capId: the range's card id
    // for the cooking row).
    bool CheckPutIn(int32_t capId);
    // What a fading tip says when a card dropped on an open fire or stove will not go in.
    std::string CookingRefusal(int32_t capId) const;
    // The source's ids, from the view being dragged or opened.
    void OnCheckCurFuncId();

    // A tap on a card of a row: opens it by its kind.
    void OnClickEvent(UI_MainUI_CardItem* view);
    // A tap on the head card: the place itself.
    void OnMainSceneClickEvent(UI_MainScene_Item* view);
    void OnTouchBeginEvent(UI_MainUI_CardItem* view);
    void OnTouchMoveEvent(const ui::InputEvent& input);
    void OnTouchEndEvent(const ui::InputEvent& input);
    void OnRollOverEvent(TagType tag);
    void OnRollOutEvent(TagType tag);

    // The callbacks every row gets.
    UI_MainUI_RowEvents RowEvents();

    // Whether anything is under way: steps still queued, a finger held on a card, a drag.
    bool IsBusy() const;

    // The rows and panels (tests and the windows that place cards look at them).
    UI_MainUI_SceneCtrl* SceneCtrl() const { return m_SceneCtrl.get(); }
    UI_MainUI_GroundCtrl* GroundCtrl() const { return m_GroundCtrl.get(); }
    UI_MainUI_BagCtrl* BagCtrl() const { return m_BagCtrl.get(); }
    UI_MainUI_DragItem* DragItem() const { return m_DragItem.get(); }
    UI_CookingRange_Ctrl* CookingRangeCtrl() const { return m_CookingRangeCtrl.get(); }
    UI_StoreCantainer_Ctrl* StoreCantainerCtrl() const { return m_StoreCantainerCtrl.get(); }

    // Touch state.
    UI_MainUI_CardItem* m_TouchBeginItem = nullptr;
    ui::Vec2 m_TouchBeginPos;
    bool m_IsTouch = false;
    bool m_IsMove = false;
    float m_nTempTime = 0;
    float m_nDelayTime = 0.15f;
    float m_nLongTouchSpace = 0.04f;
    float m_MoveDistance = 100;
    float m_nFadeTime = 0.02f;
    float m_nTime = 0;
    TagType m_RollTagTarget = TagType::None;

    // Shared with the action and interaction rules below: the card being dragged or opened, its
    // view (none for the head card), and the holder ids of the source and the target.
    UI_MainUI_CardItem* m_CurSelectCardItem = nullptr;
    CardBasePtr m_CurSelectCard;
    // The stack the dragged cards are lifted from: the view may show another one by the drop,
    // once its row has scrolled and its item was drawn again.
    CardDataPtr m_DragStack;
    int64_t m_nCurFuncId = 0;
    int64_t m_nCurCardFuncId = 0;
    int64_t m_nTargetFuncId = 0;

    // The rows and panels.
    std::shared_ptr<UI_MainUI_SceneCtrl> m_SceneCtrl;
    std::shared_ptr<UI_MainUI_GroundCtrl> m_GroundCtrl;
    std::shared_ptr<UI_MainUI_BagCtrl> m_BagCtrl;
    std::shared_ptr<UI_MainUI_DragItem> m_DragItem;
    std::shared_ptr<UI_StoreCantainer_Ctrl> m_StoreCantainerCtrl;
    ui::Object* m_DropTipsCom = nullptr;
    ui::Object* m_HandHint = nullptr;  // "handHint": what a card in hand is for, while it is held
    ui::Object* m_DragCom = nullptr;
    ui::Object* m_SceneBand = nullptr;

    // ================================================================ actions
    // (UI_MainUI_OperateCtrl_Action.cpp: the entries that ask the rules of src/logic/act)

    // An action chosen by the player (none: the card detail closed without a choice).
    void OnClickEvent(const ActionInfo* info);
    // The kind's own effect, without the gates and the row's attribute lists; false when it
    // refuses.
    bool OperateActEvent(const ActionInfo* info, const CardBasePtr& selectCard, TagType selectTag,
                         int64_t nFuncId);
    void ReleaseAction();
    // The search window's answer: the final (maybe doubled) list.
    void AddNewCards(const TempList& list);
    // The airdrop window's answer: the chosen offer, or none.
    void AirdropAddNewCards(const TempList* list);
    // Places new cards at once where the player sees them: the last visible position of the
    // scene and ground rows.
    void OnCheckAddNewCards(const TempList& list);
    void OnCheckAddNewCards(const TempData& data);
    // The collapse the rules answered instead of an exhausting action: the words, the rest.
    void BeatEvent(const ActOutcome& outcome);

    const ActionInfo* m_CurActionInfo = nullptr;
    std::shared_ptr<UI_CookingRange_Ctrl> m_CookingRangeCtrl;

    // ================================================================ the step queue
    // (UI_MainUI_OperateCtrl_Queue.cpp)

    // Runs the next queued step (nothing when the queue is empty).
    void CheckNextOperate();
    // The operation queue: what an action shows, one step after another.
    std::deque<std::function<void()>> m_OperateCardQueue;
    // What a game still had queued does not go on once the screen is left or shown for the next.
    void DropOperateQueue();
    // The steps the rules answered, queued in order.
    void QueueSteps(const std::vector<ActStep>& steps);

private:
    std::function<void()> StepOf(const ActStep& step);
    // What the rules are asked with from this screen: the selection's search id, the open
    // cooking range, the rows' last visible positions.
    ActRequest Request() const;
    void ShowRefusal(const ActOutcome& outcome);
    // A card the rules took in hand: hand mode begins (the panels over the row close first).
    void TakeHand(const ActOutcome& outcome);
    // A done outcome: its tips, its hand, its sound and its steps.
    void Present(const ActOutcome& outcome, SoundCue cue);

public:
    // ================================================================ interactions
    // (UI_MainUI_OperateCtrl_Interaction.cpp)

    // Enters hand mode with the interactions of that tool card.
    void OnInteractiveRefresh(int32_t nCardId);
    // Marks a view when its card is a target of the tool in hand (or the tool itself).
    void CheckOperateEvent(UI_MainUI_CardItem* view);
    void CheckOperateEvent(UI_MainScene_Item* view);
    void OnInteractiveClickEvent(UI_MainUI_CardItem* view);
    void OnInteractiveClickEvent(UI_MainScene_Item* view);
    void OnInteractiveClickEvent(const CardBasePtr& card, const InteractionInfo* info, TagType tag);
    void OnCheckTargetFuncId(UI_MainUI_CardItem* view);
    void OnHideInteractiveEvent();
    // Shows or hides the line that says what the card in hand is for and how to put it away.
    void RefreshHandHint();

    bool m_IsHand = false;
    CardBasePtr m_HandInterialCard;
    TagType m_HandTagType = TagType::None;
    std::vector<const InteractionInfo*> m_InteractionList;
    std::vector<UI_MainUI_CardItem*> m_InteractionItemList;

private:
    // ================================================================ touch, drag, drop, refresh
    void Subscribe();
    // Where the drag image goes for a stage point.
    ui::Vec2 DragPosition(ui::Vec2 stagePos) const;
    // The row a view belongs to, as the drop sees it.
    static TagType ViewTag(const UI_MainUI_CardItem* view);
    int32_t HandSlotAt(ui::Vec2 stagePos) const;
    void DropCards();
    void OnOpenCard(UI_MainUI_CardItem* view);
    void CoverSceneRow();

    struct Subscriptions;
    std::unique_ptr<Subscriptions> m_Subscriptions;
};
