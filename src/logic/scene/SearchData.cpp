/*
 * Runs weighted random searches whose items can be capped, reset or made rarer as they are found.
 * OnExploreEvent raises the progress and calls SearchEvent, which rolls how many picks to make;
 * each pick goes through FilterSearchItem, which rebuilds the candidate list, draws one item by
 * weight and charges its limits. Limits belong to an item and items to a search, and each level
 * keeps a record that saving refreshes in place. The candidate list points into the item list, so
 * the two have to be rebuilt together.
 */
#include "logic/scene/SearchData.h"

#include <algorithm>

#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/TableAccess.h"

// ---------------------------------------------------------------------------------------------
// SearchLimitInfo

SearchLimitInfo::SearchLimitInfo(const SearchTypeInfo& info, int32_t itemId)
    : m_eSearchType(info.SearchType), m_nTotalNum(info.MaxNum), m_nCurNum(0), m_ItemId(itemId) {
    m_Record = std::make_shared<SearchItemLimitRecord>();
    m_Record->m_eSearchType = static_cast<int32_t>(m_eSearchType);
    m_Record->m_nTotalNum = m_nTotalNum;
}

// The item id is not part of the limit's record, so the owning item passes it in; SceneLimit needs
// it to count cards.
SearchLimitInfo::SearchLimitInfo(SearchItemLimitRecordPtr record, int32_t itemId) : m_ItemId(itemId) {
    m_Record = record ? std::move(record) : std::make_shared<SearchItemLimitRecord>();
    m_eSearchType = EnumFromInt<SearchType>(m_Record->m_eSearchType);
    m_nTotalNum = m_Record->m_nTotalNum;
    m_nCurNum = m_Record->m_nCurNum;
}

// MaxLimit and EachDay with a total of 3 allow counts 0 to 2. Decline blocks only once halving has
// brought its total to 0. SceneLimit ignores the counter and compares the cards now in the current
// scene's row. Other kinds do not restrict.
bool SearchLimitInfo::CheckSearchEvent() const {
    switch (m_eSearchType) {
        case SearchType::MaxLimit:
        case SearchType::EachDay:
            return m_nCurNum < m_nTotalNum;
        case SearchType::Decline:
            return m_nTotalNum != 0;
        case SearchType::SceneLimit:
            return SceneLogic::CaculateItemNumInScene(m_ItemId) < m_nTotalNum;
        default:
            return true;
    }
}

void SearchLimitInfo::ResetSearch() {
    if (m_eSearchType == SearchType::EachDay) m_nCurNum = 0;
}

void SearchLimitInfo::DeclineEvent() {
    // Integer halving makes the total run out: 5 becomes 2, then 1, then 0, at which point
    // CheckSearchEvent refuses the item.
    m_nTotalNum /= 2;
    m_nCurNum = 0;
}

SearchItemLimitRecordPtr SearchLimitInfo::SaveRecord() {
    m_Record->m_eSearchType = static_cast<int32_t>(m_eSearchType);
    m_Record->m_nTotalNum = m_nTotalNum;
    m_Record->m_nCurNum = m_nCurNum;
    return m_Record;
}

// ---------------------------------------------------------------------------------------------
// SearchItemData

SearchItemData::SearchItemData(const SearchItemInfo* info) : m_CurSearchItemInfo(info) {
    m_Record = std::make_shared<SearchItemDataRecord>();
    if (!info) return;
    m_ItemId = info->ItemId;
    m_Weight = info->Weight;
    for (const auto& limit : info->LimitSearch) {
        m_SearchLimitList.emplace_back(limit, m_ItemId);
        // SaveRecord returns the limit's own record, so the item's record shares it and does not
        // hold a copy.
        m_Record->m_LimitList.push_back(m_SearchLimitList.back().SaveRecord());
    }
    m_Record->m_ItemId = m_ItemId;
    m_Record->m_Weight = m_Weight;
}

SearchItemData::SearchItemData(SearchItemDataRecordPtr record, const SearchItemInfo* info)
    : m_CurSearchItemInfo(info) {
    m_Record = record ? std::move(record) : std::make_shared<SearchItemDataRecord>();
    m_ItemId = m_Record->m_ItemId;
    // Taken from the record and not from the table, because declining may have lowered the weight
    // since the search began.
    m_Weight = m_Record->m_Weight;
    for (const auto& limit : m_Record->m_LimitList)
        if (limit) m_SearchLimitList.emplace_back(limit, m_ItemId);
}

