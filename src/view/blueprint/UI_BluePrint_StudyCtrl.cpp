/*
 * Drives the panel that shows one idea: it draws the page matching the idea's progress, and
 * starts, pauses and speeds up its study or makes its product. RefreshItem takes a new idea and
 * RefreshPage redraws it, building the material lines when the making page needs them. The lines
 * limit how many can be made, and that limit steers the count, the button and the chooser. A
 * making runs through a pair of callbacks, one spending materials before each item and one closing
 * the run, which share a running index and a tally of products. The products go out as one
 * broadcast when the run ends.
 */
#include "view/blueprint/UI_BluePrint_StudyCtrl.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "common/GameFunc.h"
#include "common/Log.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/blueprint/BluePrintDataMgr.h"
#include "data/blueprint/BluePrintInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/player/PlayerLogic.h"
#include "thirdtool/SDKMain.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/List.h"
#include "ui/Text.h"
#include "ui/Tween.h"
#include "ui/Widgets.h"
#include "view/UIWindowsView.h"
#include "view/blueprint/UI_BluePrint_MaterialItem.h"
#include "view/blueprint/UI_BluePrint_Window.h"
#include "view/card/UI_Card_Item.h"
#include "view/extra/AdButton.h"

namespace {

// How long the study bar takes to glide to its new value after OnAdSpeed.
constexpr float kProgressTween = 0.2f;

// The progress value is used directly as a page index of "studyCtrl", so the order of the enum and
// the order of the controller's pages must agree.
int Page(BluePrintStudyProgress progress) {
    return static_cast<int>(progress);
}

std::string Tip(const std::string& key, const std::vector<std::string>& params = {}) {
    return SystemTips::GetTipsContent(key, params);
}

}  // namespace

// Looks up each part of the layout once and wires its clicks. Nearly every part may be absent,
// which is why the other methods test these pointers before using them.
void UI_BluePrint_StudyCtrl::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    ui::Component* c = m_RootComponent;
    if (!c) return;
    m_StudyCtrl = c->GetController("studyCtrl");
    m_AdCtrl = c->GetController("AdCtrl");
    if (ui::Object* item = c->GetChild("blueItem")) {
        m_BlueItem = UIBase::Create<UI_Card_Item>(item->Self());
        item->OnClick([this](ui::EventContext&) {
            if (m_CurInfo)
                UIWindowsView::ShowCardDetailWindow(StaticData::CardMgr().GetCardInfo(m_CurInfo->CardId));
        });
    }
    m_Name = c->GetChild("bpName");
    m_Describe = c->GetChild<ui::Component>("describe");
    if (m_Describe) m_DescribeText = m_Describe->GetChild("title");
    // Only a rich text field reports link clicks; with a plain one the description still shows,
    // but OnLinkClick is never reached from it.
    if (auto* rich = dynamic_cast<ui::RichTextField*>(m_DescribeText))
        rich->OnClickLink([this](ui::EventContext& ctx) { OnLinkClick(ctx.data); });
    m_Sign = c->GetChild("sign");
    m_StudyBtn = c->GetChild("studyBtn");
    if (m_StudyBtn) m_StudyBtn->OnClick([this](ui::EventContext&) { OnStudyClick(); });
    m_Progress = c->GetChild<ui::ProgressBar>("studyProgress");
    if (m_Progress)
        if (ui::Object* name = m_Progress->GetChild("name")) name->SetText(Tip("BluePrint_Study_Progress"));
    m_MaterialList = c->GetChild<ui::List>("materialList");
    m_Reduce = c->GetChild("reduce");
    if (m_Reduce) m_Reduce->OnClick([this](ui::EventContext&) { ChangeNum(-1); });
    m_Add = c->GetChild("add");
    if (m_Add) m_Add->OnClick([this](ui::EventContext&) { ChangeNum(1); });
    m_Num = c->GetChild("num");
    m_Pause = c->GetChild("pause");
    // One button both pauses and resumes. In any state but Studying it goes through OnStudy, which
    // asks first if a different idea is being studied.
    if (m_Pause)
        m_Pause->OnClick([this](ui::EventContext&) {
            if (m_CurData && m_CurData->CurProgress() == BluePrintStudyProgress::Studying)
                OnPause();
            else
                OnStudy();
        });
    m_PauseTips = c->GetChild("studyPauseTips");
    m_AssistCtrl = c->GetController("assistCtrl");
    m_AdBtn = c->GetChild("AdStudyPauseBtn");
    if (m_AdBtn) {
        // The label is read once, before any refresh, and handed to ShowAssistButton each time the
        // page is redrawn.
        m_AdTitle = m_AdBtn->Text();
        m_AdBtn->OnClick([this](ui::EventContext&) { OnAdSpeed(); });
    }
    m_ChangeNode = c->GetChild("ChangeNode");
    if (ui::Object* mask = c->GetChild("mask")) mask->OnClick([this](ui::EventContext&) { CloseChooser(); });
    if (auto* changList = c->GetChild<ui::Component>("changList"))
        m_ChangeList = changList->GetChild<ui::List>("list");
}

