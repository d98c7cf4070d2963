/*
 * Ties the main screen together: it builds the role panel and the operation controller, listens on
 * the message bus and turns messages into refreshes of the panel, the sky and the warning layer.
 * OnCreate subscribes and sets the script hooks, and OnDispose undoes both, so messages also
 * arrive while the screen is hidden. The wound flash and the near-death pulse share one warning
 * layer, so each has to mind the other before hiding it.
 */
#include "view/mainui/UI_MainUI_Wnd.h"

#include "common/Callback.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "ui/Component.h"
#include "ui/Transition.h"
#include "view/ScriptHooks.h"
#include "view/UIFlag.h"
#include "view/UIMgr.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/UI_MainUI_RoleCtrl.h"

namespace {
// Blood at or below this is near death.
constexpr float kNearDeathBlood = 20;
}  // namespace

// Kept as members because RemoveListener is given the same callbacks that AddListener got. The
// header only declares this struct, and unique_ptr can delete it only where it is complete, so the
// destructor has to stay in this file.
struct UI_MainUI_Wnd::Subscriptions {
    Callback<> refreshTime;
    Callback<> attributeRefresh;
    Callback<> gameReset;
    Callback<> bearingRefresh;
    Callback<> bloodDown;
};

UI_MainUI_Wnd::UI_MainUI_Wnd() : ViewBase(UIFlag::VIEW_GAMING) {}

// Covers a screen destroyed without OnDispose; after OnDispose the subscriptions are null and the
// call does nothing.
UI_MainUI_Wnd::~UI_MainUI_Wnd() {
    Unsubscribe();
}

// UI_PlaceholderMain_View uses the same flag, so the cast gives null for that view as well as when
// no view is found. The pointer returned does not own the screen.
UI_MainUI_Wnd* UI_MainUI_Wnd::Current() {
    auto view = UIMgr::FindView(UIFlag::VIEW_GAMING);
    return dynamic_cast<UI_MainUI_Wnd*>(view.get());
}

void UI_MainUI_Wnd::OnCreate() {
    if (!m_RootComponent) return;
    if (ui::Object* role = m_RootComponent->GetChild("RoleNode"); role && role->Self())
        m_RoleCtrl = UIBase::Create<UI_MainUI_RoleCtrl>(role->Self());
    m_OperateCtrl = UIBase::Create<UI_MainUI_OperateCtrl>(m_RootComponent);
    m_WarningTip = m_RootComponent->GetChild("WarningTip");
    if (auto* tip = dynamic_cast<ui::Component*>(m_WarningTip)) {
        m_Diaoxue = tip->GetTransition("diaoxue");
        m_Binsi = tip->GetTransition("binsi");
        // The warning layer must not take the touches meant for what it covers.
        tip->SetTouchable(false);
    }
    if (m_WarningTip) m_WarningTip->SetVisible(false);
    // Comes after the controllers and transitions are set up, so the first message finds them in
    // place.
    Subscribe();
    // The script driver waits on the screen's queue and gives cards the way the screen places them.
    ScriptHooks::OperationQueueBusy = [this] { return m_OperateCtrl && m_OperateCtrl->IsBusy(); };
    ScriptHooks::GiveCards = [this](const std::vector<TempData>& list) {
        if (m_OperateCtrl) m_OperateCtrl->OnAddNewCards(list);
    };
}

void UI_MainUI_Wnd::Subscribe() {
    using Def = MessengerEventDef;
    m_Subscriptions = std::make_unique<Subscriptions>();
    m_Subscriptions->refreshTime = Callback<>(this, 1, [this] {
        if (m_RoleCtrl) {
            m_RoleCtrl->RefreshTime();
            // The tick works the light out after the attributes moved: follow it here too.
            m_RoleCtrl->RefreshLightType();
        }
        // Outside the role panel's check, since the sky belongs to the screen's root and changes
        // even without that panel.
        RefreshSky();
    });
    m_Subscriptions->attributeRefresh = Callback<>(this, 2, [this] {
        if (m_RoleCtrl) m_RoleCtrl->RefreshArrbute();
        CheckNearDeath();
        RefreshSky();
    });
    m_Subscriptions->gameReset = Callback<>(this, 3, [this] {
        if (m_RoleCtrl) m_RoleCtrl->OnInitAttribute();
    });
    m_Subscriptions->bearingRefresh = Callback<>(this, 4, [this] {
        if (m_RoleCtrl) m_RoleCtrl->RefreshBearing();
    });
    m_Subscriptions->bloodDown = Callback<>::Bind(this, &UI_MainUI_Wnd::OnBloodDownWarning);
    Messenger<>::AddListener(Def::REFRESH_TIME, m_Subscriptions->refreshTime);
    Messenger<>::AddListener(Def::PLAYER_ATTRIBUTE_REFRESH, m_Subscriptions->attributeRefresh);
    Messenger<>::AddListener(Def::GAME_RESET, m_Subscriptions->gameReset);
    Messenger<>::AddListener(Def::PLAYER_BEARING_REFRESH, m_Subscriptions->bearingRefresh);
    Messenger<>::AddListener(Def::BLOOD_DOWN_WARNING, m_Subscriptions->bloodDown);
}

