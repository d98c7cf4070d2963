/*
 * Ages, sorts and saves one stack of instances sharing a card id. Additions re-sort the stack,
 * while removals leave the order of the rest alone. On a tick the dead are reported in the
 * caller's queue but stay in the stack, so the holder must take them out afterwards. The record's
 * instance list is brought up to date only by SaveRecord.
 */
#include "logic/scene/CardData.h"

#include <algorithm>
#include <cmath>

#include "common/Log.h"
#include "logic/game/GameLogic.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/TableAccess.h"

CardData::CardData(CardDataRecordPtr record) {
    // A null record is replaced by an empty one, giving card id 0 and no instances, because
    // SaveRecord writes through m_CardRecord unchecked.
    m_CardRecord = record ? std::move(record) : std::make_shared<CardDataRecord>();
    m_ItemId = m_CardRecord->m_ItemId;
    m_CardList.reserve(m_CardRecord->m_CardList.size());
    for (const auto& cardRecord : m_CardRecord->m_CardList)
        if (cardRecord) m_CardList.push_back(NewCard(cardRecord));
    m_CurCardInfo = Tables::Card(m_ItemId);
}

CardData::CardData(int32_t itemId, int32_t curNum) : m_ItemId(itemId) {
    OnInit(curNum);
}

CardData::CardData(int32_t itemId, CardBaseList cards) : m_ItemId(itemId), m_CardList(std::move(cards)) {
    m_CurCardInfo = Tables::Card(itemId);
    NewRecord();
}

CardData::CardData(CardBasePtr card) {
    // The id is read before the move below, which leaves card null.
    m_ItemId = card ? card->ItemId() : 0;
    if (card) m_CardList.push_back(std::move(card));
    m_CurCardInfo = Tables::Card(m_ItemId);
    NewRecord();
}

void CardData::NewRecord() {
    m_CardRecord = std::make_shared<CardDataRecord>();
    m_CardRecord->m_ItemId = m_ItemId;
}

void CardData::OnInit(int32_t nNum) {
    m_CurCardInfo = Tables::Card(m_ItemId);
    for (int32_t i = 0; i < nNum; ++i) m_CardList.push_back(NewCard(m_ItemId));
    NewRecord();
}

float CardData::CurWeight() const {
    float weight = 0.0f;
    for (const auto& card : m_CardList) weight += card->CurWeight();
    return weight;
}

void CardData::AddNum(int32_t nNum) {
    for (int32_t i = 0; i < nNum; ++i) m_CardList.push_back(NewCard(m_ItemId));
    SortCard();
}

void CardData::AddCard(CardBasePtr card) {
    if (!card) return;
    m_CardList.push_back(std::move(card));
    SortCard();
}

void CardData::AddCard(const CardBaseList* cards) {
    if (!cards) {
        Log::Error("CardData AddCard list is null");
        return;
    }
    // The list must not be this stack's own, because growing m_CardList would invalidate the loop.
    // SceneData::AddCard compares the two stacks before it calls.
    for (const auto& card : *cards)
        if (card) m_CardList.push_back(card);
    SortCard();
}

// Takes from the front, so the most used-up instances go first. A stack of 2 asked for 5 returns
// those 2 and logs three times, so callers must go by the size of the result.
CardBaseList CardData::RemoveNum(int32_t nNum) {
    CardBaseList removed;
    for (int32_t i = 0; i < nNum; ++i) {
        if (m_CardList.empty()) {
            Log::Dev("CardData RemoveNum is out length, cardId : " + std::to_string(m_ItemId));
            continue;
        }
        removed.push_back(m_CardList.front());
        m_CardList.erase(m_CardList.begin());
    }
    return removed;
}

bool CardData::RemoveCard(const CardBasePtr& card) {
    auto found = std::find(m_CardList.begin(), m_CardList.end(), card);
    if (found == m_CardList.end()) return false;
    m_CardList.erase(found);
    return true;
}

bool CardData::Contains(const CardBasePtr& card) const {
    return std::find(m_CardList.begin(), m_CardList.end(), card) != m_CardList.end();
}

// All or nothing: a stack of 2 asked for 3 gives an empty list. The handles are copied and the
// stack keeps its instances; a negative num counts as 0.
CardBaseList CardData::GetCardBase(int32_t num) const {
    if (CurNum() < num) {
        Log::Error("GetCardBase has no enough num, " + std::to_string(num));
        return {};
    }
    return CardBaseList(m_CardList.begin(), m_CardList.begin() + std::max(num, 0));
}

TempList CardData::GetProductList() const {
    TempList list;
    if (!m_CurCardInfo) return list;
    for (const auto& item : m_CurCardInfo->ProductList) list.emplace_back(item.Id, item.Value);
    return list;
}

