#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemInfo.h"

class FileStreamEx;

// One player attribute: its look, its start and maximum, its drift with time and what happens
// while it is empty.
class AttributeInfo {
public:
    static constexpr int32_t kMinBytes = 32;  // every string and list empty

    void Save(FileStreamEx& fs);

    void SetWarningValue(int32_t value) { WarningValue = value; }

    int32_t Id = 0;  // an AttributeType value
    std::string Name;
    std::string IconName;
    bool IsSpecify = false;
    int32_t Default = 0;
    int32_t MaxValue = 0;
    bool IsBeyond = false;
    int32_t WarningValue = 0;
    std::string Describe;
    std::vector<ItemInfo> BaseChange;
    std::vector<ExtraItemInfo> PunishList;
};
