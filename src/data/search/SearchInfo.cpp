/*
 * Reads searches, their items and limits from the stream, and finds an item by card id.
 */
#include "data/search/SearchInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void SearchTypeInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

void SearchItemInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

void SearchInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

// The result points into SearchItemList, so changing that list can leave it dangling.
const SearchItemInfo* SearchInfo::GetSearchItem(int32_t itemId) const {
    for (const SearchItemInfo& item : SearchItemList)
        if (item.ItemId == itemId) return &item;
    return nullptr;
}
