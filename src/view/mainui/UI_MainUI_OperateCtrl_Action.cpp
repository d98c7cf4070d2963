// The action rules of the main screen: what each kind of action does to the world, the gates
// that refuse one, the new-cards pipeline, fights and the collapse, and the queue of steps that
// shows it all to the player.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "common/GameRandom.h"
#include "common/GameValue.h"
#include "common/Log.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardInfo.h"
#include "data/common/CommonDataMgr.h"
#include "data/rest/RestDataMgr.h"
#include "data/scene/SceneDataMgr.h"
#include "data/search/SearchDataMgr.h"
#include "data/search/SearchInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/MaterialCardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/SearchData.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreLogic.h"
#include "sound/GameSound.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSoundHooks.h"
#include "view/mainui/UI_MainUI_CardItem.h"
#include "view/mainui/UI_MainUI_GroundCtrl.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"
#include "view/window/store/UI_StoreCantainer_Ctrl.h"

namespace {

std::string Tip(const std::string& key) {
    return SystemTips::GetTipsContent(key);
}

std::string Tip(const std::string& key, const std::string& param) {
    return SystemTips::GetTipsContent(key, {param});
}

ActType KindOf(const ActionInfo& info) {
    return static_cast<ActType>(info.ActItemInfo.ID);
}

void BroadcastAttributeRefresh() {
    Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, MessengerMode::DONT_REQUIRE_LISTENER);
}

// The bearing's slow-down of travel: the common value as a whole factor (1.5 walks as 1).
int32_t TravelFactor(CommonType type) {
    return static_cast<int32_t>(StaticData::CommonMgr().GetCommonValue(type));
}

}  // namespace

bool UI_MainUI_OperateCtrl::AllowedInLight(const std::vector<DailySignType>& brightness) {
    return std::find(brightness.begin(), brightness.end(), GameLogic::CurLightType()) != brightness.end();
}

float UI_MainUI_OperateCtrl::FightChance(float attack, float monsterAttack) {
    return (attack / 100.0f + 1.0f) / (monsterAttack / 100.0f + 1.0f) * 100.0f;
}

int32_t UI_MainUI_OperateCtrl::TravelTime(int32_t minutes) {
    if (minutes == -1) return minutes;
    switch (PlayerLogic::CurBearingType()) {
        case BearingType::Yellow:
            return minutes * TravelFactor(CommonType::YearSpeed);
        case BearingType::Red:
            return minutes * TravelFactor(CommonType::RedSpeed);
        default:
            return minutes;
    }
}

void UI_MainUI_OperateCtrl::AppendTimeStep(int32_t minutes) {
    m_OperateCardQueue.push_back([this, minutes] {
        UIWindowsView::ShowSpendTimeWindow(
            minutes, 1, [this] { CheckNextOperate(); }, false);
    });
}

void UI_MainUI_OperateCtrl::AppendRefreshSteps() {
    m_OperateCardQueue.push_back([this] {
        OnRefreshAllCards();
        CheckNextOperate();
    });
    m_OperateCardQueue.push_back([this] {
        BroadcastAttributeRefresh();
        CheckNextOperate();
    });
}

void UI_MainUI_OperateCtrl::AppendRestStep(const RestInfo& rest, bool needRefresh) {
    const std::vector<ItemInfo> gains = rest.AttributeList;
    const int32_t units = rest.Duration / GameValue::EACH_TIME;
    m_OperateCardQueue.push_back([this, gains, units, needRefresh] {
        // The run calls back once per slice, and once more if death cuts it short: the queue goes
        // on after the last slice, or at that extra call, but only once (a rest shorter than a
        // slice still runs one).
        auto left = std::make_shared<int32_t>(units);
        auto done = std::make_shared<bool>(false);
        UIWindowsView::ShowSpendTimeWindow(
            GameValue::EACH_TIME, units,
            [this, gains, left, done] {
                if (*done) return;
                PlayerLogic::AddAttribute(gains);
                if (--*left > 0 && !PlayerLogic::IsDeath()) return;
                *done = true;
                CheckNextOperate();
            },
            needRefresh);
    });
}