// The chooser is closed with the panel, so it is not still open at the next showing.
void UI_BluePrint_StudyCtrl::OnHide() {
    UIBase::OnHide();
    CloseChooser();
}

// ---------------------------------------------------------------------------------------------
// Showing a blueprint

void UI_BluePrint_StudyCtrl::RefreshItem(const BluePrintDataPtr& data) {
    CloseChooser();
    if (m_MaterialList) m_MaterialList->RemoveChildrenToPool();
    m_Materials.clear();
    m_nTempMakeIndex = 0;
    m_CurData = data;
    m_CurInfo = data ? data->CurInfo() : nullptr;
    // No page has this number, so the RefreshPage below sees a page change and builds the material
    // lines even if the previous idea was on the making page too.
    m_ShownPage = -1;
    // No blueprint (a kind without any): the panel stays empty.
    if (m_ObjRoot) m_ObjRoot->SetVisible(m_CurInfo != nullptr);
    if (!m_CurInfo) return;
    if (m_BlueItem) {
        m_BlueItem->ClearItem();
        m_BlueItem->RefreshItem(m_CurInfo->CardId);
        m_BlueItem->RefreshNum(m_CurInfo->ProductNum);
    }
    if (m_Name) m_Name->SetText(m_CurInfo->Name);
    RefreshPage();
}

// Redraws from the idea's current progress and may be called again at any time. The material
// lines, and with them the chosen count, are kept while the page stays the same and has lines.
void UI_BluePrint_StudyCtrl::RefreshPage() {
    if (!m_CurData || !m_CurInfo) return;
    const BluePrintStudyProgress progress = m_CurData->CurProgress();
    const int page = Page(progress);
    // A progress value beyond the controller's pages leaves the page that was selected before.
    if (m_StudyCtrl && page < m_StudyCtrl->PageCount()) m_StudyCtrl->SetSelectedIndex(page);
    // Page 1 once CurAdNum has reached zero, page 0 while some are left. OnAdSpeed sets this again
    // itself, as it does not redraw the page.
    if (m_AdCtrl) m_AdCtrl->SetSelectedIndex(m_CurData->CurAdNum() == 0 ? 1 : 0);
    // Halving the rest is an assist, shown only while they are offered.
    if (m_AssistCtrl) m_AssistCtrl->SetSelectedIndex(AssistsOffered() ? 1 : 0);
    ShowAssistButton(m_AdBtn, m_AdTitle);
    const bool pageChanged = page != m_ShownPage;
    m_ShownPage = page;
    switch (progress) {
        case BluePrintStudyProgress::Lock: {
            // The idea is unlocked by a card, and the text names it. An id that finds no card
            // gives an empty name.
            const CardInfo* key = StaticData::CardMgr().GetCardInfo(m_CurInfo->UnlockInfo.Value);
            SetDescribe(Tip("BluePrint_Lock", {key ? key->Name : std::string()}));
            break;
        }
        case BluePrintStudyProgress::CanStudy:
            SetDescribe(m_CurInfo->StudyDescribe);
            if (m_StudyBtn) {
                // The making page uses this same button, and RefreshNum may have dimmed it there.
                m_StudyBtn->SetAlpha(1);
                m_StudyBtn->SetText(Tip("BluePrint_Study_Btn"));
                if (auto* time = m_StudyBtn->FindByPath("describe"))
                    time->SetText(GameFunc::GetSpendTimeDetailTips(m_CurInfo->NStudyTime()));
            }
            break;
        case BluePrintStudyProgress::Studying:
        case BluePrintStudyProgress::PauseStudy:
            SetDescribe(m_CurInfo->StudyDescribe);
            // The bar's maximum is set in here, before the value, so the value is read on this
            // idea's scale.
            RefreshProgress();
            if (m_Progress) m_Progress->SetValue(static_cast<float>(m_CurData->CurStudyTime()));
            if (m_Pause)
                m_Pause->SetText(Tip(progress == BluePrintStudyProgress::Studying ? "BluePrint_Pause_Btn"
                                                                                  : "BluePrint_Resume_Btn"));
            break;
        case BluePrintStudyProgress::CanMake:
            SetDescribe(m_CurInfo->Describe);
            if (m_StudyBtn) {
                m_StudyBtn->SetText(Tip("BluePrint_Make_Btn"));
                if (auto* time = m_StudyBtn->FindByPath("describe"))
                    time->SetText(GameFunc::GetSpendTimeBluePrintMakeTips(m_CurInfo->NMakeTime()));
            }
            // Building resets the count to its start, so a redraw of the same page must not do it
            // while lines exist.
            if (pageChanged || m_Materials.empty()) BuildMaterials();
            break;
        case BluePrintStudyProgress::Making:
        default:
            SetDescribe(m_CurInfo->Describe);
            break;
    }
}

