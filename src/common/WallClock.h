#pragma once

#include <cstdint>
#include <functional>

// The device's clock, in milliseconds after the Unix epoch (UTC). Every rule that reads the
// time reads it here, so tests can put their own clock in.
class WallClock {
public:
    using Source = std::function<int64_t()>;

    static int64_t NowMs();
    // Replaces the clock; an empty source puts the system clock back. Not for use while other
    // threads read the clock.
    static void SetSource(Source source);
};
