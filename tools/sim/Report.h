#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The player's attributes at one moment of a game, for the chart (warmth stays 0 in a world
// without it).
struct Sample {
    double hour = 0;  // in-game hours since the game began
    float blood = 0, food = 0, water = 0, energy = 0, strength = 0, warmth = 0;
};

// How one game went.
struct SeedResult {
    uint64_t seed = 0;
    std::string policy;
    // How it ended: "died", "end reached", "days played", "check failed", "stuck", "crashed".
    std::string end;
    // The cause of death, the check that failed, or why the player was stuck.
    std::string cause;
    // What the game put the death down to: "hunger", "thirst", "exhaustion", "cold", "fight",
    // "wounds" (empty when the player did not die).
    std::string deathCause;
    // Night hours played, and those of them spent by a burning fire or under a roof (the place
    // kept the player's warmth from falling).
    double nightHours = 0, nightHoursKept = 0;
    // Nights played (six hours or more of one), and those spent by a fire or under a roof (three
    // hours or more of them).
    int64_t nights = 0, nightsKept = 0;
    double days = 0;  // in-game days from the start of the game to its end
    int64_t steps = 0;
    int64_t frames = 0;
    int64_t daySaves = 0;    // day saves written at sunrise, read back and checked
    int64_t roundTrips = 0;  // games saved, left and continued, checked to hold the same cards
    double seconds = 0;      // computation time of the game (its process's CPU time)
    std::map<std::string, int64_t> actions;       // by action kind
    std::map<std::string, int64_t> interactions;  // by interaction kind
    std::map<std::string, int64_t> windows;       // windows opened, by component name
    std::map<std::string, int64_t> eaten;         // what was eaten, by card name
    std::map<std::string, int64_t> gained;        // cards gained by family ("2xx")
    std::map<std::string, int64_t> lost;          // cards lost by family
    // What actions and rests gave the body, by attribute (the rises, not the drift of time).
    std::map<std::string, double> gains;
    std::vector<std::string> visited;  // scenes visited, by name, in order
    // When each place was first reached, in in-game days from the start, by name.
    std::map<std::string, double> arrived;
    // The place of the end (where the call for rescue is made) and when it was first reached;
    // a negative day when it never was.
    std::string endPlace;
    double endPlaceDay = -1;
    // The kinds of action and interaction the world's tables offer at all.
    std::vector<std::string> offeredActions, offeredInteractions;
    std::vector<Sample> samples;  // the attributes after every step that took time
    // The attributes' names and maxima, in the order of a sample's values.
    std::vector<std::pair<std::string, float>> attributes;
    std::string trace;  // the trace file written, if any
    std::string state;  // the state file written, if any
};

nlohmann::json ToJson(const SeedResult& r, bool withSamples);
SeedResult SeedResultFromJson(const nlohmann::json& j);

// Median and spread of one figure over the seeds.
struct Spread {
    double median = 0, min = 0, max = 0, p10 = 0, p90 = 0;
};
Spread SpreadOf(std::vector<double> values);

// The report over every game of a run: per game and over the games of each policy.
nlohmann::json RunReport(const std::vector<SeedResult>& results, double days, double wallSeconds);

// One line per game for the terminal, and the closing summary.
std::string SeedLine(const SeedResult& r);
std::string SummaryText(const std::vector<SeedResult>& results, double wallSeconds);
