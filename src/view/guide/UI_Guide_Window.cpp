/*
 * Shows the guide steps of one scene at a time, under a strip of scene tabs. OnShown builds the
 * tabs, chooses the scene and calls ShowScene, which fills m_Steps before the list draws its rows
 * through RenderStep. The wrappers of rows and cards are kept in maps keyed by their list object,
 * so an object that comes back from the pool finds its wrapper again. PlayAnimations comes last in
 * a showing, because it works on the rows already made.
 */
#include "view/guide/UI_Guide_Window.h"

#include <algorithm>

#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/guide/GuideDataMgr.h"
#include "data/guide/GuideInfo.h"
#include "data/scene/SceneDataMgr.h"
#include "data/tips/SystemTips.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/SceneLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/List.h"
#include "ui/Transition.h"
#include "ui/Widgets.h"
#include "view/card/UI_Card_BaseItem.h"

namespace {
// Pages of a guide card's "cardType".
constexpr int kScenePage = 0;
constexpr int kItemPage = 1;
}  // namespace

// ---------------------------------------------------------------------------------------------
// A card of a step

void UI_Guide_CardItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    auto* card = m_RootComponent->GetChild<ui::Component>("card");
    // Without a "card" child the other fields stay null, and RefreshItem then does no more than
    // show or hide the root.
    if (!card) return;
    m_CardType = card->GetController("cardType");
    m_SceneIcon = card->GetChild("Sceneicon");
    m_SceneName = card->GetChild("SceneName");
    m_Face = UIBase::Create<UI_Card_BaseItem>(card->Self());
}

void UI_Guide_CardItem::RefreshItem(int32_t cardId) {
    const CardInfo* info = StaticData::CardMgr().GetCardInfo(cardId);
    // Set both ways because a card is reused for other ids: an unknown id hides it, and a known
    // one has to bring it back.
    if (m_ObjRoot) m_ObjRoot->SetVisible(info != nullptr);
    if (!info) return;
    // Scene cards fill the icon and name of their own page; every other kind is drawn by the
    // shared card face on the item page.
    if (info->CurIconType() == IconType::Scene) {
        if (m_CardType) m_CardType->SetSelectedIndex(kScenePage);
        if (m_SceneIcon) m_SceneIcon->SetIcon(UI_Card_BaseItem::IconUrl(info->Icon));
        if (m_SceneName) UI_Card_BaseItem::FitName(m_SceneName, info->Name);
        return;
    }
    if (m_CardType) m_CardType->SetSelectedIndex(kItemPage);
    if (m_Face) m_Face->RefreshItem(info);
}

// ---------------------------------------------------------------------------------------------
// A step

void UI_Guide_Item::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Title = m_RootComponent->GetChild("title");
    m_Tips = m_RootComponent->GetChild("tips");
    m_FinishSign = m_RootComponent->GetChild("finishSign");
    m_Arrow = m_RootComponent->GetChild("arrow");
    m_StartList = m_RootComponent->GetChild<ui::List>("list");
    // The list's right edge as the package laid it out, taken before any resize, since RefreshItem
    // changes both the position and the width.
    if (m_StartList) m_StartListRight = m_StartList->X() + m_StartList->Width();
    if (ui::Object* target = m_RootComponent->GetChild("targetCard"))
        m_Target = UIBase::Create<UI_Guide_CardItem>(target->Self());
    m_Show = m_RootComponent->GetTransition("show");
    m_Finish = m_RootComponent->GetTransition("wancheng");
    // A new entry comes in the way every entry does, and ends at rest.
    PlayShow();
    PlayFinish();
}