void UI_MainUI_OperateCtrl::OnClickEvent(const ActionInfo* info) {
    if (!info) {
        // The card detail closed without a choice.
        m_CurSelectCard.reset();
        m_CurSelectCardItem = nullptr;
        return;
    }
    // Acting on something else puts away the card in hand: the time the action takes may burn,
    // spoil or break it, and its targets would still offer what it can no longer do.
    if (m_IsHand) OnHideInteractiveEvent();
    if (!AllowedInLight(info->Brightness)) {
        UIWindowsView::ShowFadeTips(Tip("Light_Dark_Tips"));
        ReleaseAction();
        return;
    }
    m_CurActionInfo = info;
    int32_t spendTime = info->GetValueByAttribute(AttributeType::SpendTime);
    if (spendTime != -1 && KindOf(*info) == ActType::Goto) {
        if (PlayerLogic::CurBearingType() == BearingType::OverWeight) {
            // Let go at once: a tip shown before this one ends would call off its ending, and the
            // card would stay held with no way to open another.
            UIWindowsView::ShowFadeTips(Tip("Bearing_OverWeight"));
            ReleaseAction();
            return;
        }
        spendTime = TravelTime(spendTime);
    }
    if (PlayerLogic::CheckBeatEvent(info->NegativeList, spendTime)) {
        BeatEvent();
        return;
    }
    if (spendTime != -1) AppendTimeStep(spendTime);
    const TagType selectTag = m_CurSelectCardItem ? m_CurSelectCardItem->CurTagType() : TagType::None;
    if (OperateActEvent(info, m_CurSelectCard, selectTag, m_nCurFuncId)) {
        GameSound::Play(GameSoundHooks::CueOfAction(KindOf(*info)));
        // A sip from a vessel in the hand lightens the load now, not at the next tick.
        StoreLogic::CheckBearing();
        if (!info->PostiveList.empty()) PlayerLogic::AddAttribute(info->PostiveList);
        PlayerLogic::ReduceAttribute(info->NegativeList);
        AppendRefreshSteps();
        CheckNextOperate();
    } else {
        // Refused: nothing of it is shown and nothing of it is spent.
        m_OperateCardQueue.clear();
    }
    ReleaseAction();
}

bool UI_MainUI_OperateCtrl::CheckActionContent(const ActionInfo& info, const CardBasePtr& selectCard) const {
    const int32_t param = info.ActItemInfo.Param;
    auto refuse = [&info](const std::string& what) {
        Log::Error("OperateActEvent " + what + ", card " + std::to_string(info.CardId) + ", kind " +
                   std::to_string(info.ActItemInfo.ID) + ", param " + std::to_string(info.ActItemInfo.Param));
        return false;
    };
    switch (KindOf(info)) {
        case ActType::Goto:
            if (!StaticData::SceneMgr().GetSceneInfo(param)) return refuse("names no scene");
            break;
        case ActType::Search:
            if (!SceneLogic::GetScene(param) && !StaticData::SearchMgr().GetSearchInfo(param))
                return refuse("names no scene or search");
            break;
        case ActType::SearchFind:
        case ActType::SearchFindAdd:
            if (!StaticData::SearchMgr().GetSearchInfo(param)) return refuse("names no search");
            break;
        case ActType::Rest:
            if (!StaticData::RestMgr().GetRestInfo(param)) return refuse("names no rest");
            break;
        case ActType::Quench:
            if (selectCard && selectCard->CurCardInfo() &&
                selectCard->CurCardInfo()->Type == CardType::Burner &&
                !StaticData::CardMgr().GetCardInfo(param))
                return refuse("names no card");
            break;
        case ActType::Fight:
            if (!StaticData::CardMgr().GetCardInfo(info.CardId)) return refuse("names no card");
            break;
        default:
            break;
    }
    switch (KindOf(info)) {
        case ActType::LootSelf:
        case ActType::Drink:
        case ActType::Unload:
        case ActType::UnloadAll:
        case ActType::LootPick:
        case ActType::Eat:
        case ActType::LootWater:
        case ActType::SearchFindAdd:
        case ActType::InHand:
        case ActType::Fight:
            if (!selectCard) return refuse("has no card to act on");
            break;
        default:
            break;
    }
    return true;
}

