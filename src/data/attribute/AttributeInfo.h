#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemInfo.h"
#include "data/TableFields.h"

class FileStreamEx;

// One player attribute: its look, its start and maximum, its drift with time and what happens
// while it is empty.
class AttributeInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("Id", r.Id, {.names = TableEnum::AttributeType});
        v("Name", r.Name);
        v("IconName", r.IconName);
        v("IsSpecify", r.IsSpecify);
        v("Default", r.Default);
        v("MaxValue", r.MaxValue);
        v("IsBeyond", r.IsBeyond);
        v("WarningValue", r.WarningValue);
        v("Describe", r.Describe);
        v("BaseChange", r.BaseChange);
        v("PunishList", r.PunishList, {.names = TableEnum::AttributeType});
    }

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
