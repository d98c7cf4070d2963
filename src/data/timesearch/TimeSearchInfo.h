#pragma once

#include <cstdint>
#include <vector>

#include "data/ItemInfo.h"
#include "data/TableFields.h"

class FileStreamEx;

// A daily chance of an extra find from a set hour on.
class TimeSearchInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("RefreshList", r.RefreshList, {.names = TableEnum::TimeSearchType});
        v("Probability", r.Probability);
        v("Quantity", r.Quantity);
        v("ItemId", r.ItemId, {.ref = TableRef::Card});
    }

    std::vector<ItemInfo> RefreshList;  // Id: a TimeSearchType; Value: the hour it may fire from
    int32_t Probability = 0;
    int32_t Quantity = 0;
    int32_t ItemId = 0;
};