void UI_BluePrint_StudyCtrl::SetDescribe(const std::string& text) {
    if (m_DescribeText) m_DescribeText->SetText(text);
    // The mark says there is more than the box shows.
    auto* field = dynamic_cast<ui::TextField*>(m_DescribeText);
    // Measured after the new text is set. The half unit of slack absorbs rounding: with a box 120
    // high, a text of 120.4 shows no mark and one of 120.6 does. A description that is not a text
    // field hides the mark.
    if (m_Sign) m_Sign->SetVisible(field && m_Describe && field->TextHeight() > m_Describe->Height() + 0.5f);
}

void UI_BluePrint_StudyCtrl::RefreshProgress() {
    // At least 1, so an idea that needs no study time does not give the bar an empty range.
    if (m_Progress) m_Progress->SetMax(static_cast<float>(std::max(1, m_CurData->NeedStudyTime())));
    if (m_PauseTips) m_PauseTips->SetText(PauseText());
}

// The time still to go, worded for a paused or a running study, with the hint about speeding up
// added only while CurAdNum is above zero.
std::string UI_BluePrint_StudyCtrl::PauseText() const {
    if (!m_CurData) return {};
    std::string text;
    if (m_CurData->CurProgress() == BluePrintStudyProgress::PauseStudy)
        text = Tip("BluePrint_Study_StopTips") + GameFunc::GetSpendTimeDetailTips(m_CurData->SubStudyTime());
    else
        text = GameFunc::GetSpendTimeBluePrintStudyTips(m_CurData->SubStudyTime());
    if (m_CurData->CurAdNum() > 0) text += Tip("BluePrint_AdSpeed_Tips");
    return text;
}

// ---------------------------------------------------------------------------------------------
// Materials and how many

void UI_BluePrint_StudyCtrl::BuildMaterials() {
    // The chooser's rows hold a line and an index into its alternatives, both about to change, so
    // it must not stay open over the rebuild.
    CloseChooser();
    if (m_MaterialList) m_MaterialList->RemoveChildrenToPool();
    m_Materials.clear();
    if (m_MaterialList)
        for (const MaterialInfo& info : m_CurInfo->MaterialList) {
            ui::Object* object = m_MaterialList->AddItemFromPool();
            if (!object) break;
            // Views are kept by their pooled object. When the list hands the same object out again
            // its view is reused, so its handlers are not attached a second time.
            auto& line = m_MaterialViews[object];
            if (!line) {
                line = UIBase::Create<UI_BluePrint_MaterialItem>(object->Self());
                line->SetChangeEvent([this](UI_BluePrint_MaterialItem* item) { OpenChooser(item); });
            }
            line->RefreshMaterial(&info);
            m_Materials.push_back(line);
        }
    // The order matters: the limit comes from the lines just gathered, the count starts from the
    // limit, and RefreshNum writes both out.
    RefreshMakeMax();
    m_nMakeNum = m_nMakeMax > 0 ? 1 : 0;
    RefreshNum();
}

