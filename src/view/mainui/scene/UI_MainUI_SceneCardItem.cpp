/*
 * Shows one card stack of a scene row by borrowing a face from the UI pool and placing it where
 * the layout's "card" node stands. RefreshItem picks the face by icon type, then fills it by card
 * type, adding a load bar for containers, slot marks for cooking ranges or a pointer for guide
 * cards. RefreshNum sets the count, which decides whether the face is seen. OnHide calls
 * DestroyItem, which returns what was borrowed, so a hidden view needs RefreshItem before it can
 * show a card again.
 */
#include "view/mainui/scene/UI_MainUI_SceneCardItem.h"

#include <string>

#include "common/GameEnums.h"
#include "common/GameValue.h"
#include "data/card/CardInfo.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "ui/Button.h"
#include "view/UIManager.h"
#include "view/UIPkgNames.h"
#include "view/card/UI_Ad_BtnItem.h"
#include "view/card/UI_Card_Item.h"
#include "view/card/UI_Card_SceneItem.h"
#include "view/card/UI_GuideTips.h"

void UI_MainUI_SceneCardItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_MainUI_CardItem::OnCreate(std::move(root));
    if (m_RootComponent) m_CardGraph = m_RootComponent->GetChild("card");
}

void UI_MainUI_SceneCardItem::OnHide() {
    UI_MainUI_CardItem::OnHide();
    DestroyItem();
}

// Looked up on each call because adding the face shifts its siblings. With "card" at index 2 the
// face goes in at 2 and "card" moves to 3. Without that node the result is the child count, the
// end of the list.
int UI_MainUI_SceneCardItem::CardGraphIndex() const {
    if (!m_RootComponent) return 0;
    int index = m_CardGraph ? m_RootComponent->GetChildIndex(m_CardGraph) : -1;
    return index < 0 ? m_RootComponent->NumChildren() : index;
}

void UI_MainUI_SceneCardItem::TakeFace(IconType type) {
    UIManager* pool = UIManager::Instance();
    if (!pool || !m_RootComponent) return;
    std::string_view source = GameValue::NORMAL_CARD_NAME;
    if (type == IconType::Ad)
        source = GameValue::Airdrop_BTN_NAME;
    else if (type == IconType::Scene)
        source = GameValue::SCENE_CARD_NAME;
    m_FacePlane = pool->GetSourceByName(UIPkgNames::PKG_GAMING, std::string(source));
    // An unusable plane is dropped at once, so the other methods need only test m_FacePlane for
    // null.
    if (!m_FacePlane || !m_FacePlane->ObjPlane) {
        m_FacePlane.reset();
        return;
    }
    // A reused plane already has its controller. The type tests here mirror those that chose the
    // source name, so a new kind of face has to be added in both places.
    if (!m_FacePlane->UIBase) {
        // The face's controller stays with the pooled decoration.
        if (type == IconType::Ad)
            m_FacePlane->SetUIBase(UIBase::Create<UI_Ad_BtnItem>(m_FacePlane->ObjPlane));
        else if (type == IconType::Scene)
            m_FacePlane->SetUIBase(UIBase::Create<UI_Card_SceneItem>(m_FacePlane->ObjPlane));
        else
            m_FacePlane->SetUIBase(UIBase::Create<UI_Card_Item>(m_FacePlane->ObjPlane));
    }
    m_BaseItem = std::dynamic_pointer_cast<UI_Card_BaseItem>(m_FacePlane->UIBase);
    // Set on every take, because a pooled controller may still hold the callback of the card view
    // that used it before.
    auto operate = [this] { OnOperateClickEvent(); };
    if (auto* item = dynamic_cast<UI_Card_Item*>(m_BaseItem.get())) item->SetOperateEvent(operate);
    if (auto* scene = dynamic_cast<UI_Card_SceneItem*>(m_BaseItem.get())) scene->SetOperateEvent(operate);
    if (auto* ad = dynamic_cast<UI_Ad_BtnItem*>(m_BaseItem.get())) ad->SetOperateEvent(operate);

    ui::Object* face = m_FacePlane->ObjPlane.get();
    face->RemoveFromParent();
    if (m_CardGraph) {
        face->SetPosition(m_CardGraph->Position());
        face->SetScale(m_CardGraph->Scale());
    }
    m_RootComponent->AddChildAt(m_FacePlane->ObjPlane, CardGraphIndex());
    // The face may have gone back to the pool hidden, as RefreshFaceVisible hides it at a count of
    // 0.
    face->SetVisible(true);
    if (m_BaseItem) m_BaseItem->OnShown();
}