float CardData::GetAttribute(ComAttributeType type) const {
    return m_CardList.empty() ? 0.0f : m_CardList.front()->GetAttributeValue(type);
}

// Additions are appended before this runs, so the old front picks the key. With a front of
// freshness 40 and no water, and others at 10 and -1, the order becomes -1, 10, 40. Equal values
// may change places, as std::sort is not stable.
void CardData::SortCard() {
    if (m_CardList.size() < 2) return;
    const CardBasePtr& first = m_CardList.front();
    // The key is chosen by the instance in front before the sort; an unlimited value (-1)
    // sorts before every real amount.
    if (first->GetAttributeValue(ComAttributeType::DefaultWater) != 0.0f) {
        std::sort(m_CardList.begin(), m_CardList.end(), [](const CardBasePtr& a, const CardBasePtr& b) {
            return a->GetAttributeValue(ComAttributeType::DefaultWater) <
                   b->GetAttributeValue(ComAttributeType::DefaultWater);
        });
    } else if (first->GetAttributeValue(ComAttributeType::Freshness) != 0.0f) {
        std::sort(m_CardList.begin(), m_CardList.end(), [](const CardBasePtr& a, const CardBasePtr& b) {
            return a->GetAttributeValue(ComAttributeType::Freshness) <
                   b->GetAttributeValue(ComAttributeType::Freshness);
        });
    } else if (first->CurDuration() != 0) {
        std::sort(m_CardList.begin(), m_CardList.end(), [](const CardBasePtr& a, const CardBasePtr& b) {
            return a->CurDuration() < b->CurDuration();
        });
    }
}

TempOpt CardData::CheckNoWaterChange(int32_t nNum) {
    const float change = GetAttribute(ComAttributeType::NoWaterChange);
    if (change == 0.0f) return std::nullopt;
    // The attribute stores a card id as a float, 0 meaning no replacement. The cards are handed to
    // SceneLogic here, so the returned value only tells the caller what was added.
    const int32_t cardId = static_cast<int32_t>(change);
    SceneLogic::AddCard(cardId, nNum);
    return TempData(cardId, nNum);
}

TempOpt CardData::AllUnloadWater() {
    const int32_t count = CurNum();
    for (const auto& card : m_CardList) card->ChageAttribute(ComAttributeType::DefaultWater);
    return CheckNoWaterChange(count);
}

void CardData::CheckSpendEvent(int32_t nTime, CardBaseQueue& list, TempQueue& addList) {
    m_IsHas = false;
    // Dead instances are only queued, since erasing them here would break the loop over
    // m_CardList. The flag gathers them into one tip per stack, however many died.
    for (const auto& card : m_CardList) {
        if (CardBasePtr dead = card->SpendAttributeEvent(nTime, addList)) {
            list.push_back(std::move(dead));
            m_IsHas = true;
        }
    }
    if (m_IsHas) ShowWorldTip("Freshness_Less", m_CurCardInfo ? m_CurCardInfo->Name : std::string());
    if (GameLogic::IsDaily()) {
        DailySpendEvent(nTime, list, addList);
    } else {
        SuppleWaterEvent(nTime);
    }
}

void CardData::DailySpendEvent(int32_t nTime, CardBaseQueue& list, TempQueue& addList) {
    for (const auto& card : m_CardList)
        if (CardBasePtr dried = card->DailySpendEvent(nTime, addList)) list.push_back(std::move(dried));
}

void CardData::SuppleWaterEvent(int32_t nTime) {
    if (!m_CurCardInfo) return;
    const float supple = m_CurCardInfo->GetAttributeValue(ComAttributeType::SuppleWater);
    if (!(supple > 0.0f)) return;
    const float day = static_cast<float>(GameLogic::TotalDailys());
    const float season = Tables::Common(CommonType::SuppleWater);
    const float interval = Tables::Common(CommonType::WaterEvaportaion);
    // With supple 10, day 25, season 100, nTime 30 and interval 15 this is 10 * 0.75 * 2 = 15. The
    // share falls to 0 as day reaches season, and trunc drops fractions, so 7.5 adds 7.
    float amount = std::trunc(supple * (1.0f - day / season) * (static_cast<float>(nTime) / interval));
    if (!std::isfinite(amount)) return;  // a missing common value would divide by zero
    for (const auto& card : m_CardList) card->AddAttribute(ComAttributeType::DefaultWater, amount);
}

CardDataRecordPtr CardData::SaveRecord() {
    // Without the clear a second save would list the instances twice. The returned record is the
    // stack's own object, so a later save rewrites it.
    m_CardRecord->m_CardList.clear();
    for (const auto& card : m_CardList) m_CardRecord->m_CardList.push_back(card->SaveRecord());
    return m_CardRecord;
}
