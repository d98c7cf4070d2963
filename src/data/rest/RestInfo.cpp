/*
 * Reads a rest row and works out how many minutes the rest lasts from a given time of day.
 */
#include "data/rest/RestInfo.h"

#include <algorithm>

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void RestInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

std::optional<int32_t> RestInfo::UntilHour() const {
    if (Param >= 1 && Param <= 23) return Param;
    return std::nullopt;
}

int32_t RestInfo::MinutesFrom(int32_t hour, int32_t minute) const {
    const std::optional<int32_t> until = UntilHour();
    if (!until) return Duration;
    constexpr int32_t kDay = 24 * 60;
    constexpr int32_t kQuarter = 15;
    // The second modulo brings a negative time into 0..1439.
    const int32_t now = ((hour * 60 + minute) % kDay + kDay) % kDay;
    // From 22:10 until 6: 360 - 1330 + 1440 = 470, rounded up to 480 below; starting exactly at
    // 6:00 gives 0, not a day.
    int32_t left = (*until * 60 - now + kDay) % kDay;
    left = (left + kQuarter - 1) / kQuarter * kQuarter;
    return std::clamp(left, 0, std::max(0, Duration));
}