bool UI_MainUI_OperateCtrl::OperateActEvent(const ActionInfo* info, const CardBasePtr& selectCard,
                                            TagType selectTag, int64_t nFuncId) {
    if (!info || !CheckActionContent(*info, selectCard)) return false;
    const int32_t param = info->ActItemInfo.Param;
    const int32_t value = info->ActItemInfo.Value;
    switch (KindOf(*info)) {
        case ActType::Goto:
            SceneLogic::SwitchScene(param);
            return true;
        case ActType::Search:
            return SearchActEvent(param, selectCard);
        case ActType::LootSelf:
            AddNewCardsEvent(selectCard->GetProductList());
            return true;
        case ActType::ConsumeSelf:
            if (selectCard) {
                ConsumeSelfActionCard(selectCard, selectTag, nFuncId);
            } else if (m_CookingRangeCtrl && m_CookingRangeCtrl->CurCookingData()) {
                const CookingRangePtr range = m_CookingRangeCtrl->CurCookingData();
                if (const CardBasePtr& shown = range->CurCard())
                    AddNewCardsEvent(shown->GetSelfConsumeList());
                RemoveCookingRange(range);
            }
            return true;
        case ActType::Drink: {
            AttributeDataPtr water = PlayerLogic::GetAttributeData(AttributeType::Water);
            if (water && !(water->CurValue() < static_cast<float>(water->MaxValue()))) {
                UIWindowsView::ShowFadeTips(Tip("Operate_Drink_Tips"));
                return false;
            }
            // A dry puddle or pit gives nothing to drink: the sip is refused, not paid for. (A dry
            // vessel that goes when dry, P = 1, is still taken away.)
            const float held = selectCard->GetAttributeValue(ComAttributeType::DefaultWater);
            if (!(held > 0.0f) && held != -1.0f && param != 1) {
                UIWindowsView::ShowFadeTips(Tip("Operate_Drink_Empty_Tips"));
                return false;
            }
            if (TempOpt emptied = selectCard->DrinkEvent()) {
                AddNewCardsEvent(TempList{*emptied});
                SceneLogic::RemoveCard(selectCard, selectTag, nFuncId);
            } else if (selectCard->GetAttributeValue(ComAttributeType::DefaultWater) == 0.0f && param == 1) {
                SceneLogic::RemoveCard(selectCard, selectTag, nFuncId);
            }
            return true;
        }
        case ActType::Work:
            return true;
        case ActType::Unload: {
            if (TempOpt emptied = selectCard->UnloadWater()) AddNewCardsEvent(TempList{*emptied});
            SceneLogic::RemoveCard(selectCard, selectTag, nFuncId);
            return true;
        }
        case ActType::UnloadAll: {
            const CardDataPtr stack = m_CurSelectCardItem ? m_CurSelectCardItem->CurCardData() : nullptr;
            if (!stack) {
                // No stack in view (an arriving card): the one card alone.
                if (TempOpt emptied = selectCard->UnloadWater()) SceneLogic::AddNewCardList({*emptied});
                SceneLogic::RemoveCard(selectCard, selectTag, nFuncId);
                return true;
            }
            // The stack lays its emptied cards into the scene itself.
            stack->AllUnloadWater();
            SceneLogic::RemoveCard(stack->ItemId(), stack->CurNum(), selectTag, nFuncId);
            return true;
        }
        case ActType::LootPick:
            if (selectCard->ObtainSpecifyProduct()) {
                UIWindowsView::ShowFadeTips(Tip("Operate_LootPick_Tips"));
                return false;
            }
            AddNewCardsEvent(selectCard->GetSpecifyProductList());
            return true;
        case ActType::Eat: {
            AttributeDataPtr food = PlayerLogic::GetAttributeData(AttributeType::Food);
            if (food && !(food->CurValue() < static_cast<float>(food->MaxValue()))) {
                UIWindowsView::ShowFadeTips(Tip("Operate_Eat_Tips"));
                return false;
            }
            AddNewCardsEvent(selectCard->GetSelfConsumeList());
            SceneLogic::RemoveCard(selectCard, selectTag, nFuncId);
            return true;
        }
        case ActType::Quench:
            if (!selectCard) {
                if (m_CookingRangeCtrl && m_CookingRangeCtrl->CurCookingData())
                    m_CookingRangeCtrl->CurCookingData()->DownFire();
            } else if (selectCard->CurCardInfo() && selectCard->CurCardInfo()->Type == CardType::Burner) {
                SceneLogic::ChangeCardData(selectCard, selectTag, nFuncId, param);
            }
            GameLogic::CheckLight();
            return true;
        case ActType::TakeAll:
            if (m_CookingRangeCtrl && m_CookingRangeCtrl->CurCookingData()) {
                const CookingRangePtr range = m_CookingRangeCtrl->CurCookingData();
                const CardBaseList cards = range->CardList();
                for (const CardBasePtr& card : cards) SceneLogic::AddCard(card);
                range->RemoveAllCard();
            }
            return true;
        case ActType::LootWater: {
            TempList list;
            if (!selectCard->LootWaterEvent(param, list)) {
                UIWindowsView::ShowFadeTips(Tip("Operate_LootWater_Tips"));
                return false;
            }
            for (TempData& product : selectCard->GetProductList()) list.push_back(std::move(product));
            AddNewCardsEvent(list);
            return true;
        }
        case ActType::Rest:
            AppendRestStep(*StaticData::RestMgr().GetRestInfo(param), false);
            return true;
        case ActType::End:
            GameLogic::ShowEndWindow();
            return true;
        case ActType::SearchFind:
            if (GameRandom::Range(0, 100) < value) return CheckSearchEvent(selectCard, nFuncId, param);
            AppendTipStep(Tip("Operate_SearchFind_Tips"));
            return true;
        case ActType::SearchFindAdd: {
            SearchDataPtr record = ExploreRecordOf(selectCard, param);
            if (auto explore = std::dynamic_pointer_cast<ExploreData>(record))
                explore->SetSearchValue(explore->SearchValue() + value);
            if (GameRandom::Range(0, 100) < value) {
                AddNewCardsEvent(record->OnExploreEvent(true), Tip("Operate_SearchFind_Tips"), false);
            } else {
                AppendTipStep(Tip("Operate_SearchFind_Tips"));
            }
            return true;
        }
        case ActType::InHand:
            // What it can be used on may lie in the place's row: an open container or range
            // lying over the row closes, so that the marked cards and their buttons show.
            if (m_CookingRangeCtrl && m_CookingRangeCtrl->IsOpen()) m_CookingRangeCtrl->Close();
            if (m_StoreCantainerCtrl && m_StoreCantainerCtrl->IsOpen()) m_StoreCantainerCtrl->ClosePanel();
            m_HandInterialCard = selectCard;
            m_HandTagType = selectTag;
            OnInteractiveRefresh(selectCard->ItemId());
            return true;
        case ActType::Fight:
            OnFightEvent(info->CardId, param);
            SceneLogic::RemoveCard(selectCard, selectTag, nFuncId);
            return true;
        default:
            return true;
    }
}

