/*
 * Reads a search row with two nested levels: SearchInfo reads its items, and each item reads its
 * own limits. The order of reads at each level is the file layout.
 */
#include "data/search/SearchInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

namespace {

// The smallest a limit and an item can be in the file: every field an int32, lists empty.
constexpr int32_t kSearchTypeInfoBytes = 8;
// Seven int32 values of 4 bytes: SearchId, ItemId, Weight, Search, Scene and the counts of the two
// lists.
constexpr int32_t kSearchItemInfoBytes = 28;

}  // namespace

void SearchTypeInfo::Save(FileStreamEx& fs) {
    SearchType = EnumFromInt<::SearchType>(fs.ReadInt());
    MaxNum = fs.ReadInt();
}

void SearchItemInfo::Save(FileStreamEx& fs) {
    SearchId = fs.ReadInt();
    ItemId = fs.ReadInt();
    std::vector<int32_t> range = TableRead::IntList(fs);
    // An empty list is stored as no value, so code that finds IncreaseParam set can rely on at
    // least one number, though not on two.
    if (range.empty())
        IncreaseParam.reset();
    else
        IncreaseParam = std::move(range);
    Weight = fs.ReadInt();
    LimitSearch = TableRead::RowList<SearchTypeInfo>(fs, kSearchTypeInfoBytes);
    Search = fs.ReadInt();
    Scene = fs.ReadInt();
}

void SearchInfo::Save(FileStreamEx& fs) {
    SearchId = fs.ReadInt();
    EachProgress = fs.ReadInt();
    SearchParam = TableRead::IntList(fs);
    IsLimit = fs.ReadBool();
    SearchItemList = TableRead::RowList<SearchItemInfo>(fs, kSearchItemInfoBytes);
}

const SearchItemInfo* SearchInfo::GetSearchItem(int32_t itemId) const {
    for (const SearchItemInfo& item : SearchItemList)
        if (item.ItemId == itemId) return &item;
    return nullptr;
}