void UI_BluePrint_StudyCtrl::RefreshMakeMax() {
    // An idea that does ask for materials but has no lines, because the layout lacks the list or
    // gave no row, gets 0 and so cannot be made for free.
    if (m_Materials.empty()) {
        // An idea that asks for nothing is made one at a time, so a count cannot run away.
        m_nMakeMax = m_CurInfo && m_CurInfo->MaterialList.empty() ? 1 : 0;
        return;
    }
    m_nMakeMax = std::numeric_limits<int32_t>::max();
    // The scarcest material decides: lines that allow 5, 3 and 8 give 3.
    for (const auto& line : m_Materials) m_nMakeMax = std::min(m_nMakeMax, line->Allows());
    // The products of one making arrive as one request, and the minutes of all its items reach
    // the clock together: a larger count would cut products away after their materials were
    // spent, or wrap the time around.
    if (m_nMakeMax <= 0 || !m_CurInfo) return;
    // If kMaxNum were 99, a product of 10 would allow 9 makings, and a product of 150 would still
    // allow one. For the time, 60 minutes an item caps the count at 2147483647 / 60 = 35791394.
    const int32_t product = m_CurInfo->ProductNum;
    m_nMakeMax =
        std::min(m_nMakeMax, product > 0 ? std::max(1, TempData::kMaxNum / product) : TempData::kMaxNum);
    if (m_CurInfo->NMakeTime() > 0)
        m_nMakeMax = std::min(m_nMakeMax, std::numeric_limits<int32_t>::max() / m_CurInfo->NMakeTime());
}

// Only the sign of delta counts; each call moves by one. The count stays between 0 and the limit,
// and 0 is a legal resting value at which OnMake does nothing.
void UI_BluePrint_StudyCtrl::ChangeNum(int32_t delta) {
    if (delta < 0 && m_nMakeNum > 0) --m_nMakeNum;
    if (delta > 0 && m_nMakeNum < m_nMakeMax) ++m_nMakeNum;
    RefreshNum();
}

void UI_BluePrint_StudyCtrl::RefreshNum() {
    if (!m_CurInfo) return;
    // Needs and time are shown for at least one item, so a count of 0 still tells what one costs:
    // with 2 needed per item, a count of 3 shows 6 and a count of 0 shows 2.
    for (const auto& line : m_Materials)
        if (line->CurInfo()) line->SetNeeded(std::max(1, m_nMakeNum) * line->CurInfo()->NNum());
    if (m_StudyBtn)
        if (auto* time = m_StudyBtn->FindByPath("describe"))
            time->SetText(
                GameFunc::GetSpendTimeBluePrintMakeTips(m_CurInfo->NMakeTime() * std::max(1, m_nMakeNum)));
    if (m_Num) m_Num->SetText(std::to_string(m_nMakeNum));
    if (m_Reduce) m_Reduce->SetAlpha(m_nMakeNum <= 0 ? m_nUnMakeAlpha : 1.0f);
    if (m_Add) m_Add->SetAlpha(m_nMakeNum >= m_nMakeMax ? m_nUnMakeAlpha : 1.0f);
    // Nothing to make with: the button says so before it is pressed.
    if (m_StudyBtn) m_StudyBtn->SetAlpha(m_nMakeMax > 0 ? 1.0f : m_nUnMakeAlpha);
}

// Fills the chooser with every card that serves this line, each shown against the need of the
// whole current count.
void UI_BluePrint_StudyCtrl::OpenChooser(UI_BluePrint_MaterialItem* line) {
    if (!m_ChangeNode || !m_ChangeList || !line || !line->CurInfo()) return;
    m_ChangeList->RemoveChildrenToPool();
    const int32_t needed = line->CurInfo()->NNum() * std::max(1, m_nMakeNum);
    for (size_t i = 0; i < line->Alternatives().size(); ++i) {
        ui::Object* object = m_ChangeList->AddItemFromPool();
        if (!object) break;
        auto& view = m_ChangeViews[object];
        if (!view) view = UIBase::Create<UI_BluePrint_ChangeMaterialCard>(object->Self());
        view->RefreshMaterial(line->Alternatives()[i], needed, [this, line, i] {
            // Only a card of which there are none is refused. One with too few for the whole count
            // may be chosen, and the count then comes down to fit.
            if (line->Alternatives()[i].CurNum() <= 0) {
                UIWindowsView::ShowFadeTips(Tip("BluePrint_Material_Less"));
                return;
            }
            line->SetCurrent(i);
            // The count follows what the line now allows.
            RefreshMakeMax();
            // With 2 needed per item and a count of 3, choosing a card of which there are 4 lowers
            // the limit to 2 and the count with it. A count of 0 rises to 1 when making is
            // possible.
            m_nMakeNum = std::clamp(m_nMakeNum, m_nMakeMax > 0 ? 1 : 0, m_nMakeMax);
            RefreshNum();
            CloseChooser();
        });
    }
    m_ChangeList->EnsureLayout();
    m_ChangeNode->SetVisible(true);
}