bool UI_MainUI_OperateCtrl::SearchActEvent(int32_t param, const CardBasePtr& selectCard) {
    if (SceneDataPtr scene = SceneLogic::GetScene(param)) {
        std::optional<TempList> found = scene->OnExploreEvent(false);
        if (found) SearchEvent(found);
        return true;
    }
    SearchDataPtr record = SceneLogic::GetExploreData(m_nCurCardFuncId);
    if (!record) {
        record = SceneLogic::AddSearch(param);
        if (selectCard) selectCard->SetCurFuncId(record->KeyId());
        m_nCurCardFuncId = record->KeyId();
    }
    const SearchInfo* search = record->CurSearchInfo();
    if (search && !search->IsLimit && record->CurExplore() >= 100) {
        UIWindowsView::ShowFadeTips(Tip("Operate_Search_Finish"));
        return false;
    }
    SearchEvent(record->OnExploreEvent(false));
    return true;
}

SearchDataPtr UI_MainUI_OperateCtrl::ExploreRecordOf(const CardBasePtr& card, int32_t searchId) {
    // A place's own card carries its scene's id, which the place is known by: instead of taking
    // that id away, the place's record is the saved record of that search, found again by its
    // search id (so it holds across a save and a continue, where it comes back as a plain search
    // record). A search row explored through a place's card is that place's alone.
    const int64_t id = card->CurFuncId();
    const SceneDataPtr scene =
        id > 0 && id <= INT32_MAX ? SceneLogic::GetScene(static_cast<int32_t>(id)) : SceneDataPtr();
    if (scene && scene->CurDardData() == card) {
        for (const auto& [key, record] : SceneLogic::SearchMap())
            if (record && record->SceneId() == searchId) return record;
        return SceneLogic::AddExplore(searchId);
    }
    if (SearchDataPtr record = SceneLogic::GetExploreData(id)) return record;
    // Bound to the card, so that exploring it progresses across attempts.
    SearchDataPtr record = SceneLogic::AddExplore(searchId);
    card->SetCurFuncId(record->KeyId());
    return record;
}

