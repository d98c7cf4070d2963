#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player (or a test) asked for on the command line.
struct GameOptions {
    bool headless = false;
    bool showHelp = false;
    std::optional<std::string> screenshotFile;
    int32_t frames = 1;
    std::optional<uint64_t> seed;
    std::optional<std::string> assetsDir;
    std::optional<std::string> saveDir;
};

struct ParsedOptions {
    GameOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseGameOptions(const std::vector<std::string>& args);
std::string GameUsage(const std::string& program);
