/*
 * Drives the head card of the scene row, passing its taps to callbacks and carrying the
 * forced-guide pointer. OnInitEvent should come before the first refresh, because showing a card
 * already runs the hand-mode check. The pointer is taken when a card is shown and released on
 * hide, clear or tap.
 */
#include "view/card/UI_MainScene_Item.h"

#include "data/tips/SystemTips.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/CardBaseData.h"
#include "ui/Component.h"
#include "view/UIManager.h"
#include "view/card/UI_GuideTips.h"

void UI_MainScene_Item::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_SceneItem::OnCreate(std::move(root));
    if (!m_ObjRoot) return;
    m_ObjRoot->OnClick([this](ui::EventContext&) { OnClickEvent(); });
    SetOperateEvent([this] {
        if (m_OperateClickEvent) m_OperateClickEvent(this);
    });
}

void UI_MainScene_Item::OnHide() {
    UI_Card_SceneItem::OnHide();
    ReleaseForceGuideTips();
}

void UI_MainScene_Item::OnInitEvent(std::function<void(UI_MainScene_Item*)> click,
                                    std::function<void(UI_MainScene_Item*)> operate,
                                    std::function<void(UI_MainScene_Item*)> checkOperate) {
    m_ClickEvent = std::move(click);
    m_OperateClickEvent = std::move(operate);
    m_CheckOperateEvent = std::move(checkOperate);
}

// Overriding the instance step is enough: the stack overload reaches it through the virtual call
// in the base class.
void UI_MainScene_Item::RefreshItem(const CardBasePtr& card) {
    UI_Card_SceneItem::RefreshItem(card);
    if (!card) return;
    if (m_OperateText) m_OperateText->SetText(SystemTips::GetTipsContent("MainUI_Scene_Opreate"));
    CheckForceGuide();
    if (m_CheckOperateEvent) m_CheckOperateEvent(this);
}

void UI_MainScene_Item::ClearItem() {
    UI_Card_SceneItem::ClearItem();
    m_CurInteraction = nullptr;
    ReleaseForceGuideTips();
}

void UI_MainScene_Item::RefreshInteractiveEvent(const InteractionInfo* info) {
    m_CurInteraction = info;
    // Null leaves a visible button in place; CancelInteractiveEvent is what takes it down.
    RefreshOperate(info);
}

void UI_MainScene_Item::CancelInteractiveEvent() {
    m_CurInteraction = nullptr;
    CancelOperate();
}

void UI_MainScene_Item::CheckForceGuide() {
    // A pointer already held is kept, so repeated refreshes don't stack up several.
    if (m_ForceGuideUI || !m_CurCardBaseData) return;
    if (!UI_GuideTips::ForceStepPointsAt(m_CurCardBaseData->ItemId(), false)) return;
    m_ForceGuideUI = UI_GuideTips::TakeForcePointer(m_ObjRoot.get());
}

void UI_MainScene_Item::ReleaseForceGuideTips() {
    UI_GuideTips::Release(m_ForceGuideUI);
}

void UI_MainScene_Item::OnClickEvent() {
    if (m_ClickEvent) m_ClickEvent(this);
    // Tested after the callback, which may itself release the pointer by hiding or clearing this
    // face; the step is then not finished here.
    if (m_ForceGuideUI) {
        GuideLogic::FinishForce();
        ReleaseForceGuideTips();
    }
}
