#include "logic/scene/WorldTypes.h"

#include <cstdio>

#include "common/Messenger.h"
#include "common/UIWindows.h"
#include "data/tips/SystemTips.h"

void ShowWorldTip(const std::string& key, const std::string& param) {
    UIWindows::ShowFadeTips(SystemTips::GetTipsContent(key, {param}));
}

void BroadcastWorldEvent(std::string_view eventName) {
    // The world announces its changes whether or not a screen listens (tests, the simulator).
    Messenger<>::Broadcast(eventName, MessengerMode::DONT_REQUIRE_LISTENER);
}

std::string FormatPlainNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}
