#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ItemInfo.h"
#include "data/TableFields.h"

class FileStreamEx;

// One way of resting: how long it takes and what each quarter hour of it restores.
class RestInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("ID", r.ID);
        v("Name", r.Name);
        v("IsDefalt", r.IsDefalt);
        v("Duration", r.Duration);
        v("Param", r.Param);
        v("AttributeList", r.AttributeList, {.names = TableEnum::AttributeType});
    }

    int32_t ID = 0;
    std::string Name;
    bool IsDefalt = false;                // offered in the rest window
    int32_t Duration = 0;                 // minutes; the rest runs in 15-minute units
    int32_t Param = 0;                    // 1..23: a rest until that hour of the clock (6 is first light)
    std::vector<ItemInfo> AttributeList;  // gains per 15-minute unit

    // The hour a rest until an hour ends at, or none for a rest of a fixed length.
    std::optional<int32_t> UntilHour() const;
    // How many minutes the rest lasts when begun at hour:minute: its Duration; for a rest until
    // an hour, the time to the next such hour in whole quarter hours, at most Duration.
    int32_t MinutesFrom(int32_t hour, int32_t minute) const;
};
