#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemInfo.h"

class FileStreamEx;

// One way of resting: how long it takes and what each quarter hour of it restores.
class RestInfo {
public:
    static constexpr int32_t kMinBytes = 19;  // every string and list empty

    void Save(FileStreamEx& fs);

    int32_t ID = 0;
    std::string Name;
    bool IsDefalt = false;  // offered in the rest window
    int32_t Duration = 0;   // minutes; the rest runs in 15-minute units
    int32_t Param = 0;
    std::vector<ItemInfo> AttributeList;  // gains per 15-minute unit
};
