#pragma once

#include <array>
#include <cstdio>
#include <string>

// What a command run through the shell did: its status as pclose gives it (WEXITSTATUS reads
// the exit code; -1 when it could not start) and its standard output and error together.
struct CommandRun {
    int status = -1;
    std::string output;
};

inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

// The game itself, headless, with its saves in `saves`, and `args` after that.
inline CommandRun RunGame(const std::string& saves, const std::string& args) {
    return RunCommand(std::string(EW_BUILD_DIR) + "/emberwild --headless --save-dir '" + saves + "' " + args);
}
