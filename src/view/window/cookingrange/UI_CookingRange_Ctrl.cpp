/*
 * Draws the open cooking range from the live range data and turns its buttons into actions. The
 * panel holds the range and a copy of its card list; each refresh fetches the range again by key,
 * redraws the head card, then lets the row render one item per card. Signs and slot marks are
 * borrowed from the UIManager pool, so an item has to be destroyed before it is reused or dropped.
 * Quench and take-all go through the handler set with OnInitEvent, after which the panel redraws
 * itself; the instant finish goes straight to the range once the reward callback runs.
 */
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"

#include <string>

#include "common/GameFunc.h"
#include "common/GameValue.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CookingInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "thirdtool/SDKMain.h"
#include "ui/Button.h"
#include "view/UIManager.h"
#include "view/UIPkgNames.h"
#include "view/UIWindowsView.h"
#include "view/card/UI_Card_Item.h"
#include "view/extra/AdButton.h"
#include "view/window/cookingrange/UI_CookingRange_CardItem.h"
#include "view/window/cookingrange/UI_CookingRange_CookingItem.h"

// ---------------------------------------------------------------- the range card

void UI_CookingRange_CookingItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_MainUI_CardItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    ui::Object* faceRoot = m_RootComponent->GetChild("card");
    // The face is built on the child "card"; when that is missing or has no shared owner, the
    // item's own root serves instead.
    m_BaseItem = UIBase::Create<UI_Card_Item>(faceRoot && faceRoot->Self() ? faceRoot->Self() : m_ObjRoot);
    m_Tag = m_RootComponent->GetChild("tag");
    if (ui::Object* close = m_RootComponent->GetChild("operateBtn"))
        close->OnClick([this](ui::EventContext& ctx) {
            // Keeps the click from travelling on to the objects around the button.
            ctx.StopPropagation();
            if (m_CloseEvent) m_CloseEvent();
        });
}

// The base DestroyItem is named outright: the override of this class would also hand back the slot
// marks, which are meant to stay from one refresh to the next. They are released only for a null
// range or in DestroyItem.
void UI_CookingRange_CookingItem::RefreshCooking(const CookingRangePtr& range) {
    UI_MainUI_CardItem::DestroyItem();
    if (!range) {
        ReleaseSigns();
        return;
    }
    UI_MainUI_CardItem::RefreshItem(range->CurCard());
    UIManager* pool = UIManager::Instance();
    if (m_SlotSigns.empty() && pool && m_RootComponent) {
        // The marks stand right after the tag, both in child order and in place. With the tag at x
        // 100 and marks 30 wide, the third (i = 2) lands at x 160 and child index + 2. Without a
        // tag they start at the origin, on top of the other children.
        int index = m_Tag ? m_RootComponent->GetChildIndex(m_Tag) + 1 : m_RootComponent->NumChildren();
        ui::Vec2 anchor = m_Tag ? m_Tag->Position() : ui::Vec2{};
        for (int32_t i = 0; i < range->FieldNum(); ++i) {
            auto sign =
                pool->GetSourceByName(UIPkgNames::PKG_GAMING, std::string(GameValue::COOKING_CAP_SIGN));
            // Stops instead of skipping: index + i below counts on each earlier mark having been
            // added.
            if (!sign || !sign->ObjPlane) break;
            sign->ObjPlane->RemoveFromParent();
            sign->ObjPlane->SetTouchable(false);
            sign->ObjPlane->SetPosition(anchor.x + static_cast<float>(i) * sign->ObjPlane->Width(), anchor.y);
            sign->ObjPlane->SetVisible(true);
            m_RootComponent->AddChildAt(sign->ObjPlane, index + i);
            m_SlotSigns.push_back(sign);
        }
    }
    // With four marks and two cards counted by CapCardNum, the first two are selected while the
    // fire burns; once it is out, lit is 0 and all are cleared.
    int32_t lit = range->IsFire() ? range->CapCardNum() : 0;
    for (size_t i = 0; i < m_SlotSigns.size(); ++i)
        if (auto* button = dynamic_cast<ui::Button*>(m_SlotSigns[i]->ObjPlane.get()))
            button->SetSelected(static_cast<int32_t>(i) < lit);
}