void UI_MainUI_Wnd::Unsubscribe() {
    if (!m_Subscriptions) return;
    using Def = MessengerEventDef;
    // The bus may have been cleared already (a reset between tests): nothing to take off.
    try {
        Messenger<>::RemoveListener(Def::REFRESH_TIME, m_Subscriptions->refreshTime);
        Messenger<>::RemoveListener(Def::PLAYER_ATTRIBUTE_REFRESH, m_Subscriptions->attributeRefresh);
        Messenger<>::RemoveListener(Def::GAME_RESET, m_Subscriptions->gameReset);
        Messenger<>::RemoveListener(Def::PLAYER_BEARING_REFRESH, m_Subscriptions->bearingRefresh);
        Messenger<>::RemoveListener(Def::BLOOD_DOWN_WARNING, m_Subscriptions->bloodDown);
    } catch (const ListenerException&) {
    }
    // A null pointer marks the screen as unsubscribed, which lets OnDispose and the destructor
    // both call this.
    m_Subscriptions.reset();
}

void UI_MainUI_Wnd::OnShown() {
    if (m_RoleCtrl) m_RoleCtrl->OnShown();
    if (m_OperateCtrl) m_OperateCtrl->OnShown();
    // OnHide stopped the pulse, so it has to start again here if blood is still low.
    CheckNearDeath();
    RefreshSky();
}

void UI_MainUI_Wnd::RefreshSky() {
    if (!m_RootComponent) return;
    if (ui::Controller* sky = m_RootComponent->GetController("sky"))
        sky->SetSelectedIndex(static_cast<int>(GameLogic::CurLightType()));
}

void UI_MainUI_Wnd::OnHide() {
    if (m_RoleCtrl) m_RoleCtrl->OnHide();
    if (m_OperateCtrl) m_OperateCtrl->OnHide();
    for (ui::Transition* t : {m_Diaoxue, m_Binsi})
        if (t && t->Playing()) t->Stop(true, false);
    if (m_WarningTip) m_WarningTip->SetVisible(false);
}

void UI_MainUI_Wnd::OnUpdate() {
    if (m_OperateCtrl) m_OperateCtrl->OnUpdate();
    if (m_RoleCtrl) m_RoleCtrl->OnUpdate();
}

void UI_MainUI_Wnd::OnDispose() {
    // Messages are cut off before the controllers they reach are released.
    Unsubscribe();
    // Both hooks capture this screen and must not outlive it.
    ScriptHooks::OperationQueueBusy = nullptr;
    ScriptHooks::GiveCards = nullptr;
    m_OperateCtrl.reset();
    m_RoleCtrl.reset();
}

// Safe to call on every attribute refresh, because it acts only when the state changes. At 20
// blood an idle pulse starts, at 15 the running one is left alone, and at 21 it stops and the
// layer is hidden.
void UI_MainUI_Wnd::CheckNearDeath() {
    AttributeDataPtr blood = PlayerLogic::GetAttributeData(AttributeType::Blood);
    if (!blood || !m_Binsi) return;
    if (blood->CurValue() <= kNearDeathBlood) {
        if (!m_Binsi->Playing()) {
            if (m_WarningTip) m_WarningTip->SetVisible(true);
            m_Binsi->Play({}, -1);
        }
    } else if (m_Binsi->Playing()) {
        m_Binsi->Stop(true, false);
        if (m_WarningTip) m_WarningTip->SetVisible(false);
    }
}

void UI_MainUI_Wnd::OnBloodDownWarning() {
    if (!m_WarningTip) return;
    m_WarningTip->SetVisible(true);
    if (!m_Diaoxue) return;
    // A second wound during the flash starts it again from the beginning.
    if (m_Diaoxue->Playing()) m_Diaoxue->Stop(true, false);
    m_Diaoxue->Play([this] {
        // The flash fades; the near-death pulse, when it runs, keeps the layer.
        if (m_WarningTip && !(m_Binsi && m_Binsi->Playing())) m_WarningTip->SetVisible(false);
    });
}
