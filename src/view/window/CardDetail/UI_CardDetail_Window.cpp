/*
 * Shows one card in detail, with its face, description, search progress and a line for each action
 * open to it, and reports the player's choice to whoever opened the window. The Open methods store
 * the card and callback and then show the window; OnShown builds everything from those fields. A
 * tapped line leads to OnClickAction, which takes the callbacks out before running them, while
 * OnHide reports to those still waiting. A showing counter lets a callback open the window again
 * without the old showing closing the new one.
 */
#include "view/window/CardDetail/UI_CardDetail_Window.h"

#include "common/GameFunc.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardInfo.h"
#include "data/search/SearchInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/MaterialCardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/SearchData.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/List.h"
#include "ui/Text.h"
#include "view/UIWindowsView.h"
#include "view/card/UI_Card_BaseItem.h"
#include "view/window/BodyEffects.h"
#include "view/window/LinkData.h"

namespace {

bool IsSearchable(const CardInfo* info) {
    return info && (info->Type == CardType::Scene || info->Type == CardType::RoadSign ||
                    info->Type == CardType::CanSearch);
}

// What a deleted card held goes back to the place, so throwing away a basket or a fire pit does
// not throw away what was in it.
void ReleaseHeldCards(const CardBasePtr& card) {
    // A function id of 0 is taken as holding nothing, so such a card is deleted without any search
    // for contents.
    const CardInfo* info = card ? card->CurCardInfo() : nullptr;
    if (!info || card->CurFuncId() == 0) return;
    const int64_t key = card->CurFuncId();
    if (info->Type == CardType::Cantainer) {
        // The store is looked for in the scene first and then in StoreLogic. The bearing is
        // checked only after the contents have been moved to the scene.
        StoreDataPtr store = SceneLogic::RemoveStore(key);
        if (!store) store = StoreLogic::RemoveStore(key);
        if (!store) return;
        for (const CardDataPtr& stack : store->CardList()) SceneLogic::AddCard(stack->CurCardList());
        StoreLogic::CheckBearing();
    } else if (info->Type == CardType::CookingRange) {
        if (CookingRangePtr range = SceneLogic::GetCooking(key)) {
            // The list is copied because RemoveAllCard empties the range at the end. The range
            // itself leaves the scene before its cards are added there.
            const CardBaseList cards = range->CardList();
            SceneLogic::RemoveCardFromCurScene(key, TagType::Scene);
            SceneLogic::AddCard(cards);
            range->RemoveAllCard();
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One action line

void UI_Detail_OperateItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Describe = m_RootComponent->GetChild("describe");
    m_Effects = m_RootComponent->GetChild("effects");
    m_Light = m_RootComponent->GetController("light");
    m_EffectsCtrl = m_RootComponent->GetController("effects");
}

// Fills the line from a preview, without carrying the action out. A null action blanks the text
// and effects, which is how OnHide clears a line.
void UI_Detail_OperateItem::RefreshItem(const ActionInfo* action, const CardBasePtr& card) {
    m_Action = action;
    m_Text.clear();
    Root()->SetText(action ? action->StrName : "");
    // What the line says is the rules' own preview of the action: its travel time under the
    // load, the chance of a fight, the sip a drink gives.
    const ActOutcome preview = action ? ActRules::PreviewAction(*action, card) : ActOutcome();
    if (action) {
        // Minutes of -1 mean there is no time to show. The overweight text replaces the time and
        // also wins over a chance. Otherwise a chance of 0 or more gives the percentage followed
        // by the time: chance 40 with minutes -1 shows 40 and a time of 0.
        if (preview.minutes != -1) m_Text = GameFunc::GetSpendTimeDetailTips(preview.minutes);
        if (preview.refused && preview.tipKey == "Bearing_OverWeight")
            m_Text = SystemTips::GetTipsContent("Detail_Bearing_OverWeight");
        else if (preview.chance >= 0)
            m_Text = SystemTips::GetTipsContent("Operate_Hunt_SucPercent",
                                                {std::to_string(static_cast<int32_t>(preview.chance))}) +
                     GameFunc::GetSpendTimeDetailTips(preview.minutes != -1 ? preview.minutes : 0);
    }
    // An action the light does not allow now still takes a tap (and says why it cannot be
    // done), but the line says so before: a first night teaches itself.
    const bool dark = action && preview.refused && preview.tipKey == "Light_Dark_Tips";
    if (m_Light) m_Light->SetSelectedIndex(dark ? 1 : 0);
    // A drink from a vessel quenches what its water gives, which no table row lists: the
    // preview counts that sip with the row's own gains.
    const std::string effects = action ? BodyEffectsText(preview.gains, preview.costs) : std::string();
    if (m_Effects) m_Effects->SetText(effects);
    if (m_EffectsCtrl) m_EffectsCtrl->SetSelectedIndex(effects.empty() ? 0 : 1);
    // Darkness replaces only the shown text; m_Text keeps the line built from the preview.
    if (m_Describe) m_Describe->SetText(dark ? SystemTips::GetTipsContent("Detail_Needs_Light") : m_Text);
}

void UI_Detail_OperateItem::OnHide() {
    UIBase::OnHide();
    m_ClickEvent = nullptr;
    m_NextClickEvent = nullptr;
    RefreshItem(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The window

void UI_CardDetail_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_CardCom = pane->GetChild<ui::Component>("card");
    if (m_CardCom) {
        m_CardType = m_CardCom->GetController("cardType");
        m_SceneIcon = m_CardCom->GetChild("Sceneicon");
        m_SceneName = m_CardCom->GetChild("SceneName");
        // The card item wraps the same component whose scene icon and name are looked up above, so
        // both ways of drawing a face share one object.
        m_CardItem = UIBase::Create<UI_Card_BaseItem>(m_CardCom->Self());
    }
    m_TextName = pane->GetChild("title");
    m_DescribeCom = pane->GetChild<ui::Component>("describe");
    if (m_DescribeCom) m_Describe = m_DescribeCom->GetChild<ui::RichTextField>("describe");
    if (m_Describe) m_Describe->OnClickLink([this](ui::EventContext& ctx) { OnClickLink(ctx.data); });
    m_objSign = pane->GetChild("sign");
    m_OperateList = pane->GetChild<ui::List>("operateList");
    m_SearchProgress = pane->GetChild<ui::ProgressBar>("sceneExploreProgress");
    m_DelBtn = pane->GetChild<ui::Button>("delBtn");
    if (m_DelBtn) m_DelBtn->OnClick([this](ui::EventContext&) { OnDelete(); });
}

void UI_CardDetail_Window::OpenAction(const CardBasePtr& card,
                                      std::function<void(const ActionInfo*)> clickEvent, TagType tag,
                                      int64_t funcId) {
    // The former showing must be hidden before the fields are set: OnHide takes both callbacks and
    // resets m_nFuncId, so values stored earlier would be lost.
    if (IsShowing()) HideImmediately();
    m_CurCardData = card;
    m_CurCardInfo = card ? card->CurCardInfo() : nullptr;
    m_ClickEvent = std::move(clickEvent);
    m_CurTag = tag;
    m_nFuncId = funcId;
    m_Arrival = false;
    Show();
}

// Shows a card that has just turned up. The arrival flag set here is what lets OpenSound pick the
// monster cue and Befalls apply; the same card opened through OpenAction gets neither.
void UI_CardDetail_Window::OpenNext(const CardBasePtr& card, std::function<void()> nextEvent, TagType tag) {
    if (IsShowing()) HideImmediately();
    m_CurCardData = card;
    m_CurCardInfo = card ? card->CurCardInfo() : nullptr;
    m_NextClickEvent = std::move(nextEvent);
    m_CurTag = tag;
    m_nFuncId = 0;
    m_Arrival = true;
    Show();
}

// Shows a card's static data with no card behind it. OnShown then leaves the action list empty and
// hides the delete button and the progress bar.
void UI_CardDetail_Window::OpenInfo(const CardInfo* info) {
    if (IsShowing()) HideImmediately();
    m_CurCardData.reset();
    m_CurCardInfo = info;
    m_CurTag = TagType::None;
    m_nFuncId = 0;
    m_Arrival = false;
    Show();
}

SoundCue UI_CardDetail_Window::OpenSound() const {
    if (m_Arrival && m_CurCardInfo && m_CurCardInfo->Type == CardType::Monster) return SoundCue::Monster;
    return WindowEx::OpenSound();
}

void UI_CardDetail_Window::OnShown() {
    WindowEx::OnShown();
    // Gives this showing its own number, which OnClickAction compares to learn whether a callback
    // has opened the window again.
    ++m_Showing;
    RefreshFace();
    std::string describe;
    m_ActList.clear();
    if (m_CurCardData) {
        // A monster is answered with one of its actions, not thrown away.
        const bool monster = m_CurCardInfo && m_CurCardInfo->Type == CardType::Monster;
        if (m_DelBtn)
            m_DelBtn->SetVisible(!(m_CurCardInfo && m_CurCardInfo->NoDel) && !monster && !Befalls());
        RefreshProgress();
        describe = m_CurCardData->GetDescribe();
        // The list is copied since the filter below erases from it, and the shared table must stay
        // whole for later showings.
        if (const ActDataMgr::ActList* acts = StaticData::ActMgr().GetActList(m_CurCardData->ItemId()))
            m_ActList = *acts;
        // "Pour them all out" is for a stack of more than one; a lone can is poured out.
        if (StackCount() <= 1)
            std::erase_if(m_ActList, [](const ActionInfo* a) {
                return EnumFromInt<ActType>(a->ActItemInfo.ID) == ActType::UnloadAll;
            });
    } else {
        if (m_DelBtn) m_DelBtn->SetVisible(false);
        if (m_SearchProgress) m_SearchProgress->SetVisible(false);
        describe = m_CurCardInfo ? m_CurCardInfo->Describe : std::string();
    }
    // The text has to be set before the sign is decided, because the sign depends on its measured
    // height: a text 300 high in an area 200 high shows the sign, one of 200 does not.
    if (m_Describe) m_Describe->SetText(describe);
    if (m_objSign)
        m_objSign->SetVisible(m_Describe && m_DescribeCom &&
                              m_Describe->TextHeight() > m_DescribeCom->Height());
    if (m_TextName) m_TextName->SetText(m_CurCardInfo ? m_CurCardInfo->Name : "");
    // What befalls the player is already under way: its one action is the only button.
    if (CloseButton()) CloseButton()->SetVisible(!Befalls());
    RefreshOperateList();
}

// Counts the stack only if it holds this very card. A stack of three found under the same item id
// gives 3 when the card is among them and 1 when it is not; no card at all gives 0.
int32_t UI_CardDetail_Window::StackCount() const {
    if (!m_CurCardData) return 0;
    const CardDataPtr stack = SceneLogic::GetCard(m_CurCardData->ItemId(), m_CurTag, m_nFuncId);
    return stack && stack->Contains(m_CurCardData) ? stack->CurNum() : 1;
}

// True only for a forced card that arrived through OpenNext. It hides the close and delete buttons
// and turns a close request into the card's first action.
bool UI_CardDetail_Window::Befalls() const {
    return m_Arrival && m_CurCardData && m_CurCardInfo && m_CurCardInfo->Type == CardType::ForceWindow;
}

void UI_CardDetail_Window::RefreshFace() {
    const bool scene = m_CurCardInfo && m_CurCardInfo->IconType == IconType::Scene;
    // Page 0 is the scene face, filled directly here; page 1 is the ordinary face, filled by
    // m_CardItem.
    if (m_CardType) m_CardType->SetSelectedIndex(scene ? 0 : 1);
    if (scene) {
        if (m_SceneIcon) m_SceneIcon->SetIcon(UI_Card_BaseItem::IconUrl(m_CurCardInfo->Icon));
        if (m_SceneName) m_SceneName->SetText(m_CurCardInfo->Name);
        return;
    }
    if (!m_CardItem) return;
    m_CardItem->ClearItem();
    if (m_CurCardData)
        m_CardItem->RefreshItem(m_CurCardData);
    else
        m_CardItem->RefreshItem(m_CurCardInfo);
}

void UI_CardDetail_Window::RefreshProgress() {
    if (!m_SearchProgress) return;
    // Hidden first, so each early return below leaves no bar from an earlier card.
    m_SearchProgress->SetVisible(false);
    if (!m_CurCardData || !IsSearchable(m_CurCardInfo)) return;
    const int64_t key = m_CurCardData->CurFuncId();
    if (SearchDataPtr record = SceneLogic::GetExploreData(key)) {
        const SearchInfo* search = record->CurSearchInfo();
        // A search record settles the matter: if it has no step per search, no bar is shown and
        // the scene lookup is not tried.
        if (!search || search->EachProgress == 0) return;
        m_SearchProgress->SetMax(100);
        m_SearchProgress->SetValue(static_cast<float>(record->CurExplore()));
        m_SearchProgress->SetVisible(true);
        return;
    }
    // Scene ids are 32 bits wide. Without this range check a key of 4294967301 would typically be
    // cut down to 5 and show the progress of scene 5.
    if (key > INT32_MAX || key < INT32_MIN) return;
    if (SceneDataPtr scene = SceneLogic::GetScene(static_cast<int32_t>(key))) {
        m_SearchProgress->SetMax(100);
        m_SearchProgress->SetValue(static_cast<float>(scene->CurExplore()));
        m_SearchProgress->SetVisible(true);
    }
}

void UI_CardDetail_Window::RefreshOperateList() {
    // The lines are cleared while they still own their objects, before those go back to the pool.
    for (auto& item : m_Items) item->OnHide();
    m_Items.clear();
    if (!m_OperateList) return;
    m_OperateList->RemoveChildrenToPool();
    for (const ActionInfo* action : m_ActList) {
        ui::Object* object = m_OperateList->AddItemFromPool();
        if (!object) break;
        auto item = UIBase::Create<UI_Detail_OperateItem>(object->Self());
        item->RefreshItem(action, m_CurCardData);
        item->OnShown();
        // Pooled lines are used again: the click reaches whichever action the line shows now.
        if (!object->Data().has_value()) {
            // The data value marks an object that already has its handler. Without it, each reuse
            // would add another handler and one tap would act several times.
            object->SetData(true);
            object->OnClick([this, object](ui::EventContext&) {
                // The handler looks up the line at the time of the tap, because the line items are
                // made anew on each refresh while the pooled objects live on.
                for (const auto& shown : m_Items)
                    if (shown->Root() == object) {
                        OnClickAction(shown->CurAction());
                        // Leaving at once matters: the action may have cleared or rebuilt m_Items,
                        // which would make the loop's iterators invalid.
                        return;
                    }
            });
        }
        m_Items.push_back(std::move(item));
    }
}

// Both callbacks are taken out before either runs, so the hide at the end finds none left and
// OnHide does not also report a null choice.
void UI_CardDetail_Window::OnClickAction(const ActionInfo* action) {
    if (!action) return;
    auto clickEvent = std::move(m_ClickEvent);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_ClickEvent = nullptr;
    auto nextEvent = std::move(m_NextClickEvent);
    m_NextClickEvent = nullptr;
    // What the choice sets going may open this window again (the next card that turned up);
    // that showing stays.
    const uint64_t showing = m_Showing;
    if (clickEvent) clickEvent(action);
    // If showing 4 was tapped and the click callback opened showing 5, the numbers differ: the
    // next event is dropped and the new window is not hidden.
    if (nextEvent && showing == m_Showing) nextEvent();
    if (showing == m_Showing) UIWindowsView::HideCardDetailWindow();
}

void UI_CardDetail_Window::OnCloseClicked() {
    // Escape over a squall goes on as its one button does.
    if (Befalls() && !m_ActList.empty()) {
        // Without any action this branch is skipped and the window simply hides, so it cannot get
        // stuck.
        OnClickAction(m_ActList.front());
        return;
    }
    // A monster must be answered with one of its actions; one without any can be put away.
    if (m_CurCardData && m_CurCardInfo && m_CurCardInfo->Type == CardType::Monster && !m_ActList.empty()) {
        UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Monster_Close_Tips"));
        return;
    }
    Hide();
}

void UI_CardDetail_Window::OnDelete() {
    // Repeats the conditions under which OnShown hides the button, so the rule holds however this
    // method is reached.
    if (!m_CurCardData || !m_CurCardInfo || m_CurCardInfo->NoDel ||
        m_CurCardInfo->Type == CardType::Monster || Befalls())
        return;
    const TagType tag = m_CurTag;
    // Removes one card by id from the row or holder it was opened from. The contents released are
    // those of the cards actually returned, and a failed removal releases nothing.
    std::optional<CardBaseList> removed = SceneLogic::RemoveCard(m_CurCardInfo->Id, 1, tag, m_nFuncId);
    if (removed)
        for (const CardBasePtr& card : *removed) ReleaseHeldCards(card);
    // Sent after the contents are back in the place, so listeners redraw from the final state.
    Messenger<TagType>::Broadcast(MessengerEventDef::SCENE_REFRESH_CARD, tag,
                                  MessengerMode::DONT_REQUIRE_LISTENER);
    Hide();
}

void UI_CardDetail_Window::OnClickLink(const std::string& data) {
    OpenLink(data, [this] { Hide(); });
}

void UI_CardDetail_Window::OnHide() {
    WindowEx::OnHide();
    if (m_SearchProgress) m_SearchProgress->SetVisible(false);
    // Lines drop their own callbacks and text before their objects return to the pool.
    for (auto& item : m_Items) item->OnHide();
    m_Items.clear();
    m_ActList.clear();
    if (m_OperateList) m_OperateList->RemoveChildrenToPool();
    m_nFuncId = 0;
    // Whoever opened it hears that it closed: with no choice for the action form.
    auto clickEvent = std::move(m_ClickEvent);
    m_ClickEvent = nullptr;
    auto nextEvent = std::move(m_NextClickEvent);
    m_NextClickEvent = nullptr;
    // The callbacks run last, from local copies, because one of them may open the window again: by
    // then the old state is cleared, and nothing after them can overwrite the new one.
    if (clickEvent) clickEvent(nullptr);
    if (nextEvent) nextEvent();
}
