#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How the simulated player plays: uniformly among what the screen offers, needs first, or needs
// first and then straight for the rescue.
enum class PolicyKind { Careless, Careful, Goal };

const char* PolicyName(PolicyKind kind);

// What the simulator was asked for on its command line.
struct SimOptions {
    uint64_t firstSeed = 1;
    uint64_t lastSeed = 10;
    double days = 10;
    std::vector<PolicyKind> policies{PolicyKind::Careful};
    std::optional<std::string> assetsDir;
    std::optional<std::string> reportFile;
    std::optional<std::string> chartFile;
    std::optional<std::string> traceFile;
    // Where the trace and the state of a failed check go (the current folder by default).
    std::string failDir = ".";
    // Seeds played at once, each in a process of its own.
    int jobs = 1;
    // Steps at most per seed, so a player that loops on a screen ends.
    int64_t maxSteps = 400000;
    bool quiet = false;
    bool showHelp = false;

    uint64_t SeedCount() const { return lastSeed - firstSeed + 1; }
};

struct ParsedSimOptions {
    SimOptions options;
    std::string error;  // empty when the command line was understood
};

// The most seeds and days one run may ask for, so a mistyped number does not run for a year.
constexpr uint64_t kSimMaxSeeds = 100000;
constexpr double kSimMaxDays = 3650;
constexpr int kSimMaxJobs = 256;

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsage(const std::string& program);