void UI_MainUI_OperateCtrl::AppendTipStep(const std::string& text, SoundCue cue) {
    m_OperateCardQueue.push_back([this, text, cue] {
        GameSound::Play(cue);
        UIWindowsView::ShowFadeTips(text);
        CheckNextOperate();
    });
}

void UI_MainUI_OperateCtrl::CheckNextOperate() {
    if (m_OperateCardQueue.empty()) return;
    auto step = std::move(m_OperateCardQueue.front());
    m_OperateCardQueue.pop_front();
    if (step) step();
}

void UI_MainUI_OperateCtrl::DropOperateQueue() {
    m_OperateCardQueue.clear();
}

void UI_MainUI_OperateCtrl::ReleaseAction() {
    m_CurSelectCard.reset();
    m_CurSelectCardItem = nullptr;
    m_CurActionInfo = nullptr;
    UIWindowsView::HideCardDetailWindow();
}

void UI_MainUI_OperateCtrl::SearchEvent(const std::optional<TempList>& list) {
    if (!list || !IsDouble(*list)) {
        // A find is heard as its cards are shown: with the first step the new cards add.
        const size_t first = m_OperateCardQueue.size();
        AddNewCardsEvent(list);
        if (list && !list->empty() && first < m_OperateCardQueue.size()) {
            auto show = std::move(m_OperateCardQueue[first]);
            m_OperateCardQueue[first] = [show = std::move(show)] {
                GameSound::Play(SoundCue::Find);
                if (show) show();
            };
        }
        return;
    }
    const TempList found = *list;
    m_OperateCardQueue.push_back([this, found] {
        UIWindowsView::ShowSearchWindow(found, [this](const TempList& taken) { AddNewCards(taken); });
    });
}

bool UI_MainUI_OperateCtrl::IsDouble(const TempList& list) const {
    return std::any_of(list.begin(), list.end(), [](const TempData& data) {
        return data.CurCardInfo() && data.CurCardInfo()->IsDouble;
    });
}

