#include "logic/scene/WorldTypes.h"

#include <atomic>
#include <cstdio>

#include "common/Messenger.h"
#include "common/UIWindows.h"

void ShowWorldTip(const std::string& key, const std::string& param) {
    UIWindows::ShowFadeTips(WorldTipText(key, {param}));
}

void BroadcastWorldEvent(std::string_view eventName) {
    // The world announces its changes whether or not a screen listens (tests, the simulator).
    Messenger<>::Broadcast(eventName, MessengerMode::DONT_REQUIRE_LISTENER);
}

int64_t NextWorldId(int64_t workerId) {
    static std::atomic<int64_t> s_Sequence{0};
    return (++s_Sequence << 20) | (workerId & 0xFFFFF);
}

std::string WorldTipText(const std::string& key, const std::vector<std::string>& params) {
    std::string text = key;
    for (const auto& param : params) text += " " + param;
    return text;
}

std::string FormatPlainNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}
