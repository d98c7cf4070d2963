/*
 * Lists blueprints by kind and hands the chosen one to the study panel. Opening, tabs and links
 * all lead into ShowType, which marks the tab, refills m_InfoList through ListType and lets
 * SelectIndex mark the row and refresh the panel. Row clicks go straight to SelectIndex, so they
 * neither refill nor re-sort the list. A position in m_InfoList is also the row number in the list
 * widget, so the two have to change together. A second, small window asks a question and runs a
 * stored callback on consent.
 */
#include "view/blueprint/UI_BluePrint_Window.h"

#include <algorithm>

#include "data/StaticData.h"
#include "data/blueprint/BluePrintInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/List.h"
#include "view/blueprint/UI_BluePrint_StudyCtrl.h"
#include "view/card/UI_Card_BaseItem.h"

namespace {
// Tab i stands for kind kFirstType + i, so OnInit and ShowType both need the kinds between these
// bounds to have consecutive values.
constexpr int kFirstType = static_cast<int>(BluePrintType::Survive);
constexpr int kLastType = static_cast<int>(BluePrintType::Material);
}  // namespace

// ---------------------------------------------------------------------------------------------
// An idea in the list

void UI_BluePrint_Item::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Lock = m_RootComponent->GetChild("lock");
    m_Icon = m_RootComponent->GetChild("icon");
}

