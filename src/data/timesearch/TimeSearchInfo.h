#pragma once

#include <cstdint>
#include <vector>

#include "data/ItemInfo.h"

class FileStreamEx;

// A daily chance of an extra find from a set hour on.
class TimeSearchInfo {
public:
    static constexpr int32_t kMinBytes = 16;  // every string and list empty

    void Save(FileStreamEx& fs);

    std::vector<ItemInfo> RefreshList;  // Id: a TimeSearchType; Value: the hour it may fire from
    int32_t Probability = 0;
    int32_t Quantity = 0;
    int32_t ItemId = 0;
};