void UI_MainUI_SceneCardItem::ReleaseFace() {
    if (!m_FacePlane) return;
    // Hover and content are cleared while the face is still held, so that the next user of the
    // pooled plane does not inherit them.
    SetHover(false);
    if (m_BaseItem) m_BaseItem->ClearItem();
    if (m_FacePlane->ObjPlane) m_FacePlane->ObjPlane->RemoveFromParent();
    if (UIManager* pool = UIManager::Instance()) pool->RemoveSource(m_FacePlane);
    m_FacePlane.reset();
    m_BaseItem.reset();
}

void UI_MainUI_SceneCardItem::RefreshItem(const CardDataPtr& card) {
    m_CurCardData = card;
    m_CurCardBaseData = card ? card->GetDefaultCardBase() : nullptr;
    const CardInfo* info = card ? card->CurCardInfo() : nullptr;
    if (!card || !info || !m_CurCardBaseData) return;
    // Has to come before the switch: the cooking slots attach their marks to the face controller
    // that this sets.
    TakeFace(info->IconType);
    switch (info->Type) {
        case CardType::Cantainer:
            RefreshLoadBar(SceneLogic::GetStoreFromCurScene(card->CurFuncId()));
            UI_MainUI_CardItem::RefreshItem(card);
            break;
        case CardType::CookingRange: {
            // A function id of 0 means the card has no range to look up, so it is drawn as an
            // ordinary card.
            CookingRangePtr range =
                card->CurFuncId() != 0 ? SceneLogic::GetCooking(card->CurFuncId()) : nullptr;
            if (range && range->CurCard()) {
                // A burning range shows its fire card; the stack stays what the row holds.
                CardBasePtr shown = range->CurCard();
                RefreshCookingSlots(range);
                UI_MainUI_CardItem::RefreshItem(shown);
                m_CurCardData = card;
            } else {
                UI_MainUI_CardItem::RefreshItem(card);
            }
            break;
        }
        default:
            UI_MainUI_CardItem::RefreshItem(card);
            break;
    }
    if (info->Type == CardType::Guide) CheckGuideTips();
    // TakeFace has just made the face visible; this hides it again if the current count is 0.
    RefreshFaceVisible();
}

void UI_MainUI_SceneCardItem::RefreshNum(int32_t n) {
    m_CurNum = n;
    // Card and ad faces are given the number; a scene face only appears or disappears with it.
    if (auto* face = dynamic_cast<UI_Card_Item*>(m_BaseItem.get())) face->RefreshNum(n);
    if (auto* face = dynamic_cast<UI_Ad_BtnItem*>(m_BaseItem.get())) face->RefreshNum(n);
    RefreshFaceVisible();
}

// At a count of 0 the face is hidden but still held, so a later count above 0 brings it back
// without going to the pool.
void UI_MainUI_SceneCardItem::RefreshFaceVisible() {
    bool shown = m_CurNum > 0;
    if (m_FacePlane && m_FacePlane->ObjPlane) m_FacePlane->ObjPlane->SetVisible(shown);
    if (ui::Object* bar = LoadBar()) bar->SetVisible(shown);
}

void UI_MainUI_SceneCardItem::RefreshCookingSlots(const CookingRangePtr& range) {
    UIManager* pool = UIManager::Instance();
    if (!pool || !range) return;
    auto* face = dynamic_cast<UI_Card_Item*>(m_BaseItem.get());
    // The marks are built once and then kept; later calls only change which of them are lit.
    if (m_SlotMarks.empty()) {
        // The marks go where the face's "slotTag" says (off the badges at the picture's foot),
        // else along "tag" with the other signs.
        ui::Vec2 start{};
        if (ui::Component* root = face ? face->RootComponent() : nullptr)
            if (ui::Object* slots = root->GetChild("slotTag"))
                if (ui::Object* tag = root->GetChild("tag")) start = slots->Position() - tag->Position();
        for (int32_t i = 0; i < range->FieldNum(); ++i) {
            auto mark =
                pool->GetSourceByName(UIPkgNames::PKG_GAMING, std::string(GameValue::COOKING_CAP_SIGN));
            if (!mark || !mark->ObjPlane) break;
            mark->ObjPlane->SetTouchable(false);
            mark->ObjPlane->SetVisible(true);
            // The offset is measured from "tag". With "slotTag" at (40, 90), "tag" at (30, 20) and
            // marks 12 wide, the first three go to x 10, 22 and 34, all at y 70.
            ui::Vec2 offset{start.x + static_cast<float>(i) * mark->ObjPlane->Width(), start.y};
            if (face)
                face->AddSignEffect(mark->ObjPlane, offset);
            else if (m_RootComponent)
                m_RootComponent->AddChild(mark->ObjPlane);
            m_SlotMarks.push_back(mark);
        }
    }
    // A burning range with 2 cards lights marks 0 and 1; one that is not burning lights none,
    // whatever it holds.
    int32_t lit = range->IsFire() ? range->CapCardNum() : 0;
    for (size_t i = 0; i < m_SlotMarks.size(); ++i)
        if (auto* button = dynamic_cast<ui::Button*>(m_SlotMarks[i]->ObjPlane.get()))
            button->SetSelected(static_cast<int32_t>(i) < lit);
}