// Padlock and opacity are set for both states because a row's view is reused for other blueprints.
// A product that is not found gets the unknown-card picture through IconUrl.
void UI_BluePrint_Item::RefreshItem(const BluePrintDataPtr& data) {
    const BluePrintInfo* info = data ? data->CurInfo() : nullptr;
    if (!info) return;
    m_ObjRoot->SetText(info->Name);
    if (m_Lock) m_Lock->SetVisible(data->CurProgress() == BluePrintStudyProgress::Lock);
    const CardInfo* product = StaticData::CardMgr().GetCardInfo(info->CardId);
    if (m_Icon) {
        m_Icon->SetIcon(UI_Card_BaseItem::IconUrl(product ? product->Icon : std::string()));
        m_Icon->SetAlpha(data->CurProgress() == BluePrintStudyProgress::Lock ? 0.45f : 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// The window

void UI_BluePrint_Window::Open(const BluePrintInfo* info) {
    if (IsShowing()) HideImmediately();
    // Stored before Show because OnShown reads it.
    m_Target = info;
    Show();
}

void UI_BluePrint_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_BannerAnchor = pane->GetChild("ad");
    m_TypeList = pane->GetChild<ui::List>("TypeList");
    if (m_TypeList) {
        m_TypeList->RemoveChildrenToPool();
        for (int type = kFirstType; type <= kLastType; ++type) {
            ui::Object* tab = m_TypeList->AddItemFromPool();
            if (!tab) break;
            tab->SetText(SystemTips::GetTipsContent("BluePrint_Type_" + std::to_string(type)));
            tab->OnClick([this, type](ui::EventContext&) { ShowType(static_cast<BluePrintType>(type), 0); });
        }
        m_TypeList->EnsureLayout();
    }
    m_BluePrintList = pane->GetChild<ui::List>("bluePrintList");
    if (m_BluePrintList)
        m_BluePrintList->itemRenderer = [this](int index, ui::Object* item) { RenderItem(index, item); };
    if (ui::Object* study = pane->GetChild("studyNode"))
        m_Study = UIBase::Create<UI_BluePrint_StudyCtrl>(study->Self(), this);
}

void UI_BluePrint_Window::OnShown() {
    WindowEx::OnShown();
    if (m_Study) m_Study->OnShown();
    // The target counts for one showing: cleared here, it lets a later Show without one fall back
    // to the last kind.
    const BluePrintInfo* target = m_Target;
    m_Target = nullptr;
    if (target)
        ShowType(target->CurType(), target->CurId());
    else
        ShowType(m_CurBluePrintType, 0);
    if (m_BannerAnchor) {
        ui::Vec2 at = RestingStagePosition(m_BannerAnchor);
        SDKMain::LoadAndShowBanner(nullptr, at.x, at.y);
    }
}

void UI_BluePrint_Window::OnHide() {
    WindowEx::OnHide();
    if (m_Study) m_Study->OnHide();
    SDKMain::HideBanner();
}

void UI_BluePrint_Window::OnCloseClicked() {
    if (m_Study && m_Study->ChooserOpen()) {
        m_Study->CloseChooser();
        return;
    }
    WindowEx::OnCloseClicked();
}

void UI_BluePrint_Window::ShowBluePrintRow(const BluePrintInfo* info) {
    if (info) ShowType(info->CurType(), info->CurId());
}

// A kind outside the tab range leaves the page as it was. Otherwise the row whose id equals
// selectId is chosen, or row 0 when none does; with ids 4, 9, 12 and selectId 9, index becomes 1.
// An empty list gives -1, which reaches the panel as a null blueprint.
void UI_BluePrint_Window::ShowType(BluePrintType type, int32_t selectId) {
    const int typeIndex = static_cast<int>(type) - kFirstType;
    if (typeIndex < 0 || static_cast<int>(type) > kLastType) return;
    m_CurBluePrintType = type;
    if (m_TypeList) m_TypeList->SetSelectedIndex(typeIndex);
    ListType(type);
    int index = 0;
    for (size_t i = 0; i < m_InfoList.size(); ++i)
        if (m_InfoList[i]->NID() == selectId) index = static_cast<int>(i);
    SelectIndex(m_InfoList.empty() ? -1 : index);
}

void UI_BluePrint_Window::ListType(BluePrintType type) {
    // Being stable, the sort below keeps the order delivered here among blueprints whose IsLock is
    // equal.
    m_InfoList = BluePrintLogic::GetBluePrintListByType(type);
    // The ideas already known come first.
    std::stable_sort(
        m_InfoList.begin(), m_InfoList.end(),
        [](const BluePrintDataPtr& a, const BluePrintDataPtr& b) { return a->IsLock() > b->IsLock(); });
    if (!m_BluePrintList) return;
    m_BluePrintList->GetScrollPane()->ScrollTop();
    m_BluePrintList->SetNumItems(static_cast<int>(m_InfoList.size()));
}

void UI_BluePrint_Window::SelectIndex(int index) {
    if (m_BluePrintList) {
        m_BluePrintList->SetSelectedIndex(index);
        if (index >= 0) m_BluePrintList->ScrollToView(index);
    }
    if (m_Study) m_Study->RefreshItem(index >= 0 ? m_InfoList[index] : nullptr);
}

// The list may hand the same item object to different rows over time. The view and click handler
// are therefore made once per object, while m_ItemIndex is overwritten on each call, so a click
// finds the row the object shows now, not the one it was first made for.
void UI_BluePrint_Window::RenderItem(int index, ui::Object* item) {
    auto& view = m_Items[item];
    if (!view) {
        view = UIBase::Create<UI_BluePrint_Item>(item->Self());
        // An item is a button, whose click does not reach the list: each item says itself.
        item->OnClick([this, item](ui::EventContext&) {
            auto it = m_ItemIndex.find(item);
            if (it != m_ItemIndex.end() && it->second < static_cast<int>(m_InfoList.size()))
                SelectIndex(it->second);
        });
    }
    m_ItemIndex[item] = index;
    if (index >= 0 && index < static_cast<int>(m_InfoList.size())) view->RefreshItem(m_InfoList[index]);
}

// ---------------------------------------------------------------------------------------------
// The question before another study starts

void UI_BluePrintStop_Window::Open(std::string content, std::function<void()> sucEvent) {
    m_Content = std::move(content);
    m_SucEvent = std::move(sucEvent);
    Show();
}

void UI_BluePrintStop_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    if (ui::Object* ok = pane->GetChild("OkBtn"))
        ok->OnClick([this](ui::EventContext&) {
            // The callback leaves the member before it runs, so it may open this window again with
            // a new callback without having that one wiped afterwards. The explicit nullptr is
            // needed because a moved-from std::function has no guaranteed state.
            auto sucEvent = std::move(m_SucEvent);
            m_SucEvent = nullptr;
            Hide();
            if (sucEvent) sucEvent();
        });
    if (ui::Object* cancel = pane->GetChild("cancelBtn"))
        cancel->OnClick([this](ui::EventContext&) {
            m_SucEvent = nullptr;
            Hide();
        });
}

void UI_BluePrintStop_Window::OnShown() {
    WindowEx::OnShown();
    if (ui::Object* content = ContentPane() ? ContentPane()->GetChild("content") : nullptr)
        content->SetText(m_Content);
}
