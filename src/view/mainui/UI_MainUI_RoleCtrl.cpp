/*
 * Drives the player-state panel of the main screen by handing each part to a controller of its
 * own. OnCreate finds the nodes by name and builds one bar per ordinary attribute, a set that then
 * stays fixed. OnShown, or a game reset through OnInitAttribute, binds those bars to the current
 * PlayerLogic data; the Refresh methods afterwards redraw single parts when the screen passes on a
 * message. Child nodes may be absent from the layout, so the parts are tested for null before use.
 */
#include "view/mainui/UI_MainUI_RoleCtrl.h"

#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/attribute/AttributeInfo.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "ui/List.h"
#include "view/UIWindowsView.h"
#include "view/mainui/UI_MainUI_AttributeItem.h"
#include "view/mainui/UI_MainUI_BearingCtrl.h"
#include "view/mainui/UI_MainUI_TimeCtrl.h"

void UI_MainUI_RoleCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    // The bearing controller works on the panel's own root, while blood and time each get a child
    // node.
    m_BearingCtrl = UIBase::Create<UI_MainUI_BearingCtrl>(m_ObjRoot);
    if (ui::Object* blood = m_RootComponent->GetChild("blood"); blood && blood->Self())
        m_BloodItem = UIBase::Create<UI_MainUI_AttributeItem>(blood->Self());
    if (ui::Object* time = m_RootComponent->GetChild("TimeNode"); time && time->Self())
        m_TimeCtrl = UIBase::Create<UI_MainUI_TimeCtrl>(time->Self());
    m_AttributeList = m_RootComponent->GetChild<ui::List>("attributeList");
    if (m_AttributeList) {
        // Items left in the list go back to its pool first, so the loop starts from an empty list.
        m_AttributeList->RemoveChildrenToPool();
        for (const AttributeDataPtr& attribute : PlayerLogic::AttributeList()) {
            const AttributeInfo* info = attribute ? attribute->CurAttributeInfo() : nullptr;
            // Skipped before an item is taken from the pool, so a null or IsSpecify attribute
            // leaves no empty row behind.
            if (!info || info->IsSpecify) continue;
            ui::Object* item = m_AttributeList->AddItemFromPool();
            // Without a usable list item the loop ends, and the attributes after this one get no
            // bar.
            if (!item || !item->Self()) break;
            auto bar = UIBase::Create<UI_MainUI_AttributeItem>(item->Self());
            bar->RefreshItem(attribute);
            m_AttributeItems.push_back(std::move(bar));
        }
    }
    m_DailyCtrl = m_RootComponent->GetController("DailyCtrl");
    // Captures nothing and is copied into each button's handler, so the handlers do not depend on
    // this local after OnCreate returns.
    const auto cancelHand = [] {
        Messenger<>::Broadcast(MessengerEventDef::INTERACTIVE_CANCEL, MessengerMode::DONT_REQUIRE_LISTENER);
    };
    if (ui::Object* btn = m_RootComponent->GetChild("blueprintBtn"))
        btn->OnClick([cancelHand](ui::EventContext&) {
            UIWindowsView::ShowBluePrintWindow(nullptr);
            cancelHand();
        });
    if (ui::Object* btn = m_RootComponent->GetChild("freeBtn"))
        btn->OnClick([cancelHand](ui::EventContext&) {
            UIWindowsView::ShowRestWindow();
            cancelHand();
        });
    if (ui::Object* btn = m_RootComponent->GetChild("setBtn"))
        btn->OnClick([cancelHand](ui::EventContext&) {
            UIWindowsView::ShowSettingWindow();
            cancelHand();
        });
}

void UI_MainUI_RoleCtrl::OnShown() {
    UIBase::OnShown();
    if (m_TimeCtrl) m_TimeCtrl->OnShown();
    OnInitAttribute();
    RefreshLightType();
}

void UI_MainUI_RoleCtrl::OnHide() {
    UIBase::OnHide();
    for (auto& bar : m_AttributeItems) bar->OnHide();
    if (m_BloodItem) m_BloodItem->OnHide();
    UIWindowsView::HideAttributeWindow();
}

void UI_MainUI_RoleCtrl::OnUpdate() {
    for (auto& bar : m_AttributeItems) bar->OnUpdate();
    if (m_BloodItem) m_BloodItem->OnUpdate();
    if (m_BearingCtrl) m_BearingCtrl->OnUpdate();
}

void UI_MainUI_RoleCtrl::RefreshTime() {
    if (m_TimeCtrl) m_TimeCtrl->RefreshItem();
}

// Each bar's own CurType is the key for the new lookup, so the bars survive a reset and only their
// data changes. The blood bar is created without data and gets it here for the first time.
void UI_MainUI_RoleCtrl::OnInitAttribute() {
    for (auto& bar : m_AttributeItems) bar->RefreshItem(PlayerLogic::GetAttributeData(bar->CurType()));
    if (m_BloodItem) {
        m_BloodItem->RefreshItem(PlayerLogic::GetAttributeData(AttributeType::Blood));
        m_BloodItem->RefreshItem();
    }
    if (m_BearingCtrl) {
        m_BearingCtrl->OnInit();
        m_BearingCtrl->RefreshBearing();
    }
    RefreshTime();
}

// Looks nothing up again, so after the attribute objects are replaced OnInitAttribute has to run
// before this shows the new ones.
void UI_MainUI_RoleCtrl::RefreshArrbute() {
    for (auto& bar : m_AttributeItems) bar->RefreshItem();
    if (m_BloodItem) m_BloodItem->RefreshItem();
    RefreshLightType();
}

void UI_MainUI_RoleCtrl::RefreshBearing() {
    if (m_BearingCtrl) m_BearingCtrl->RefreshBearing();
}

void UI_MainUI_RoleCtrl::RefreshLightType() {
    // The enum's number is used directly as the page index, so the pages of "DailyCtrl" must keep
    // the order of the light types.
    if (m_DailyCtrl) m_DailyCtrl->SetSelectedIndex(static_cast<int>(GameLogic::CurLightType()));
}
