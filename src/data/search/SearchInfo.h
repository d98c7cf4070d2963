#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/GameEnums.h"
#include "data/TableFields.h"

class FileStreamEx;

// One limit on finding an item: of kind SearchType, with the bound MaxNum. The table writes
// the kind first.
class SearchTypeInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("SearchType", r.SearchType);
        v("MaxNum", r.MaxNum);
    }

    int32_t MaxNum = 0;
    ::SearchType SearchType = ::SearchType::None;
};

// One item a search can find: how many per find, how likely, how limited, from which progress
// and in which scene.
class SearchItemInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("SearchId", r.SearchId);
        v("ItemId", r.ItemId, {.ref = TableRef::Card});
        v("IncreaseParam", r.IncreaseParam);
        v("Weight", r.Weight);
        v("LimitSearch", r.LimitSearch);
        v("Search", r.Search);
        v("Scene", r.Scene, {.ref = TableRef::Scene, .refZeroIsNone = true});
    }

    void SetSearchId(int32_t v) { SearchId = v; }
    void SetItemId(int32_t v) { ItemId = v; }
    void SetWeight(int32_t v) { Weight = v; }
    void SetSearch(int32_t v) { Search = v; }
    void SetScene(int32_t v) { Scene = v; }

    int32_t SearchId = 0;
    int32_t ItemId = 0;
    // The count range of one find, [first, second). Absent when the table gives no values:
    // the item then has no count range of its own.
    std::optional<std::vector<int32_t>> IncreaseParam;
    int32_t Weight = 0;
    std::vector<SearchTypeInfo> LimitSearch;
    int32_t Search = 0;
    int32_t Scene = 0;
};

// One search: how fast exploring progresses, how many items one search yields, and what can
// be found.
class SearchInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("SearchId", r.SearchId);
        v("EachProgress", r.EachProgress);
        v("SearchParam", r.SearchParam);
        v("IsLimit", r.IsLimit);
        v("SearchItemList", r.SearchItemList, {.subTables = true});
    }

    // The first item of that card, or nullptr.
    const SearchItemInfo* GetSearchItem(int32_t itemId) const;

    int32_t SearchId = 0;
    int32_t EachProgress = 0;
    std::vector<int32_t> SearchParam;
    bool IsLimit = false;
    std::vector<SearchItemInfo> SearchItemList;
};
