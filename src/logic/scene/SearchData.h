#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "logic/datarecord/WorldRecords.h"
#include "logic/scene/WorldTypes.h"

class SearchInfo;
class SearchItemInfo;
class SearchTypeInfo;

// One limit on how often an item may be found.
class SearchLimitInfo {
public:
    SearchLimitInfo(const SearchTypeInfo& info, int32_t itemId);
    SearchLimitInfo(SearchItemLimitRecordPtr record, int32_t itemId);

    bool CheckSearchEvent() const;
    void ResetSearch();
    void BackNum() { --m_nCurNum; }
    void SearchNum(int32_t n) { m_nCurNum += n; }
    void DeclineEvent();
    SearchItemLimitRecordPtr SaveRecord();

    SearchType CurSearchType() const { return m_eSearchType; }
    int32_t NTotalNum() const { return m_nTotalNum; }
    int32_t NCurNum() const { return m_nCurNum; }

private:
    SearchType m_eSearchType = SearchType::None;
    int32_t m_nTotalNum = 0;
    int32_t m_nCurNum = 0;
    SearchItemLimitRecordPtr m_Record;
    int32_t m_ItemId = 0;
};

// One findable item of a search, with its current weight and limits.
class SearchItemData {
public:
    explicit SearchItemData(const SearchItemInfo* info);
    SearchItemData(SearchItemDataRecordPtr record, const SearchItemInfo* info);

    bool CheckSearchEvent();
    // Draws the count of one find and counts it against every limit.
    int32_t CurNum();
    void ResetSearch();
    void BackNum();
    SearchItemDataRecordPtr SaveRecord();

    int32_t CurItemId() const { return m_ItemId; }
    const SearchItemInfo* CurSearchItemInfo() const { return m_CurSearchItemInfo; }
    int32_t CurWeight() const { return m_Weight; }
    const std::vector<SearchLimitInfo>& Limits() const { return m_SearchLimitList; }

private:
    void FilterWeight();

    int32_t m_ItemId = 0;
    const SearchItemInfo* m_CurSearchItemInfo = nullptr;
    int32_t m_Weight = 0;
    std::vector<SearchLimitInfo> m_SearchLimitList;
    SearchItemDataRecordPtr m_Record;
};

// The search record of a scene, a searchable card, an explored card or an airdrop offer.
class SearchData {
public:
    explicit SearchData(int32_t nSearchId);
    SearchData();
    virtual ~SearchData() = default;

    virtual void OnInit();
    virtual void ApplyRecord(SearchDataRecordPtr record);

    std::optional<TempList> OnExploreEvent(bool isAdd);
    void ResetSearch();
    void BackItem(int32_t itemId);
    SearchDataRecordPtr SaveRecrod();

    int64_t KeyId() const { return m_nKeyId; }
    int32_t SceneId() const { return m_nSearchId; }
    const SearchInfo* CurSearchInfo() const { return m_CurSearchInfo; }
    int32_t CurExplore() const { return m_CurExplore; }
    const std::vector<SearchItemData>& SearchItems() const { return m_SearchItemList; }

protected:
    // Sets the search id and draws the key, leaving the creation step to the derived record.
    struct KeyOnly {};
    SearchData(int32_t nSearchId, KeyOnly);
    void BuildSearchItems();
    void CreateRecord();

    int64_t m_nKeyId = 0;
    int32_t m_nSearchId = 0;
    const SearchInfo* m_CurSearchInfo = nullptr;
    std::vector<SearchItemData> m_SearchItemList;
    std::vector<SearchItemData*> m_CurSearchList;
    int32_t m_CurExplore = 0;
    SearchDataRecordPtr m_Record;

private:
    TempList SearchEvent(bool isAdd);
    TempOpt FilterSearchItem();
    void CheckSearchItemList();
};

// An explored card's record; the explore action adds its value here. Not saved: a restored
// explore record is a plain search record.
class ExploreData : public SearchData {
public:
    explicit ExploreData(int32_t nSearchId) : SearchData(nSearchId) {}
    int32_t SearchValue() const { return m_SearchValue; }
    void SetSearchValue(int32_t value) { m_SearchValue = value; }

private:
    int32_t m_SearchValue = 0;
};
