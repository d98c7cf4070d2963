/*
 * Ties one list object to the card it shows and passes its touches on through the row's callbacks.
 * OnCreate registers the object and wires its events, OnInit supplies the callbacks, RefreshItem
 * fills the view and DestroyItem empties it for the next card. The face, m_BaseItem, may be absent
 * or of a kind without a number or button, hence the null checks and casts. Hover, load bar and
 * guide pointer are extras laid over the face, and DestroyItem takes each of them back.
 */
#include "view/mainui/UI_MainUI_CardItem.h"

#include <unordered_map>

#include "common/GameValue.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/store/StoreData.h"
#include "ui/Button.h"
#include "ui/Stage.h"
#include "view/UIManager.h"
#include "view/UIPkgNames.h"
#include "view/card/UI_Card_BaseItem.h"
#include "view/card/UI_Card_Item.h"
#include "view/card/UI_GuideTips.h"

namespace {
// How far the card under the mouse rises, in design pixels.
constexpr float kHoverLift = 14;

// The map sits inside a function so that it is built on first use, whatever the order of static
// initialisation. It does not own the views.
std::unordered_map<const ui::Object*, UI_MainUI_CardItem*>& Views() {
    static std::unordered_map<const ui::Object*, UI_MainUI_CardItem*> views;
    return views;
}
}  // namespace

UI_MainUI_CardItem::~UI_MainUI_CardItem() {
    // The entry is found by its view, not its root, and must go with the view, or FromRoot would
    // hand out a dangling pointer. Taking the iterator from erase keeps the loop valid.
    for (auto it = Views().begin(); it != Views().end();)
        it = it->second == this ? Views().erase(it) : std::next(it);
}

UI_MainUI_CardItem* UI_MainUI_CardItem::FromRoot(const ui::Object* root) {
    auto it = Views().find(root);
    return it == Views().end() ? nullptr : it->second;
}

void UI_MainUI_CardItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_ObjRoot) return;
    Views()[m_ObjRoot.get()] = this;
    if (m_RootComponent) m_ObjDefault = m_RootComponent->GetChild("default");
    m_ObjRoot->OnTouchBegin([this](ui::EventContext& ctx) { OnTouchBeginEvent(ctx); });
    m_ObjRoot->OnTouchMove([this](ui::EventContext& ctx) { OnTouchMoveEvent(ctx); });
    m_ObjRoot->OnTouchEnd([this](ui::EventContext& ctx) { OnTouchEndEvent(ctx); });
    m_ObjRoot->OnClick([this](ui::EventContext& ctx) { OnClickEvent(ctx); });
    m_ObjRoot->OnRollOver([this](ui::EventContext&) {
        // Only the mouse hovers; a finger (or a pressed button) is dragging.
        ui::Stage* stage = ui::Stage::Current();
        // An empty view has no card data and does not lift.
        if (stage && !stage->AnyTouchDown() && m_CurCardBaseData) SetHover(true);
    });
    m_ObjRoot->OnRollOut([this](ui::EventContext&) { SetHover(false); });
}

void UI_MainUI_CardItem::OnInit(const UI_MainUI_RowEvents& events) {
    m_Events = events;
}

// A null card resets only the data pointers; the face, the number and the extras stay until
// DestroyItem.
void UI_MainUI_CardItem::RefreshItem(const CardDataPtr& card) {
    m_CurCardData = card;
    m_CurCardBaseData = card ? card->GetDefaultCardBase() : nullptr;
    if (!card) return;
    if (m_BaseItem) m_BaseItem->RefreshItem(card);
    // Called once the card data is set, because the callback receives the view itself and can read
    // it.
    if (m_Events.CheckOperate) m_Events.CheckOperate(this);
    RefreshNum(card->CurNum());
    CheckForceGuide();
}

// Shows a single card with a count of 1. m_CurCardData is not touched, so a view that held a stack
// needs DestroyItem first.
void UI_MainUI_CardItem::RefreshItem(const CardBasePtr& card) {
    m_CurCardBaseData = card;
    if (!card) return;
    if (m_BaseItem) m_BaseItem->RefreshItem(card);
    if (m_Events.CheckOperate) m_Events.CheckOperate(this);
    RefreshNum(1);
    CheckForceGuide();
}

void UI_MainUI_CardItem::RefreshItem() {
    // Undoes ReduceNum: a stack of 5 shown as 3 after two lifts reads 5 again. A single card gives
    // 1 and an empty view 0.
    RefreshNum(m_CurCardData ? m_CurCardData->CurNum() : (m_CurCardBaseData ? 1 : 0));
    if (m_BaseItem && m_CurCardBaseData) m_BaseItem->RefreshItem(m_CurCardBaseData);
}

void UI_MainUI_CardItem::DestroyItem() {
    // Puts a lifted face back first, so that the next card does not start out raised.
    SetHover(false);
    m_CurCardData.reset();
    m_CurCardBaseData.reset();
    m_CurInteraction = nullptr;
    m_CurNum = 0;
    ReleaseLoadBar();
    if (m_BaseItem) m_BaseItem->ClearItem();
    ReleaseForceGuideTips();
}

void UI_MainUI_CardItem::RefreshNum(int32_t n) {
    // The count is kept even when the face cannot show a number.
    m_CurNum = n;
    if (auto* face = dynamic_cast<UI_Card_Item*>(m_BaseItem.get())) face->RefreshNum(n);
}

void UI_MainUI_CardItem::ReduceNum() {
    // Lowers the shown count only; the stack's own count stays, which is what lets RefreshItem
    // restore it.
    RefreshNum(m_CurNum - 1);
}

