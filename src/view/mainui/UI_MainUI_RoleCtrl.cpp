/*
 * Builds the player's status part of the main screen and keeps it current: the need bars, blood,
 * time, bearing and the light badge, plus the buttons for making, rest and settings. OnCreate
 * finds the pieces in the layout and makes their controls, and a missing piece is skipped, which
 * is why the later methods test their pointers. OnShown then binds the bars to the player's
 * attribute data, and the Refresh methods redraw from what was bound. Values come from PlayerLogic
 * and GameLogic; the buttons open windows and broadcast that hand mode should end.
 */
#include "view/mainui/UI_MainUI_RoleCtrl.h"

#include <cstdio>
#include <string>
#include <utility>

#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/attribute/AttributeInfo.h"
#include "data/common/CommonDataMgr.h"
#include "data/tips/SystemTips.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "ui/List.h"
#include "view/UIWindowsView.h"
#include "view/extra/UI_AttributeTips_Window.h"
#include "view/mainui/UI_MainUI_AttributeItem.h"
#include "view/mainui/UI_MainUI_BearingCtrl.h"
#include "view/mainui/UI_MainUI_TimeCtrl.h"

void UI_MainUI_RoleCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_BearingCtrl = UIBase::Create<UI_MainUI_BearingCtrl>(m_ObjRoot);
    if (ui::Object* blood = m_RootComponent->GetChild("blood"); blood && blood->Self())
        m_BloodItem = UIBase::Create<UI_MainUI_AttributeItem>(blood->Self());
    if (ui::Object* time = m_RootComponent->GetChild("TimeNode"); time && time->Self())
        m_TimeCtrl = UIBase::Create<UI_MainUI_TimeCtrl>(time->Self());
    m_AttributeList = m_RootComponent->GetChild<ui::List>("attributeList");
    if (m_AttributeList) {
        // Items already in the list go back to the pool first, so the list holds only the bars
        // added below.
        m_AttributeList->RemoveChildrenToPool();
        for (const AttributeDataPtr& attribute : PlayerLogic::AttributeList()) {
            const AttributeInfo* info = attribute ? attribute->CurAttributeInfo() : nullptr;
            // Attributes marked IsSpecify get no bar in this list.
            if (!info || info->IsSpecify) continue;
            ui::Object* item = m_AttributeList->AddItemFromPool();
            // If the list yields no usable item the filling stops, and the bars made so far
            // remain.
            if (!item || !item->Self()) break;
            auto bar = UIBase::Create<UI_MainUI_AttributeItem>(item->Self());
            bar->RefreshItem(attribute);
            m_AttributeItems.push_back(std::move(bar));
        }
    }
    m_DailyCtrl = m_RootComponent->GetController("DailyCtrl");
    // The light badge explains what the light allows, as the need bars explain themselves.
    // The badge's back takes the touch and the pointer; its picture and words let them through.
    ui::Object* lightGroup = m_RootComponent->GetChild("light");
    ui::Object* lightBg = lightGroup ? lightGroup->GetChild("lightBg") : nullptr;
    // The words are built inside the callback, so they follow the light and title at the moment it
    // runs, not at creation. It holds a plain pointer to the light group, so it must not be run
    // after that object is gone.
    if (lightGroup && lightBg)
        ExplainInBubble(lightBg, [lightGroup] {
            // Writes a whole hour with two digits: 6 becomes "06:00" and 18 becomes "18:00".
            auto hour = [](CommonType t) {
                char text[8];
                std::snprintf(text, sizeof text, "%02d:00",
                              static_cast<int>(StaticData::CommonMgr().GetCommonValue(t)));
                return std::string(text);
            };
            // Indexed by the light type's number, so the order here must match the enum. A number
            // outside 0 to 4 falls back to the first key.
            static constexpr const char* kKeys[] = {"Light_Daily", "Light_Night", "Light_NightFire",
                                                    "Light_Hole", "Light_HoleFire"};
            const int type = static_cast<int>(GameLogic::CurLightType());
            const char* key = type >= 0 && type < 5 ? kKeys[type] : kKeys[0];
            // Type 0 names one configured hour and the other types name the second; the chosen
            // hour fills the placeholder of the tip.
            const std::string when =
                type == 0 ? hour(CommonType::MudPitAddWater) : hour(CommonType::MudPitStop);
            ui::Object* title = lightGroup->GetChild("lightText");
            return std::pair{title ? title->Text() : std::string(), SystemTips::GetTipsContent(key, {when})};
        });
    // Shared by the three buttons below, each of which keeps its own copy because this local ends
    // with OnCreate. The broadcast is allowed to find no listener.
    const auto cancelHand = [] {
        Messenger<>::Broadcast(MessengerEventDef::INTERACTIVE_CANCEL, MessengerMode::DONT_REQUIRE_LISTENER);
    };
    if (ui::Object* btn = m_RootComponent->GetChild("blueprintBtn"))
        btn->OnClick([cancelHand](ui::EventContext&) {
            // The window is opened first and hand mode is cancelled after it, in the same order
            // for all three buttons.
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

// Everything is read again on showing, since the values may have changed while the screen was
// hidden.
void UI_MainUI_RoleCtrl::OnShown() {
    UIBase::OnShown();
    if (m_TimeCtrl) m_TimeCtrl->OnShown();
    OnInitAttribute();
    RefreshLightType();
}

// The attribute window is not one of this control's children, so it has to be closed separately.
void UI_MainUI_RoleCtrl::OnHide() {
    UIBase::OnHide();
    for (auto& bar : m_AttributeItems) bar->OnHide();
    if (m_BloodItem) m_BloodItem->OnHide();
    UIWindowsView::HideAttributeWindow();
}

// Passes the frame on to the bars, blood and bearing; the time display is not driven from here but
// through RefreshTime.
void UI_MainUI_RoleCtrl::OnUpdate() {
    for (auto& bar : m_AttributeItems) bar->OnUpdate();
    if (m_BloodItem) m_BloodItem->OnUpdate();
    if (m_BearingCtrl) m_BearingCtrl->OnUpdate();
}

void UI_MainUI_RoleCtrl::RefreshTime() {
    if (m_TimeCtrl) m_TimeCtrl->RefreshItem();
}

// Fetches each bar's data again by its type and binds it, where RefreshArrbute only redraws the
// data already bound. Call this one when the player's attribute objects may have been replaced.
void UI_MainUI_RoleCtrl::OnInitAttribute() {
    for (auto& bar : m_AttributeItems) bar->RefreshItem(PlayerLogic::GetAttributeData(bar->CurType()));
    if (m_BloodItem) {
        m_BloodItem->RefreshItem(PlayerLogic::GetAttributeData(AttributeType::Blood));
        m_BloodItem->RefreshItem();
    }
    if (m_BearingCtrl) {
        // The bearing control is initialised before its first refresh.
        m_BearingCtrl->OnInit();
        m_BearingCtrl->RefreshBearing();
    }
    RefreshTime();
}

// The light badge is redrawn with the bars, but time and bearing are left to their own refresh
// methods.
void UI_MainUI_RoleCtrl::RefreshArrbute() {
    for (auto& bar : m_AttributeItems) bar->RefreshItem();
    if (m_BloodItem) m_BloodItem->RefreshItem();
    RefreshLightType();
}

void UI_MainUI_RoleCtrl::RefreshBearing() {
    if (m_BearingCtrl) m_BearingCtrl->RefreshBearing();
}

// The light type's number is used directly as the controller's page index, so the pages in the
// layout must stand in the enum's order. Adding a type means a matching page here and a key in the
// bubble's table.
void UI_MainUI_RoleCtrl::RefreshLightType() {
    if (m_DailyCtrl) m_DailyCtrl->SetSelectedIndex(static_cast<int>(GameLogic::CurLightType()));
}