void SearchItemData::FilterWeight() {
    for (auto& limit : m_SearchLimitList) {
        if (limit.CurSearchType() != SearchType::Decline) continue;
        // With weight 40 and a total of 5, the fifth find gives weight 20 and total 2, with the
        // count back at 0. The test for a total above 0 is needed: 0 >= 0 would otherwise halve
        // the weight on each call.
        if (limit.NCurNum() >= limit.NTotalNum() && limit.NTotalNum() > 0) {
            m_Weight /= 2;
            limit.DeclineEvent();
        }
    }
}

bool SearchItemData::CheckSearchEvent() {
    // Comes before the limit checks so that they judge the total after any decline that is due.
    FilterWeight();
    // An item that lost its table entry (content changed since the save) is left out.
    if (!m_CurSearchItemInfo) return false;
    for (const auto& limit : m_SearchLimitList)
        if (!limit.CheckSearchEvent()) return false;
    // A scene number of 0 sets no condition. Any other has to be in SceneLogic's map already, so
    // the item stays out until that place has been visited.
    if (m_CurSearchItemInfo->Scene != 0 && !SceneLogic::GetScene(m_CurSearchItemInfo->Scene)) return false;
    return true;
}

// Not a plain getter: it decides the count of a find and charges it to the limits, so it must run
// once for each find.
int32_t SearchItemData::CurNum() {
    int32_t count = 1;
    if (m_CurSearchItemInfo) {
        // Without a count range of its own an item yields one card per find.
        const auto& range = m_CurSearchItemInfo->IncreaseParam;
        if (range && range->size() >= 2) {
            count = GameRandom::Range((*range)[0], (*range)[1]);
        } else if (range && range->size() == 1) {
            count = (*range)[0];
        }
    }
    for (auto& limit : m_SearchLimitList) limit.SearchNum(count);
    // Applies a decline caused by this very find at once, so the next pick already uses the lower
    // weight.
    FilterWeight();
    return count;
}

void SearchItemData::ResetSearch() {
    for (auto& limit : m_SearchLimitList) limit.ResetSearch();
}

void SearchItemData::BackNum() {
    for (auto& limit : m_SearchLimitList) limit.BackNum();
}

SearchItemDataRecordPtr SearchItemData::SaveRecord() {
    m_Record->m_ItemId = m_ItemId;
    m_Record->m_Weight = m_Weight;
    m_Record->m_LimitList.clear();
    for (auto& limit : m_SearchLimitList) m_Record->m_LimitList.push_back(limit.SaveRecord());
    return m_Record;
}

// ---------------------------------------------------------------------------------------------
// SearchData

SearchData::SearchData(int32_t nSearchId, KeyOnly) : m_nSearchId(nSearchId) {
    m_nKeyId = GameFunc::NextId(nSearchId);
}

SearchData::SearchData(int32_t nSearchId) : SearchData(nSearchId, KeyOnly{}) {
    OnInit();
    CreateRecord();
}

SearchData::SearchData() {
    m_Record = std::make_shared<SearchDataRecord>();
}

void SearchData::CreateRecord() {
    m_Record = std::make_shared<SearchDataRecord>();
    m_Record->m_nKeyId = m_nKeyId;
    m_Record->m_nSearchId = m_nSearchId;
}

void SearchData::OnInit() {
    BuildSearchItems();
}

void SearchData::BuildSearchItems() {
    m_CurSearchInfo = Tables::Search(m_nSearchId);
    // An unknown search id leaves the item lists as they were, and OnExploreEvent returns nothing
    // while the table entry is null.
    if (!m_CurSearchInfo) {
        Log::Error("SearchData searchInfo is null,m_nsearchId = " + std::to_string(m_nSearchId));
        return;
    }
    m_SearchItemList.clear();
    m_SearchItemList.reserve(m_CurSearchInfo->SearchItemList.size());
    for (const auto& item : m_CurSearchInfo->SearchItemList) m_SearchItemList.emplace_back(&item);
    // The pointers are taken in a second loop, once the item list is complete, because growing a
    // vector can move its elements.
    m_CurSearchList.clear();
    for (auto& item : m_SearchItemList) m_CurSearchList.push_back(&item);
}