void UI_MainUI_SceneCardItem::ReleaseCookingSlots() {
    UIManager* pool = UIManager::Instance();
    for (auto& mark : m_SlotMarks) {
        if (mark->ObjPlane) mark->ObjPlane->RemoveFromParent();
        if (pool) pool->RemoveSource(mark);
    }
    // An empty list makes the next RefreshCookingSlots build new marks on whatever face is then in
    // use.
    m_SlotMarks.clear();
}

void UI_MainUI_SceneCardItem::CheckGuideTips() {
    // One pointer at a time: repeated refreshes of a guide card do not take another while this one
    // is held.
    if (m_GuideTipsUI || !GuideLogic::IsGuideTips()) return;
    m_GuideTipsUI = UI_GuideTips::TakeGuideCardPointer(m_ObjRoot.get(), CardGraphIndex() + 1);
    if (m_GuideTipsUI && m_GuideTipsUI->ObjPlane && m_CardGraph) {
        m_GuideTipsUI->ObjPlane->SetPosition(m_CardGraph->Position());
        m_GuideTipsUI->ObjPlane->SetScale(m_CardGraph->Scale());
    }
}

void UI_MainUI_SceneCardItem::ReleaseGuideTips() {
    UI_GuideTips::Release(m_GuideTipsUI);
}

// Does not ask GuideLogic, so the caller decides when it applies. The pointer is kept apart from
// m_GuideTipsUI, and the release on click leaves it in place.
void UI_MainUI_SceneCardItem::PlaceForceGuide() {
    m_ForceGuideUI = UI_GuideTips::TakeForcePointer(m_ObjRoot.get(), CardGraphIndex() + 1);
    if (m_ForceGuideUI && m_ForceGuideUI->ObjPlane && m_CardGraph) {
        m_ForceGuideUI->ObjPlane->SetPosition(m_CardGraph->Position());
        m_ForceGuideUI->ObjPlane->SetScale(m_CardGraph->Scale());
    }
}

void UI_MainUI_SceneCardItem::OnClickEvent(ui::EventContext& ctx) {
    UI_MainUI_CardItem::OnClickEvent(ctx);
    ReleaseGuideTips();
}

// The interaction is remembered for any face, but only card and scene faces have an operate button
// to refresh here.
void UI_MainUI_SceneCardItem::RefreshInteractiveEvent(const InteractionInfo* info) {
    m_CurInteraction = info;
    if (auto* item = dynamic_cast<UI_Card_Item*>(m_BaseItem.get())) item->RefreshOperate(info);
    if (auto* scene = dynamic_cast<UI_Card_SceneItem*>(m_BaseItem.get())) scene->RefreshOperate(info);
}

void UI_MainUI_SceneCardItem::CancelInteractiveEvent() {
    m_CurInteraction = nullptr;
    if (auto* item = dynamic_cast<UI_Card_Item*>(m_BaseItem.get())) item->CancelOperate();
    if (auto* scene = dynamic_cast<UI_Card_SceneItem*>(m_BaseItem.get())) scene->CancelOperate();
}

// False without a face, and also for an ad face, which neither cast matches.
bool UI_MainUI_SceneCardItem::IsOperateShown() const {
    if (auto* item = dynamic_cast<UI_Card_Item*>(m_BaseItem.get())) return item->IsOperateShown();
    if (auto* scene = dynamic_cast<UI_Card_SceneItem*>(m_BaseItem.get())) return scene->IsOperateShown();
    return false;
}

void UI_MainUI_SceneCardItem::DestroyItem() {
    // The marks sit on the face, so they are taken off before ReleaseFace; otherwise they would go
    // into the pool with it.
    ReleaseCookingSlots();
    ReleaseLoadBar();
    ReleaseGuideTips();
    UI_MainUI_CardItem::DestroyItem();
    ReleaseFace();
}