void UI_CookingRange_CookingItem::ReleaseSigns() {
    UIManager* pool = UIManager::Instance();
    for (auto& sign : m_SlotSigns) {
        // Out of the parent first, so the pool gets back a mark that no longer shows here.
        if (sign->ObjPlane) sign->ObjPlane->RemoveFromParent();
        if (pool) pool->RemoveSource(sign);
    }
    m_SlotSigns.clear();
}

void UI_CookingRange_CookingItem::DestroyItem() {
    UI_MainUI_CardItem::DestroyItem();
    ReleaseSigns();
}

// ---------------------------------------------------------------- a card in the range

void UI_CookingRange_CardItem::RefreshCooking(const CookingRangePtr& range, const CardBasePtr& card) {
    // RenderItem calls DestroyItem before this, which gives back the sign of the card shown
    // earlier; only then may m_WorkSign be filled again.
    m_CurRange = range;
    UI_Store_CardItem::RefreshItem(card);
    // Null for a card that merely lies in the range: it gets neither a sign nor the finish button.
    m_CurSlot = range && card ? range->CheckCardCooking(card) : nullptr;
    UI_Card_Item* face = Face();
    if (m_CurSlot && face) {
        if (UIManager* pool = UIManager::Instance())
            m_WorkSign =
                pool->GetSourceByName(UIPkgNames::PKG_GAMING, std::string(GameValue::COOKING_WORK_SIGN));
        if (m_WorkSign && m_WorkSign->ObjPlane) {
            ui::Object* sign = m_WorkSign->ObjPlane.get();
            sign->SetTouchable(false);
            sign->SetVisible(true);
            const CookingInfo* recipe = m_CurSlot->CurCookingInfo();
            // Strictly below: a recipe for 200 at exactly 200 shows the time left, at 199.5 the
            // heat it needs. Without a recipe the time is shown.
            const bool tooCold = recipe && range->Temperature() < static_cast<float>(recipe->Temperature);
            if (tooCold)
                sign->SetText(
                    SystemTips::GetTipsContent("Cooking_Temperature", {std::to_string(recipe->Temperature)}));
            else
                sign->SetText(GameFunc::GetSpendTimeCookingTips(static_cast<int32_t>(m_CurSlot->SubTime())));
            if (auto* com = dynamic_cast<ui::Component*>(sign))
                if (ui::Object* icon = com->GetChild("icon")) icon->SetVisible(!tooCold);
            // Across the top of the picture, clear of the card's own badges.
            face->AddSignEffect(m_WorkSign->ObjPlane, {0, -158});
        }
    }
    // The instant finish (an assist) is offered while the fire cooks it: the button over the
    // name, the picture left clear so the card is still seen.
    if (face) {
        ui::Component* root = face->RootComponent();
        ui::Object* shade = root ? root->GetChild("operateShade") : nullptr;
        ui::Object* time = root ? root->GetChild("spendTime") : nullptr;
        if (m_CurSlot && range->IsFire() && AssistsOffered()) {
            face->RefreshOperate(nullptr);
            if (ui::Object* btn = root ? root->GetChild("operateBtn") : nullptr)
                ShowAssistButton(btn, SystemTips::GetTipsContent("Cooking_AdSpeed_Btn"));
            if (shade) shade->SetVisible(false);
            if (time) time->SetVisible(false);
        } else {
            // The shade is put back because this face may have had it hidden for an earlier offer.
            face->CancelOperate();
            if (shade) shade->SetVisible(true);
        }
    }
}

// Does nothing when no sign is held, so it may be called again. Without a pool the sign is simply
// let go.
void UI_CookingRange_CardItem::ReleaseWorkSign() {
    if (!m_WorkSign) return;
    if (m_WorkSign->ObjPlane) m_WorkSign->ObjPlane->RemoveFromParent();
    if (UIManager* pool = UIManager::Instance()) pool->RemoveSource(m_WorkSign);
    m_WorkSign.reset();
}

void UI_CookingRange_CardItem::DestroyItem() {
    // The sign hangs on the face, so it comes off before the base class clears the item.
    ReleaseWorkSign();
    UI_Store_CardItem::DestroyItem();
    m_CurSlot = nullptr;
    m_CurRange.reset();
}

void UI_CookingRange_CardItem::OnOperateClickEvent() {
    // The main screen hears it first (for a cooking card it only lets go of the touch).
    UI_Store_CardItem::OnOperateClickEvent();
    SpeedFinish();
}