void SearchData::ApplyRecord(SearchDataRecordPtr record) {
    m_Record = record ? std::move(record) : std::make_shared<SearchDataRecord>();
    m_nKeyId = m_Record->m_nKeyId;
    m_nSearchId = m_Record->m_nSearchId;
    m_CurExplore = m_Record->m_CurExplore;
    m_CurSearchInfo = Tables::Search(m_nSearchId);
    m_SearchItemList.clear();
    // These pointers refer to the items just cleared. The list stays empty here and is refilled by
    // CheckSearchItemList at the next pick.
    m_CurSearchList.clear();
    m_SearchItemList.reserve(m_Record->m_SearchItemList.size());
    for (const auto& itemRecord : m_Record->m_SearchItemList) {
        if (!itemRecord) continue;
        const SearchItemInfo* info =
            m_CurSearchInfo ? m_CurSearchInfo->GetSearchItem(itemRecord->m_ItemId) : nullptr;
        // An item whose table entry is gone is kept with a null info. It can't be found any more
        // but is still written to the next save.
        m_SearchItemList.emplace_back(itemRecord, info);
    }
}

// No value means that no search took place; an empty list means a search that found nothing. With
// 25 per search the fourth reaches 100, and the fifth is refused unless IsLimit is set. Progress
// rises before the picks, so items unlocked by this step can already be found.
std::optional<TempList> SearchData::OnExploreEvent(bool isAdd) {
    if (!m_CurSearchInfo) return std::nullopt;
    if (m_CurExplore < 100) {
        m_CurExplore += m_CurSearchInfo->EachProgress;
    } else if (!m_CurSearchInfo->IsLimit) {
        Log::Dev("SceneData OnExploreEvent is 100");
        return std::nullopt;
    }
    return SearchEvent(isAdd);
}

TempList SearchData::SearchEvent(bool isAdd) {
    const int32_t r = GameRandom::RangeInclusive(0, 100);
    int32_t picks = r;
    int32_t sum = 0;
    int32_t position = 0;
    // SearchParam gives the chance of one pick, two picks and so on, compared as a running sum.
    // With 50, 30, 20 and a roll of 60, the sum is 50, then 80, so the second entry stops the loop
    // and two picks are made.
    for (int32_t percent : m_CurSearchInfo->SearchParam) {
        ++position;
        sum += percent;
        if (sum >= r) {
            picks = position;
            break;
        }
    }
    TempList result;
    for (int32_t i = 0; i < picks; ++i) {
        TempOpt found = FilterSearchItem();
        if (!found) continue;
        // Placed inside the loop so that a SceneLimit item laid in the scene row counts against
        // the next pick. The id and number are read before found is moved into the result.
        if (isAdd) SceneLogic::AddCard(found->Id(), found->Num());
        result.push_back(std::move(*found));
    }
    return result;
}

void SearchData::CheckSearchItemList() {
    m_CurSearchList.clear();
    for (auto& item : m_SearchItemList) {
        if (!item.CheckSearchEvent()) continue;
        // The info pointer can be used here because CheckSearchEvent has already refused items
        // without one.
        if (item.CurSearchItemInfo()->Search <= m_CurExplore) m_CurSearchList.push_back(&item);
    }
}

TempOpt SearchData::FilterSearchItem() {
    CheckSearchItemList();
    // Summed in 64 bits so that large weights can't overflow, then capped to fit the 32-bit roll.
    // Negative weights count as 0 here and in the second loop, which have to agree.
    int64_t total = 0;
    for (const SearchItemData* item : m_CurSearchList) total += std::max(item->CurWeight(), 0);
    const int32_t a =
        GameRandom::RangeInclusive(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX - 1)));
    int64_t running = 0;
    for (SearchItemData* item : m_CurSearchList) {
        running += std::max(item->CurWeight(), 0);
        // The first item whose running sum reaches the roll is taken. With weights 10 and 30, a
        // roll of 10 takes the first and 25 the second.
        if (running >= a) {
            const int32_t count = item->CurNum();
            return TempData(item->CurItemId(), count);
        }
    }
    // Reached only with no candidates, since the running sum of a nonempty list ends at the total
    // and the roll is never above it.
    Log::Dev(std::to_string(a) + "   " + std::to_string(running));
    return std::nullopt;
}

void SearchData::ResetSearch() {
    for (auto& item : m_SearchItemList) item.ResetSearch();
}

void SearchData::BackItem(int32_t itemId) {
    // Credits the first item with this id; an id that is not in the list changes nothing.
    for (auto& item : m_SearchItemList) {
        if (item.CurItemId() == itemId) {
            item.BackNum();
            return;
        }
    }
}

// Refreshes only the progress and the items. The key and search id were written by CreateRecord or
// came with the loaded record.
SearchDataRecordPtr SearchData::SaveRecrod() {
    m_Record->m_CurExplore = m_CurExplore;
    m_Record->m_SearchItemList.clear();
    for (auto& item : m_SearchItemList) m_Record->m_SearchItemList.push_back(item.SaveRecord());
    return m_Record;
}