void UI_Guide_Item::RefreshItem(const GuideInfo* info) {
    m_Info = info;
    if (!info) return;
    if (m_Title) m_Title->SetText(info->Title);
    if (m_Tips) m_Tips->SetText(info->Description);
    if (m_Target) m_Target->RefreshItem(info->TargetId);
    const auto& done = GuideLogic::CurFinishGuideList();
    // Set on every refresh, as a reused row may have shown a step with the other state.
    if (m_FinishSign) m_FinishSign->SetVisible(std::find(done.begin(), done.end(), info->Id) != done.end());
    if (!m_StartList) return;
    m_StartList->RemoveChildrenToPool();
    for (int32_t cardId : info->OrigialList) {
        ui::Object* item = m_StartList->AddItemFromPool();
        if (!item) break;
        // An object not seen before gets a null entry here, which the next line fills; a reused
        // one keeps its wrapper.
        auto& card = m_StartCards[item];
        if (!card) card = UIBase::Create<UI_Guide_CardItem>(item->Self());
        card->RefreshItem(cardId);
    }
    // The start cards sit just before the arrow to the card asked for, however many there are.
    m_StartList->ResizeToFit();
    // Needs the width ResizeToFit has just set. With the right edge at 400, cards 150 wide start
    // at 250 and cards 300 wide start at 100.
    m_StartList->SetX(m_StartListRight - m_StartList->Width());
    if (m_Arrow) m_Arrow->SetVisible(!info->OrigialList.empty());
}

void UI_Guide_Item::StopTransitions() {
    if (m_Show && m_Show->Playing()) m_Show->Stop(true, false);
    if (m_Finish && m_Finish->Playing()) m_Finish->Stop(true, false);
}

void UI_Guide_Item::PlayShow() {
    if (m_Show) m_Show->Play();
}

void UI_Guide_Item::PlayFinish() {
    if (m_Finish) m_Finish->Play();
}

// ---------------------------------------------------------------------------------------------
// The window

void UI_Guide_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_Title = pane->GetChild("title");
    m_BannerAnchor = pane->GetChild("n15");
    m_List = pane->GetChild<ui::List>("list");
    if (m_List) m_List->itemRenderer = [this](int index, ui::Object* item) { RenderStep(index, item); };
    m_Empty = pane->GetChild("empty");
    m_TabList = pane->GetChild<ui::List>("tapList");
}

void UI_Guide_Window::OnTabClicked(ui::Object* tab) {
    // The tabs were added in the order of m_SceneIds, so a tab's item index is also the index of
    // its scene.
    int index = m_TabList->ChildIndexToItemIndex(m_TabList->GetChildIndex(tab));
    if (index < 0 || index >= static_cast<int>(m_SceneIds.size())) return;
    m_TabList->SetSelectedIndex(index);
    ShowScene(m_SceneIds[index]);
    // Another scene starts at its first step instead of keeping the scroll offset of the last one.
    if (m_List) m_List->GetScrollPane()->ScrollTop();
}

void UI_Guide_Window::OnShown() {
    WindowEx::OnShown();
    const GuideDataMgr& guides = StaticData::GuideMgr();
    m_SceneIds = guides.GetSceneList();
    if (m_TabList) {
        m_TabList->RemoveChildrenToPool();
        for (int32_t sceneId : m_SceneIds) {
            ui::Object* tab = m_TabList->AddItemFromPool();
            if (!tab) break;
            tab->SetText(StaticData::SceneMgr().GetSceneName(sceneId).value_or(std::string()));
            // A tab is a button, whose click does not reach the list: each tab says itself.
            if (!tab->Data().has_value()) {
                // The data marks a tab that already has its handler. Tabs return from the pool at
                // later showings, and without the mark one click would run several handlers.
                tab->SetData(true);
                tab->OnClick([this, tab](ui::EventContext&) { OnTabClicked(tab); });
            }
        }
        // Brings the new tabs' layout up to date before ScrollToView below depends on where they
        // lie.
        m_TabList->EnsureLayout();
    }

    // A step done and not yet read about opens its own place, else the place the player is in.
    int32_t sceneId = SceneLogic::CurSceneId();
    const GuideInfo* pending = nullptr;
    // Zero means no finished step is waiting. An id without guide info leaves pending null, and
    // the player's own scene is opened.
    if (GuideLogic::CurFinishId() != 0) {
        pending = guides.GetGuideInfo(GuideLogic::CurFinishId());
        if (pending) sceneId = pending->SceneId;
    }
    auto tab = std::find(m_SceneIds.begin(), m_SceneIds.end(), sceneId);
    if (m_TabList) {
        // A scene without a tab gives -1, so no tab is selected, yet its page is still shown
        // below.
        const int selected = tab == m_SceneIds.end() ? -1 : int(tab - m_SceneIds.begin());
        m_TabList->SetSelectedIndex(selected);
        // The tab of the page shown is in sight, however far along the strip its place is.
        if (selected >= 0) m_TabList->ScrollToView(selected);
    }
    // Has to run before the scrolling, which looks for the pending step in the m_Steps filled
    // here.
    ShowScene(sceneId);
    if (m_List) {
        // Compares pointers, not ids, so it finds the step only while GetGuideInfo and GetGuideMap
        // hand out the same GuideInfo objects.
        auto step = pending ? std::find(m_Steps.begin(), m_Steps.end(), pending) : m_Steps.end();
        if (step != m_Steps.end())
            m_List->ScrollToView(static_cast<int>(step - m_Steps.begin()), false, true);
        else
            m_List->GetScrollPane()->ScrollTop();
    }
    if (m_BannerAnchor) {
        ui::Vec2 at = RestingStagePosition(m_BannerAnchor);
        SDKMain::LoadAndShowBanner(nullptr, at.x, at.y);
    }
    PlayAnimations();
}

