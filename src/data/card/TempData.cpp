/*
 * Builds card requests, with the count capped and the card's row looked up once, at construction.
 */
#include "data/card/TempData.h"

#include "data/StaticData.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"

#include <string>

#include "common/Log.h"

// The pointer leads into the card table, so it must not be used after that table is cleared.
TempData::TempData(int32_t id, int32_t num)
    : m_Id(id), m_Num(Bounded(id, num)), m_CurCardInfo(StaticData::CardMgr().GetCardInfo(id)) {}

TempData::TempData(const ItemInfo& item) : TempData(item.Id, item.Value) {}

TagType TempData::DefaultTag() const {
    return m_CurCardInfo ? m_CurCardInfo->DefaultTagId : TagType::None;
}

// Only the upper end is bounded: 1500 becomes 999, while zero and negative counts pass unchanged.
int32_t TempData::Bounded(int32_t id, int32_t num) {
    if (num <= kMaxNum) return num;
    Log::Error("TempData count " + std::to_string(num) + " of card " + std::to_string(id) + " is above " +
               std::to_string(kMaxNum) + "; " + std::to_string(kMaxNum) + " are made");
    return kMaxNum;
}