void UI_BluePrint_StudyCtrl::CloseChooser() {
    if (m_ChangeNode) m_ChangeNode->SetVisible(false);
}

bool UI_BluePrint_StudyCtrl::ChooserOpen() const {
    return m_ChangeNode && m_ChangeNode->Visible();
}

// ---------------------------------------------------------------------------------------------
// Study

void UI_BluePrint_StudyCtrl::OnStudyClick() {
    if (!m_CurData) return;
    if (m_CurData->CurProgress() == BluePrintStudyProgress::CanMake)
        OnMake();
    else if (m_CurData->CurProgress() == BluePrintStudyProgress::CanStudy)
        OnStudy();
}

void UI_BluePrint_StudyCtrl::OnStudy() {
    // A copy of its own keeps the question below about this idea: if the panel has moved to
    // another one by the time the player confirms, this one is still started and only the redraw
    // is skipped.
    BluePrintDataPtr data = m_CurData;
    if (!data) return;
    const BluePrintDataPtr& studying = BluePrintLogic::CurStudyingBluePrint();
    if (!studying || studying == data) {
        BluePrintLogic::StartBluePrint(data);
        RefreshPage();
        return;
    }
    // One idea at a time: the other waits where it was left.
    std::string content = Tip("BluePrint_Stop_Tips", {data->CurInfo()->Name, studying->CurInfo()->Name});
    UIWindowsView::ShowBluePrintStopWindow(content, [this, data] {
        BluePrintLogic::StartBluePrint(data);
        if (m_CurData == data) RefreshPage();
    });
}

void UI_BluePrint_StudyCtrl::OnPause() {
    BluePrintLogic::StopBluePrint();
    RefreshPage();
}

// The study is advanced only after the ad has given its reward and the message that follows is
// closed. The idea is held by the callbacks, so it gets its gain even if the panel shows another
// by then.
void UI_BluePrint_StudyCtrl::OnAdSpeed() {
    BluePrintDataPtr data = m_CurData;
    if (!data || !AssistsOffered()) return;
    SDKMain::ShowRewardAd([this, data] {
        UIWindowsView::ShowCommonWindow(
            Tip("BluePrint_AdSpeed_CommonTips", {data->CurInfo()->Name}), [this, data] {
                data->AdSpeedStudy();
                if (m_CurData != data) return;
                // Just the parts that changed are updated; RefreshPage would set the bar at once
                // instead of letting it glide.
                if (m_AdCtrl) m_AdCtrl->SetSelectedIndex(data->CurAdNum() == 0 ? 1 : 0);
                if (m_PauseTips) m_PauseTips->SetText(PauseText());
                if (m_Progress)
                    m_Progress->TweenValue(static_cast<float>(data->CurStudyTime()), kProgressTween);
            });
    });
}

// ---------------------------------------------------------------------------------------------
// Making

void UI_BluePrint_StudyCtrl::OnMake() {
    if (m_nMakeMax <= 0) {
        Log::Dev("材料不足");
        return;
    }
    if (m_nMakeNum <= 0 || !m_CurInfo) return;
    // All three are reset here because a making ended by a death leaves the idea and the index as
    // they were.
    m_MakingData = m_CurData;
    m_nTempMakeIndex = 0;
    m_MakeSucData.reset();
    const int32_t count = m_nMakeNum;
    const int32_t minutes = m_CurInfo->NMakeTime();
    if (minutes <= 0) {
        // A making that takes no time: the items are made at once, without a clock to wait for.
        for (int32_t i = 0; i < count; ++i)
            if (!MakeStartEvent()) break;
        // Called once for the whole batch. Either every item was made or MakeStartEvent lowered
        // the wanted count to what was made, so the run is seen as finished in both cases.
        MakeFinishEvent();
        return;
    }
    UIWindowsView::ShowSpendTimeWindow(
        minutes, count, [this] { return MakeStartEvent(); }, [this] { MakeFinishEvent(); }, false);
}

