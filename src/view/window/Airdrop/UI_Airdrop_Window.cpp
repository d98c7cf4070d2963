/*
 * Offers two freshly drawn parcels and hands the chosen one to the opener's callback. Opening
 * stores the data, showing takes the callback out of it and draws the offers, and both parcel
 * buttons and the waiver end in one choice routine. A parcel is passed as a pointer to the
 * window's own list, so the callback has to run before hiding clears that list.
 */
#include "view/window/Airdrop/UI_Airdrop_Window.h"

#include "data/tips/SystemTips.h"
#include "logic/airdrop/AirdropLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/Widgets.h"
#include "view/extra/AdButton.h"

void UI_Airdrop_CardItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_BaseItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Title = m_RootComponent->GetChild("n1");
    m_Content = m_RootComponent->GetChild("n2");
}

void UI_Airdrop_CardItem::RefreshOffer(const TempList& offer, const std::string& titleKey,
                                       const std::string& contentKey) {
    ClearItem();
    if (m_Title) m_Title->SetText(SystemTips::GetTipsContent(titleKey));
    if (m_Content) m_Content->SetText(SystemTips::GetTipsContent(contentKey));
    // Only the first card gives the parcel its face, however many the offer holds; with no card
    // the icon is hidden.
    const CardInfo* first = offer.empty() ? nullptr : offer.front().CurCardInfo();
    if (m_Icon) m_Icon->SetVisible(first != nullptr);
    if (m_Name) m_Name->SetText("");
    if (first) RefreshItem(first);
}

void UI_Airdrop_Window::Open(AirdropData data) {
    m_Data = std::move(data);
    Show();
}

void UI_Airdrop_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    // The button captures the address of the member list, not its cards, so it hands over whatever
    // the list holds when the choice is made.
    const auto side = [&](const char* name, TempList* offer) -> std::shared_ptr<UI_Airdrop_CardItem> {
        auto* box = pane->GetChild<ui::Component>(name);
        if (!box) return nullptr;
        if (ui::Object* choose = box->GetChild("chooseBtn")) {
            MarkAdButton(choose);
            choose->OnClick([this, offer](ui::EventContext&) {
                // The choice is made only in the reward callback, not at the tap.
                SDKMain::ShowRewardAd([this, offer] { Choose(offer); });
            });
        }
        ui::Object* card = box->GetChild("adCardCom");
        return card ? UIBase::Create<UI_Airdrop_CardItem>(card->Self()) : nullptr;
    };
    m_LeftItem = side("Left", &m_Left);
    m_RightItem = side("Right", &m_Right);
    if (ui::Object* waiver = pane->GetChild("waiverBtn"))
        waiver->OnClick([this](ui::EventContext&) { Choose(nullptr); });
}

void UI_Airdrop_Window::Choose(const TempList* offer) {
    // A reward that arrives after the window went (a late advertisement) gives nothing twice.
    if (!IsShowing()) return;
    // Taken out before it runs, so a second choice during the call finds no callback.
    auto callback = std::move(m_Callback);
    m_Callback = nullptr;
    if (callback) callback(offer);
    Hide();
}

void UI_Airdrop_Window::OnShown() {
    WindowEx::OnShown();
    m_Callback = std::move(m_Data.m_Callback);
    m_Data.m_Callback = nullptr;
    // The drawn lists are kept, so the parcel handed over is the one shown on the face.
    m_Left = AirdropLogic::GenerateLeft();
    m_Right = AirdropLogic::GenerateRight();
    if (m_LeftItem) m_LeftItem->RefreshOffer(m_Left, "Ad_Airdrop_Left_Title", "Ad_Airdrop_Left_Content");
    if (m_RightItem) m_RightItem->RefreshOffer(m_Right, "Ad_Airdrop_Right_Title", "Ad_Airdrop_Right_Content");
}

void UI_Airdrop_Window::OnHide() {
    WindowEx::OnHide();
    m_Left.clear();
    m_Right.clear();
    m_Data = AirdropData{};
}
