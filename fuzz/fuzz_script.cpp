// Feeds arbitrary bytes to the script parser (emberwild --script): every file either parses
// into steps or is refused with a FILE:LINE: message, and a refused file runs nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParsedScript parsed = ParseScript(text, "f.script");
    if (!parsed.error.empty() && (!parsed.script.steps.empty() || parsed.error.rfind("f.script:", 0) != 0))
        __builtin_trap();
    for (const auto& step : parsed.script.steps) {
        if (step.line < 1 || step.seconds < 0 || step.count < 0) __builtin_trap();
        for (const auto& part : SplitScriptPath(step.path))
            if (step.name != "frames" && !step.path.empty() && part.empty()) __builtin_trap();
    }
    return 0;
}