void UI_CookingRange_CardItem::SpeedFinish() {
    if (!m_CurRange || !m_CurCardBaseData || !AssistsOffered()) return;
    // The callback holds its own copies and not `this`: the row may give this view to another card
    // before it runs, and the copies keep range and card alive until then.
    CookingRangePtr range = m_CurRange;
    CardBasePtr card = m_CurCardBaseData;
    SDKMain::ShowRewardAd([range, card] {
        // The slot is looked up again: the range may have moved on while the video played.
        CookingTempData* slot = range->CheckCardCooking(card);
        // The card has left its slot or finished meanwhile: no message and no change.
        if (!slot) return;
        // The text takes the card's name before SpeedFinishCooking changes anything. The main
        // screen's refresh hangs on the window's callback, not on the finish itself.
        UIWindowsView::ShowCommonWindow(
            SystemTips::GetTipsContent("Cooking_AdSpeed_Suc", {card->Name()}),
            [] {
                Messenger<>::Broadcast(MessengerEventDef::MAINUI_REFRESH_CARD,
                                       MessengerMode::DONT_REQUIRE_LISTENER);
            },
            SystemTips::GetTipsContent("Cooking_Common_Ok"));
        range->SpeedFinishCooking(slot);
    });
}

// ---------------------------------------------------------------- the panel

void UI_CookingRange_Ctrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_MainUI_BaseCtrl::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    if (ui::Object* head = m_RootComponent->GetChild("CookingCard"); head && head->Self()) {
        m_CookingItem = UIBase::Create<UI_CookingRange_CookingItem>(head->Self());
        // Goes through Close and not ClosePanel, so that the place's row is told to refresh.
        m_CookingItem->SetCloseEvent([this] { Close(); });
    }
    m_QuenchBtn = m_RootComponent->GetChild("QuenchBtn");
    m_TakeAllBtn = m_RootComponent->GetChild("TakeAllBtn");
    if (m_QuenchBtn) m_QuenchBtn->OnClick([this](ui::EventContext&) { OnQuenchEvent(); });
    if (m_TakeAllBtn) m_TakeAllBtn->OnClick([this](ui::EventContext&) { OnTakeAllEvent(); });
    BindList(m_RootComponent, "list");
}

std::shared_ptr<UI_MainUI_CardItem> UI_CookingRange_Ctrl::CreateCardItem(ui::Object* item) {
    if (!item || !item->Self()) return nullptr;
    return UIBase::Create<UI_CookingRange_CardItem>(item->Self());
}

// The view is cleared before the index is checked, so a reused item without a card stays empty:
// with three cards, index 3 is only wiped.
void UI_CookingRange_Ctrl::RenderItem(int index, ui::Object* item) {
    auto* view = dynamic_cast<UI_CookingRange_CardItem*>(CardItemFor(item));
    if (!view) return;
    view->DestroyItem();
    if (index >= 0 && index < static_cast<int>(m_CookingCards.size()))
        view->RefreshCooking(m_CurCookingData, m_CookingCards[static_cast<size_t>(index)]);
}

// Row items are cleared before the redraw so that none keeps a card or sign of the range shown
// before. A null range closes the panel.
void UI_CookingRange_Ctrl::RefreshItem(const CookingRangePtr& range, TagType tag) {
    if (!range) {
        ClosePanel();
        return;
    }
    m_CurCookingData = range;
    m_CurCard = range->CurCard();
    m_CookingInTagType = tag;
    if (m_ObjRoot) m_ObjRoot->SetVisible(true);
    ClearItems();
    RefreshItem();
}