void UI_Guide_Window::ShowScene(int32_t sceneId) {
    m_SceneId = sceneId;
    if (m_Title) m_Title->SetText(StaticData::SceneMgr().GetSceneName(sceneId).value_or(std::string()));
    const auto* steps = StaticData::GuideMgr().GetGuideMap(sceneId);
    // A scene without an entry gives null, which becomes an empty vector, so the list drops the
    // last scene's rows and the empty note can show.
    m_Steps = steps ? *steps : std::vector<const GuideInfo*>{};
    if (m_List) m_List->SetNumItems(static_cast<int>(m_Steps.size()));
    // A place the journal has nothing on says so, rather than leaving a blank page.
    if (m_Empty) {
        m_Empty->SetVisible(m_Steps.empty());
        if (m_Empty->Visible())
            m_Empty->SetText(SystemTips::GetTipsContent(
                "Guide_Empty", {StaticData::SceneMgr().GetSceneName(sceneId).value_or(std::string())}));
    }
}

void UI_Guide_Window::RenderStep(int index, ui::Object* item) {
    auto& step = m_Items[item];
    if (!step) step = UIBase::Create<UI_Guide_Item>(item->Self());
    if (index >= 0 && index < static_cast<int>(m_Steps.size())) step->RefreshItem(m_Steps[index]);
}

void UI_Guide_Window::PlayAnimations() {
    // Runs even when no tips are due: a new row starts both its transitions in OnCreate, and a
    // reused one may still be playing.
    for (auto& [object, step] : m_Items) step->StopTransitions();
    if (!GuideLogic::IsGuideTips()) return;
    // Read before FinishGuideTips is called at the end, so the whole loop works with one id.
    const int32_t pending = GuideLogic::CurFinishId();
    for (auto& [object, step] : m_Items) {
        if (!object->Parent() || !step->CurInfo()) continue;  // back in the list's pool
        // With nothing pending, every row in the list plays its entry; with step 7 pending, only
        // the row of step 7 plays, and it plays its finish.
        if (pending == 0)
            step->PlayShow();
        else if (step->CurInfo()->Id == pending)
            step->PlayFinish();
    }
    // Reached only when tips were due, and after the rows have started their animations.
    GuideLogic::FinishGuideTips();
}

void UI_Guide_Window::OnHide() {
    WindowEx::OnHide();
    m_SceneId = 0;
    // The main screen's cards are refreshed only while CurFroceInfo gives a step, and the mode
    // lets the message go out even if nothing listens.
    if (GuideLogic::CurFroceInfo())
        Messenger<>::Broadcast(MessengerEventDef::MAINUI_REFRESH_CARD, MessengerMode::DONT_REQUIRE_LISTENER);
    SDKMain::HideBanner();
}
