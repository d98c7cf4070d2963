// Feeds arbitrary bytes to the system-tips parser, then looks every parsed tip up with a
// couple of parameters, as the game does.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/tips/SystemTips.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SystemTips::Dictionary dic;
    SystemTips::ParseTips(std::span<const uint8_t>(data, size), dic);
    const std::vector<std::string> params = {"{#1}", "7"};
    for (const auto& [key, text] : dic) {
        std::string filled = SystemTips::FillParams(text, params);
        if (filled.size() > text.size()) __builtin_trap();  // no parameter is longer than a placeholder
    }
    return 0;
}