void UI_CookingRange_Ctrl::RefreshItem() {
    if (!m_CurCookingData) return;
    // Asked for by key each time, so the panel follows what SceneLogic holds now and not the
    // pointer it kept.
    CookingRangePtr again = SceneLogic::GetCooking(m_CurCookingData->KeyId());
    if (!again) {
        ClosePanel();
        return;
    }
    m_CurCookingData = again;
    m_CurCard = again->CurCard();
    if (m_CookingItem) m_CookingItem->RefreshCooking(again);
    // Set before SetItemCount, since RenderItem reads its cards from this list, and before
    // RefreshQuench, which tests it for the take-all button.
    m_CookingCards = again->CardList();
    SetItemCount(static_cast<int>(m_CookingCards.size()));
    if (ui::Object* hint = m_RootComponent ? m_RootComponent->GetChild("hint") : nullptr) {
        hint->SetVisible(m_CookingCards.empty());
        // What an empty range wants: a still takes raw water and a smoking rack fish and meat,
        // not whatever a campfire cooks. A range with a line of its own in the texts says so.
        const std::string own = m_CurCard ? "Cooking_Hint_" + std::to_string(m_CurCard->ItemId()) : "";
        const auto& tips = SystemTips::SysTipDic();
        // For item 120 the key is "Cooking_Hint_120"; if the texts lack it, or there is no range
        // card, the common "Cooking_Hint" is used.
        hint->SetText(SystemTips::GetTipsContent(!own.empty() && tips.contains(own) ? own : "Cooking_Hint"));
    }
    RefreshQuench();
}

void UI_CookingRange_Ctrl::RefreshQuench() {
    // A button that has nothing to act on fades and takes no touch: the fire button while
    // nothing burns, the take-all button while nothing lies among the pots.
    const auto offer = [](ui::Object* btn, bool can) {
        if (!btn) return;
        btn->SetTouchable(can);
        if (auto* button = dynamic_cast<ui::Button*>(btn)) button->SetEnabled(can);
        btn->SetAlpha(can ? 1.0f : 0.4f);
    };
    offer(m_QuenchBtn, m_CurCookingData && m_CurCookingData->IsFire());
    offer(m_TakeAllBtn, !m_CookingCards.empty());
}

// Gives the first action of this type listed for the range card's item. Null when there is no
// card, no list or no match; the callers then skip the handler. The result belongs to the static
// data, so callers must not free it.
const ActionInfo* UI_CookingRange_Ctrl::FindAction(ActType type) const {
    if (!m_CurCard) return nullptr;
    const ActDataMgr::ActList* list = StaticData::ActMgr().GetActList(m_CurCard->ItemId());
    if (!list) return nullptr;
    for (const ActionInfo* info : *list)
        if (info && info->ActItemInfo.ID == static_cast<int32_t>(type)) return info;
    return nullptr;
}

void UI_CookingRange_Ctrl::OnQuenchEvent() {
    const ActionInfo* info = FindAction(ActType::Quench);
    if (info && m_ActionHandler) m_ActionHandler(info);
    // The handler may have closed the panel, so the range is tested again before it is used. Only
    // the head card and the buttons are redrawn here; the row of cards is left as it is.
    if (!m_CurCookingData) return;
    m_CurCard = m_CurCookingData->CurCard();
    if (m_CookingItem) m_CookingItem->RefreshCooking(m_CurCookingData);
    RefreshQuench();
}

void UI_CookingRange_Ctrl::OnTakeAllEvent() {
    const ActionInfo* info = FindAction(ActType::TakeAll);
    if (info && m_ActionHandler) m_ActionHandler(info);
    // Taking cards changes the row, so everything is read again. If the handler closed the panel,
    // this returns at once.
    RefreshItem();
}

void UI_CookingRange_Ctrl::Close() {
    // Closed before the broadcast, so that listeners already find IsOpen false. ClosePanel by
    // itself sends nothing, which is why a vanished range or a hidden screen causes no such
    // message.
    ClosePanel();
    Messenger<TagType>::Broadcast(MessengerEventDef::SCENE_REFRESH_CARD, TagType::Scene,
                                  MessengerMode::DONT_REQUIRE_LISTENER);
}

void UI_CookingRange_Ctrl::ClosePanel() {
    m_CurCookingData.reset();
    m_CurCard.reset();
    m_CookingInTagType = TagType::None;
    // Emptied before the count drops to 0, so that no item rendered on the way can pick up an old
    // card. The row's items and the head card then give back their signs and marks. OnHide also
    // comes here when the panel is already closed.
    m_CookingCards.clear();
    SetItemCount(0);
    ClearItems();
    if (m_CookingItem) m_CookingItem->DestroyItem();
    if (m_ObjRoot) m_ObjRoot->SetVisible(false);
}

void UI_CookingRange_Ctrl::OnHide() {
    UI_MainUI_BaseCtrl::OnHide();
    ClosePanel();
}