bool UI_MainUI_OperateCtrl::CheckSearchEvent(const CardBasePtr& card, int64_t funcId, int32_t searchId) {
    if (!card) {
        Log::Error("CheckSearchEvent carddata is null");
        return false;
    }
    SearchDataPtr record = SceneLogic::GetExploreData(funcId);
    if (!record) {
        record = SceneLogic::AddSearch(searchId);
        card->SetCurFuncId(record->KeyId());
    }
    SearchEvent(record->OnExploreEvent(false));
    return true;
}

void UI_MainUI_OperateCtrl::AddNewCardsEvent(const std::optional<TempList>& list) {
    AddNewCardsEvent(list, std::nullopt, true);
}

void UI_MainUI_OperateCtrl::AddNewCardsEvent(const std::optional<TempList>& list,
                                             const std::optional<std::string>& needTips, bool add) {
    if (list && !list->empty()) {
        const TempList shown = *list;
        m_OperateCardQueue.push_back(
            [this, shown] { UIWindowsView::ShowAddCardsWindow(shown, [this] { CheckNextOperate(); }); });
    } else {
        const std::string tips = needTips.value_or("");
        m_OperateCardQueue.push_back([this, tips] {
            if (!tips.empty()) UIWindowsView::ShowFadeTips(tips);
            CheckNextOperate();
        });
    }
    if (add && list) OnCheckAddNewCards(*list);
    CheckNewCardsMonsterEvent(list);
}

void UI_MainUI_OperateCtrl::AddNewCards(const TempList& list) {
    OnCheckAddNewCards(list);
    CheckNewCardsMonsterEvent(list);
    CheckNextOperate();
}

void UI_MainUI_OperateCtrl::AirdropAddNewCards(const TempList* list) {
    if (m_CurSelectCard) SceneLogic::RemoveCard(m_CurSelectCard, TagType::Scene);
    m_CurSelectCard.reset();
    m_CurSelectCardItem = nullptr;
    if (list) {
        AddNewCardsEvent(*list);
        CheckNextOperate();
    }
    OnRefreshAllCards();
}

void UI_MainUI_OperateCtrl::CheckNewCardsMonsterEvent(const std::optional<TempList>& list) {
    if (!list) return;
    for (const TempData& data : *list) {
        const CardInfo* info = data.CurCardInfo();
        if (!info || (info->Type != CardType::Monster && info->Type != CardType::ForceWindow)) continue;
        const TagType tag = data.DefaultTag();
        CardDataPtr stack = SceneLogic::GetCard(data.Id(), tag, 0);
        if (!stack) {
            Log::Error("AddNewCardEvent CardData is null, " + std::to_string(data.Id()));
            return;
        }
        CardBasePtr card = stack->GetDefaultCardBase();
        m_OperateCardQueue.push_back([this, card, tag] {
            UIWindowsView::ShowCardDetailWindow(card, std::function<void()>([this] { CheckNextOperate(); }),
                                                tag);
        });
        const ActDataMgr::ActList* acts = StaticData::ActMgr().GetActList(data.Id());
        if (!acts || acts->empty()) continue;
        const ActionInfo* first = acts->front();
        const int32_t spendTime = first->GetValueByAttribute(AttributeType::SpendTime);
        if (spendTime != -1) AppendTimeStep(spendTime);
        OperateActEvent(first, card, tag, 0);
        m_OperateCardQueue.push_back([this, first] {
            if (!first->PostiveList.empty()) PlayerLogic::AddAttribute(first->PostiveList);
            PlayerLogic::ReduceAttribute(first->NegativeList);
            OnRefreshAllCards();
            CheckNextOperate();
        });
        m_OperateCardQueue.push_back([this] {
            BroadcastAttributeRefresh();
            CheckNextOperate();
        });
    }
}

