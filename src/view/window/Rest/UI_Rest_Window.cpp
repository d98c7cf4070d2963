/*
 * Fills a list with the rests that can be chosen at the current game time and turns a choice into
 * time spent in steps. OnShown takes its rows from OfferedRests. The filter, the row texts and the
 * choice itself all get their length from MinutesNow, so they follow one rule. ChooseRest hands
 * the step count and the gains to the spend-time window and then hides this one. Rows sit on
 * pooled list objects, so OnHide empties them before the objects go back.
 */
#include "view/window/Rest/UI_Rest_Window.h"

#include "common/GameFunc.h"
#include "common/GameValue.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/rest/RestDataMgr.h"
#include "data/tips/SystemTips.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/Controller.h"
#include "ui/List.h"
#include "ui/Text.h"
#include "view/UIWindowsView.h"
#include "view/window/BodyEffects.h"
#include "view/window/LinkData.h"

void UI_Rest_Item::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Describe = m_RootComponent->GetChild("describe");
    m_Effects = m_RootComponent->GetChild("effects");
    m_EffectsCtrl = m_RootComponent->GetController("effects");
}

// A null `info` empties the row: no name, no time, no effects, and page 0. OnHide relies on this
// when it gives the rows up.
void UI_Rest_Item::RefreshItem(const RestInfo* info) {
    m_Info = info;
    Root()->SetText(info ? info->Name : "");
    const int32_t minutes = info ? UI_Rest_Window::MinutesNow(*info) : 0;
    if (m_Describe) m_Describe->SetText(info ? GameFunc::GetSpendTimeTips(minutes) : "");
    // What the whole rest gives, at most: its list is added once per quarter hour.
    const std::string effects =
        info ? BodyEffectsText(info->AttributeList, {}, minutes / GameValue::EACH_TIME) : std::string();
    if (m_Effects) m_Effects->SetText(effects);
    if (m_EffectsCtrl) m_EffectsCtrl->SetSelectedIndex(effects.empty() ? 0 : 1);
}

std::vector<const RestInfo*> UI_Rest_Window::OfferedRests() {
    std::vector<const RestInfo*> offered;
    for (const RestInfo* info : StaticData::RestMgr().GetDefaultList()) {
        // A rest until an hour is left out when less than one whole step remains, because
        // ChooseRest would divide it down to zero steps: with 10 minutes left and quarter-hour
        // steps, 10 / 15 is 0. A daily game does not offer such a rest at all.
        if (info->UntilHour() && (GameLogic::IsDaily() || MinutesNow(*info) < GameValue::EACH_TIME)) continue;
        offered.push_back(info);
    }
    return offered;
}

int32_t UI_Rest_Window::MinutesNow(const RestInfo& info) {
    return info.MinutesFrom(GameLogic::TotalHours(), GameLogic::TotalMinutes());
}

void UI_Rest_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_List = pane->GetChild<ui::List>("list");
    m_Tips = pane->GetChild<ui::RichTextField>("tips");
    m_AdAnchor = pane->GetChild("n44");
    if (m_Tips) m_Tips->OnClickLink([this](ui::EventContext& ctx) { OnClickLink(ctx.data); });
}

void UI_Rest_Window::OnShown() {
    WindowEx::OnShown();
    m_RestList = OfferedRests();
    if (m_List) {
        m_List->RemoveChildrenToPool();
        m_Items.clear();
        for (const RestInfo* info : m_RestList) {
            ui::Object* object = m_List->AddItemFromPool();
            if (!object) break;
            auto item = UIBase::Create<UI_Rest_Item>(object->Self());
            item->RefreshItem(info);
            // Pooled items are used again: the click reaches whichever rest the item shows now.
            if (!object->Data().has_value()) {
                // Marks the object as having its handler, so it gets no second one when it comes
                // out of the pool again; two handlers would make one click choose twice.
                object->SetData(true);
                object->OnClick([this, object](ui::EventContext&) {
                    for (const auto& shown : m_Items)
                        if (shown->Root() == object) {
                            ChooseRest(shown->CurRestInfo());
                            return;
                        }
                });
            }
            m_Items.push_back(std::move(item));
        }
    }
    if (m_Tips) m_Tips->SetText(SystemTips::GetTipsContent("Rest_Tips"));
    if (m_AdAnchor) {
        ui::Vec2 at = m_AdAnchor->LocalToGlobal({0, 0});
        SDKMain::LoadNativeExpress(nullptr, at.x + 50, at.y + 50);
    }
}

void UI_Rest_Window::OnHide() {
    WindowEx::OnHide();
    for (auto& item : m_Items) item->RefreshItem(nullptr);
    m_Items.clear();
    if (m_List) m_List->RemoveChildrenToPool();
    SDKMain::HideNativeExpress();
}

void UI_Rest_Window::ChooseRest(const RestInfo* info) {
    if (!info) return;
    // The callback gets its own copy of the gains, so it needs neither `info` nor this window when
    // it runs.
    const std::vector<ItemInfo> gains = info->AttributeList;
    // Whole steps only: 100 minutes in quarter hours makes 6 steps, and the last 10 minutes are
    // dropped. RefreshItem divides the same way, so the effects shown match the steps taken.
    UIWindowsView::ShowSpendTimeWindow(
        GameValue::EACH_TIME, MinutesNow(*info) / GameValue::EACH_TIME,
        [gains] {
            PlayerLogic::AddAttribute(gains);
            Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH,
                                   MessengerMode::DONT_REQUIRE_LISTENER);
        },
        true);
    HideImmediately();
}

void UI_Rest_Window::OnClickLink(const std::string& data) {
    OpenLink(data, [this] { HideImmediately(); });
}
