#include "data/card/TempData.h"

#include "data/StaticData.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"

TempData::TempData(int32_t id, int32_t num)
    : m_Id(id), m_Num(num), m_CurCardInfo(StaticData::CardMgr().GetCardInfo(id)) {}

TempData::TempData(const ItemInfo& item) : TempData(item.Id, item.Value) {}

TagType TempData::DefaultTag() const {
    return m_CurCardInfo ? m_CurCardInfo->DefaultTagId : TagType::None;
}