void UI_MainUI_OperateCtrl::OnCheckAddNewCards(const TempList& list) {
    // Both positions are read before anything is placed, so one list lands together.
    const int32_t groundIndex = m_GroundCtrl ? m_GroundCtrl->GetLastIndexInView() : -1;
    const int32_t sceneIndex = m_SceneCtrl ? m_SceneCtrl->GetLastIndexInView() : -1;
    TempList placed = list;
    for (TempData& data : placed) {
        if (data.DefaultTag() == TagType::Scene)
            data.RefreshIndex(sceneIndex);
        else if (data.DefaultTag() == TagType::Ground)
            data.RefreshIndex(groundIndex);
    }
    SceneLogic::AddNewCardList(placed);
}

void UI_MainUI_OperateCtrl::OnCheckAddNewCards(const TempData& data) {
    OnCheckAddNewCards(TempList{data});
}

void UI_MainUI_OperateCtrl::ConsumeSelfActionCard(const CardBasePtr& card, TagType tag, int64_t nFuncId) {
    AddNewCardsEvent(card->GetSelfConsumeList());
    SceneLogic::RemoveCard(card, tag, nFuncId);
}

void UI_MainUI_OperateCtrl::RemoveCookingRange(const CookingRangePtr& range) {
    const CardBaseList cards = range->CardList();
    SceneLogic::RemoveCardFromCurScene(range->KeyId(), TagType::Scene);
    SceneLogic::AddCard(cards);
    // The range itself goes at the next tick; until then it must not cook, or hold, the cards
    // that are back in the scene.
    range->RemoveAllCard();
}

void UI_MainUI_OperateCtrl::OnFightEvent(int32_t cardId, int32_t param) {
    const CardInfo* monster = StaticData::CardMgr().GetCardInfo(cardId);
    if (!monster) {
        Log::Error("OnFightEvent names no card, " + std::to_string(cardId));
        return;
    }
    const std::string name = monster->Name;
    auto defeat = [this, name, cardId, param] {
        m_OperateCardQueue.push_back([this, name, cardId, param] {
            // The blows are heard with the outcome, when the player learns it.
            GameSound::Play(SoundCue::FightThud);
            UIWindowsView::ShowFadeTips(Tip("Act_Fight_Fail", name));
            SceneLogic::BackItem(cardId);
            PlayerLogic::WoundInFight(static_cast<float>(param));
            CheckNextOperate();
        });
    };
    const MaterialCardData weapon = SceneLogic::FilterCard();
    const CardBasePtr arm = weapon.CurCardData() ? weapon.CurCardData()->GetDefaultCardBase() : nullptr;
    if (!arm) {
        defeat();
        return;
    }
    const float attack = arm->GetAttributeValue(ComAttributeType::Attack);
    const float monsterAttack = monster->GetAttributeValue(ComAttributeType::Attack);
    arm->CheckHandCardEvent(weapon.CurFuncId(), weapon.CurTagType());
    const float chance = FightChance(attack, monsterAttack);
    const int32_t roll = GameRandom::Range(0, 100);
    if (chance >= static_cast<float>(roll)) {
        AppendTipStep(Tip("Act_Fight_Suc", name), SoundCue::FightThud);
        AddNewCardsEvent(monster->GetSelfConsumeList());
    } else {
        defeat();
    }
}

void UI_MainUI_OperateCtrl::BeatEvent() {
    const RestInfo* rest = StaticData::RestMgr().GetRestInfo(3);
    // The rest begins with the words instead of after them: a tip shown before they end would
    // call off their ending, and the fall would never come to its rest.
    UIWindowsView::ShowFadeTips(Tip("Beat_Tips"));
    if (!rest) {
        Log::Error("BeatEvent has no rest row 3");
    } else {
        AppendRestStep(*rest, true);
    }
    m_OperateCardQueue.push_back([this] {
        BroadcastAttributeRefresh();
        ReleaseAction();
        CheckNextOperate();
    });
    CheckNextOperate();
}
