#include "common/GameValue.h"

#include <ctime>

int64_t GameValue::StandardUtcOffsetSeconds() {
    // `timezone` is the zone's standard offset in seconds west of UTC, daylight saving aside.
    tzset();
    return -static_cast<int64_t>(timezone);
}

int64_t GameValue::UNIX_START_TIME() {
    static const int64_t start = LocalEpochMs(StandardUtcOffsetSeconds());
    return start;
}