void UI_MainUI_CardItem::OnTouchBeginEvent(ui::EventContext& ctx) {
    // With the touch captured, the move and end events keep coming here after the drag has left
    // the card.
    ctx.CaptureTouch();
    if (m_Events.TouchBegin) m_Events.TouchBegin(this);
}

void UI_MainUI_CardItem::OnTouchMoveEvent(ui::EventContext& ctx) {
    if (m_Events.TouchMove) m_Events.TouchMove(ctx.Input());
}

void UI_MainUI_CardItem::OnTouchEndEvent(ui::EventContext& ctx) {
    if (m_Events.TouchEnd) m_Events.TouchEnd(ctx.Input());
}

void UI_MainUI_CardItem::OnClickEvent(ui::EventContext&) {
    if (m_Events.Click) m_Events.Click(this);
    // Only a click on the card that carries the forced guide pointer finishes the forced step.
    if (m_ForceGuideUI) {
        GuideLogic::FinishForce();
        ReleaseForceGuideTips();
    }
}

void UI_MainUI_CardItem::RefreshInteractiveEvent(const InteractionInfo* info) {
    // Held as a plain pointer, so the info must stay alive until it is replaced, cancelled or
    // dropped by DestroyItem.
    m_CurInteraction = info;
    if (auto* face = dynamic_cast<UI_Card_Item*>(m_BaseItem.get())) face->RefreshOperate(info);
}

void UI_MainUI_CardItem::CancelInteractiveEvent() {
    m_CurInteraction = nullptr;
    if (auto* face = dynamic_cast<UI_Card_Item*>(m_BaseItem.get())) face->CancelOperate();
}

bool UI_MainUI_CardItem::IsOperateShown() const {
    auto* face = dynamic_cast<UI_Card_Item*>(m_BaseItem.get());
    return face && face->IsOperateShown();
}

void UI_MainUI_CardItem::OnOperateClickEvent() {
    if (m_Events.OperateClick) m_Events.OperateClick(this);
}

void UI_MainUI_CardItem::CheckForceGuide() {
    // Refreshes come often; a view that already has the pointer does not take it again.
    if (m_ForceGuideUI || !m_CurCardBaseData) return;
    if (!UI_GuideTips::ForceStepPointsAt(m_CurCardBaseData->ItemId(), true)) return;
    PlaceForceGuide();
}

void UI_MainUI_CardItem::PlaceForceGuide() {
    m_ForceGuideUI = UI_GuideTips::TakeForcePointer(m_ObjRoot.get());
}

void UI_MainUI_CardItem::ReleaseForceGuideTips() {
    UI_GuideTips::Release(m_ForceGuideUI);
}

ui::Object* UI_MainUI_CardItem::HoverTarget() const {
    return m_BaseItem ? m_BaseItem->Root() : nullptr;
}

void UI_MainUI_CardItem::SetHover(bool hover) {
    // Repeated calls must not lift twice. From Y 100 the face goes to 86; a second lift would
    // record 86 as the base and the card would never come back to 100.
    if (hover == m_Hovered) return;
    if (hover) {
        ui::Object* target = HoverTarget();
        if (!target) return;
        m_Hovered = true;
        // The lifted object is remembered weakly, so the drop reaches that same object even if the
        // face has been replaced, and does nothing if it is gone.
        m_HoverTarget = target->weak_from_this();
        m_HoverBaseY = target->Y();
        target->SetY(m_HoverBaseY - kHoverLift);
        return;
    }
    m_Hovered = false;
    if (auto target = m_HoverTarget.lock()) target->SetY(m_HoverBaseY);
    m_HoverTarget.reset();
}

void UI_MainUI_CardItem::RefreshLoadBar(const StoreDataPtr& store) {
    if (!store) {
        ReleaseLoadBar();
        return;
    }
    // The bar is fetched once and kept; later refreshes only update its numbers.
    if (!m_LoadBarUI) {
        UIManager* pool = UIManager::Instance();
        if (!pool) return;
        m_LoadBarUI =
            pool->GetSourceByName(UIPkgNames::PKG_GAMING, std::string(GameValue::STOVE_BEARING_SIGN));
        if (!m_LoadBarUI || !m_LoadBarUI->ObjPlane) return;
        // The bar lies over the card and must not take the touches meant for it.
        m_LoadBarUI->ObjPlane->SetTouchable(false);
        // A full card face places the bar itself; with any other face it is added to the view's
        // root.
        if (auto* face = dynamic_cast<UI_Card_Item*>(m_BaseItem.get()))
            face->AddSignEffect(m_LoadBarUI->ObjPlane, {0, 0});
        else if (m_ObjRoot)
            m_ObjRoot->AddChild(m_LoadBarUI->ObjPlane);
    }
    m_LoadBarUI->ObjPlane->SetVisible(true);
    if (auto* bar = dynamic_cast<ui::ProgressBar*>(m_LoadBarUI->ObjPlane.get())) {
        bar->SetMax(static_cast<float>(store->BearingMax()));
        bar->SetValue(store->CurBearing());
    }
}

void UI_MainUI_CardItem::ReleaseLoadBar() {
    if (!m_LoadBarUI) return;
    // The bar leaves the display before it goes back to the pool, and the pointer is dropped last
    // because RemoveSource needs it.
    if (m_LoadBarUI->ObjPlane) m_LoadBarUI->ObjPlane->RemoveFromParent();
    if (UIManager* pool = UIManager::Instance()) pool->RemoveSource(m_LoadBarUI);
    m_LoadBarUI.reset();
}

ui::Object* UI_MainUI_CardItem::LoadBar() const {
    return m_LoadBarUI ? m_LoadBarUI->ObjPlane.get() : nullptr;
}
