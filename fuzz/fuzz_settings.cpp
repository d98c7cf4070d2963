// Feeds arbitrary bytes to the settings-file reader; whatever it takes from them must write out
// and read back the same, and stay within the ranges the game relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/Log.h"
#include "logic/datarecord/PlayerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const PlayerSettings read =
        PlayerSettingsFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.volume < 0 || read.volume > 100) __builtin_trap();
    if (read.windowWidth != 0 && (read.windowWidth < PlayerSettings::kMinWindowWidth ||
                                  read.windowWidth > PlayerSettings::kMaxWindowSide))
        __builtin_trap();
    if (!(PlayerSettingsFile::Parse(PlayerSettingsFile::Format(read)) == read)) __builtin_trap();
    return 0;
}
