/*
 * Gives the time from the installed source, or from the system clock when that source is empty.
 */
#include "common/WallClock.h"

#include <chrono>

namespace {

WallClock::Source& CurrentSource() {
    // Built at first use, so static initialisers elsewhere can already ask for the time.
    static WallClock::Source source;
    return source;
}

}  // namespace

int64_t WallClock::NowMs() {
    if (const Source& source = CurrentSource()) return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(Source source) {
    CurrentSource() = std::move(source);
}