// Pays for one item and adds it to the tally; false ends the run. Materials are spent at the start
// of an item, not when its time is over.
bool UI_BluePrint_StudyCtrl::MakeStartEvent() {
    const BluePrintInfo* info = m_MakingData ? m_MakingData->CurInfo() : nullptr;
    if (!info) return false;
    // A player who died in the last item's time makes nothing more.
    if (PlayerLogic::IsDeath()) return false;
    // What was gathered may have gone meanwhile (spoiled, burnt, eaten): the making stops there.
    for (const auto& line : m_Materials) {
        MaterialData* material = line->CurMaterial();
        if (!line->CurInfo() || !material || material->CheckMaterial() < line->CurInfo()->NNum()) {
            // The wanted count becomes the number already made, which lets the closing
            // MakeFinishEvent see the run as complete and deliver those items.
            m_nMakeNum = m_nTempMakeIndex;
            return false;
        }
    }
    // The loop above has shown that each line has its info and a material, so neither is tested
    // again.
    for (const auto& line : m_Materials) line->CurMaterial()->SpendMaterial(line->CurInfo()->NNum());
    ++m_nTempMakeIndex;
    // One stack gathers the whole run: three items of an idea that yields 2 make a single stack of
    // 6. RefreshMakeMax has limited the count with this in mind.
    if (!m_MakeSucData)
        m_MakeSucData.emplace(info->CardId, info->ProductNum);
    else
        m_MakeSucData->SetNum(m_MakeSucData->Num() + info->ProductNum);
    return true;
}

// Runs after each timed item and once more when the run is cut short, so it must first find out
// whether the run is over.
void UI_BluePrint_StudyCtrl::MakeFinishEvent() {
    if (PlayerLogic::IsDeath()) {
        // The making ends with the death; what it made before is there for a revived player.
        if (m_Window) m_Window->Hide();
        DeliverMade();
        return;
    }
    Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, MessengerMode::DONT_REQUIRE_LISTENER);
    // With 3 wanted and materials for 2, the calls after the first two items see 1 < 3 and 2 < 3
    // and return. The third start fails and lowers the wanted count to 2, so the extra call finds
    // 2 < 2 false and goes on to deliver.
    if (m_nTempMakeIndex < m_nMakeNum || m_nMakeNum == 0) {
        // Nothing could be made at all: the lines show what is left.
        if (m_nMakeNum == 0 && m_CurData && m_CurData == m_MakingData) BuildMaterials();
        return;
    }
    m_nTempMakeIndex = 0;
    // Without an idea in hand, a further MakeStartEvent returns false.
    m_MakingData.reset();
    // The window is told to hide before the products are announced, so listeners do not answer
    // while it is still the open page.
    if (m_Window) m_Window->Hide();
    DeliverMade();
}

// Hands over the tally, if there is one. It is cleared before the broadcast, so a listener that
// leads back here cannot deliver the same products twice.
void UI_BluePrint_StudyCtrl::DeliverMade() {
    if (!m_MakeSucData) return;
    TempList product{*m_MakeSucData};
    m_MakeSucData.reset();
    Messenger<TempList>::Broadcast(MessengerEventDef::SCENE_ADD_NEWCARD, product,
                                   MessengerMode::DONT_REQUIRE_LISTENER);
}

// ---------------------------------------------------------------------------------------------
// Links: "card=ID" shows a card, "blueprint=ID" opens that idea

void UI_BluePrint_StudyCtrl::OnLinkClick(const std::string& link) {
    const size_t eq = link.find('=');
    // Exactly one '=' is accepted: a link without any, or one such as "card=12=3", is ignored.
    if (eq == std::string::npos || link.find('=', eq + 1) != std::string::npos) return;
    const std::string kind = link.substr(0, eq);
    const std::string value = link.substr(eq + 1);
    int32_t id = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), id);
    // The whole value must be a number that fits. "card=12a" stops at the 'a' and is dropped, as
    // are an empty value and one too large for 32 bits.
    if (error != std::errc() || end != value.data() + value.size()) return;
    if (kind == "card") {
        const CardInfo* card = StaticData::CardMgr().GetCardInfo(id);
        if (!card) {
            Log::Error("BluePrint link names no card " + std::to_string(id));
            return;
        }
        UIWindowsView::ShowCardDetailWindow(card);
    } else if (kind == "blueprint") {
        const BluePrintInfo* blueprint = StaticData::BluePrintMgr().GetBluePrintInfo(id);
        if (!blueprint) {
            Log::Error("BluePrint link names no blueprint " + std::to_string(id));
            return;
        }
        // The window is asked to change the idea, rather than this panel refreshing itself.
        if (m_Window) m_Window->ShowBluePrintRow(blueprint);
    }
}
