/*
 * Turns the simulator's command line into a ParsedSimOptions and holds the help text that
 * describes it. ParseSimOptions starts from the defaults in SimOptions, walks the arguments once
 * with a FlagReader and checks each value before storing it, so an option keeps its default until
 * a good value arrives. The first bad option ends the walk and leaves its message in `error`. The
 * caller has to look at `error` before using the options, because those read earlier are still
 * filled in.
 */
#include "SimOptions.h"

#include <cmath>

#include "app/CommandLineFlags.h"

namespace {

// "7" or "1..100".
bool ParseSeeds(const std::string& text, uint64_t& first, uint64_t& last) {
    // For "1..100" the dots are at index 1, so the first number is "1" and the last is the text
    // from index 3, "100". The order of the two ends is not checked here; the caller does that.
    const size_t dots = text.find("..");
    if (dots == std::string::npos) {
        if (!ParseFlagNumber(text, first)) return false;
        last = first;
        return true;
    }
    return ParseFlagNumber(text.substr(0, dots), first) && ParseFlagNumber(text.substr(dots + 2), last);
}

}  // namespace

const char* PolicyName(PolicyKind kind) {
    switch (kind) {
        case PolicyKind::Careless:
            return "careless";
        case PolicyKind::Goal:
            return "goal";
        // Careful shares this branch with any value outside the enumeration, so the result is
        // never null.
        default:
            return "careful";
    }
}

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args) {
    ParsedSimOptions parsed;
    SimOptions& o = parsed.options;
    // Returns a copy of `parsed` with the message set, so a branch can leave the parser with one
    // `return fail(...)`.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    FlagReader flags(args);
    while (flags.Next()) {
        const std::string& name = flags.Name();
        // A missing value and an empty one are both refused, and `into` is then left as it was.
        auto file = [&](std::optional<std::string>& into) -> bool {
            auto v = flags.Value();
            if (!v || v->empty()) return false;
            into = *v;
            return true;
        };
        if (name == "--help" || name == "-h") {
            o.showHelp = true;
        } else if (name == "--seeds") {
            auto v = flags.Value();
            uint64_t first = 0, last = 0;
            if (!v || !ParseSeeds(*v, first, last))
                return fail("--seeds needs a seed or a range of seeds, e.g. --seeds 7 or --seeds 1..100");
            // This has to come before the size check: the numbers are unsigned, so a reversed
            // range would wrap to a huge difference.
            if (last < first) return fail("--seeds " + *v + ": the range ends before it starts");
            // The difference is one less than the number of seeds: 1..100000 gives 99999 and
            // passes, 1..100001 gives 100000 and is refused. Comparing the difference also avoids
            // the overflow that adding 1 would cause for the full 64-bit range.
            if (last - first >= kSimMaxSeeds)
                return fail("--seeds " + *v + ": at most " + std::to_string(kSimMaxSeeds) +
                            " seeds in one run");
            o.firstSeed = first;
            o.lastSeed = last;
        } else if (name == "--days") {
            auto v = flags.Value();
            double days = 0;
            // The isfinite test matters for NaN, which would pass both range comparisons because
            // each of them is false for it.
            if (!v || !ParseFlagNumber(*v, days) || !std::isfinite(days) || days <= 0 || days > kSimMaxDays)
                return fail("--days needs a number of in-game days above 0 and up to 3650, e.g. --days 10");
            o.days = days;
        } else if (name == "--policy") {
            auto v = flags.Value();
            // `v` is an optional, and an empty one equals none of these words, so a missing value
            // ends in the error branch too. Each match replaces the whole list, so the last
            // --policy wins.
            if (v == "careless") {
                o.policies = {PolicyKind::Careless};
            } else if (v == "careful") {
                o.policies = {PolicyKind::Careful};
            } else if (v == "goal") {
                o.policies = {PolicyKind::Goal};
            } else if (v == "both") {
                o.policies = {PolicyKind::Careless, PolicyKind::Careful};
            } else if (v == "all") {
                o.policies = {PolicyKind::Careless, PolicyKind::Careful, PolicyKind::Goal};
            } else {
                return fail("--policy needs careless, careful, goal, both or all");
            }
        } else if (name == "--assets") {
            if (!file(o.assetsDir)) return fail("--assets needs a folder, e.g. --assets build/assets");
        } else if (name == "--report") {
            if (!file(o.reportFile)) return fail("--report needs a file name, e.g. --report sim.json");
        } else if (name == "--chart") {
            if (!file(o.chartFile)) return fail("--chart needs a file name, e.g. --chart sim.svg");
        } else if (name == "--trace") {
            if (!file(o.traceFile)) return fail("--trace needs a file name, e.g. --trace run.script");
        } else if (name == "--fail-dir") {
            auto v = flags.Value();
            if (!v || v->empty()) return fail("--fail-dir needs a folder");
            o.failDir = *v;
        } else if (name == "--jobs") {
            auto v = flags.Value();
            int jobs = 0;
            if (!v || !ParseFlagNumber(*v, jobs) || jobs < 1 || jobs > kSimMaxJobs)
                return fail("--jobs needs a whole number from 1 to " + std::to_string(kSimMaxJobs));
            o.jobs = jobs;
        } else if (name == "--max-steps") {
            auto v = flags.Value();
            int64_t steps = 0;
            if (!v || !ParseFlagNumber(*v, steps) || steps < 1 || steps > 100000000)
                return fail("--max-steps needs a whole number from 1 to 100000000");
            o.maxSteps = steps;
        } else if (name == "--quiet") {
            o.quiet = true;
        } else {
            return fail("unknown option '" + flags.Arg() + "' (try --help)");
        }
    }
    return parsed;
}

std::string SimUsage(const std::string& program) {
    // The defaults and limits in this text are typed by hand. A change to the initial values in
    // SimOptions, such as 10 days or 400000 steps, has to be made here as well.
    return "Usage: " + program +
           " [options]\n"
           "Plays the real game headless with a seeded player, checks the world and the screen after\n"
           "every step, and reports how long the player lived.\n"
           "  --seeds A..B        the seeds to play, one game each (default 1..10; one seed: --seeds 7)\n"
           "  --days N            in-game days a game lasts at most (default 10)\n"
           "  --policy P          careless (uniform among what the screen offers), careful (needs\n"
           "                      first), goal (needs first, then stocked up and on to the rescue),\n"
           "                      both (careless and careful) or all three (default careful)\n"
           "  --assets DIR        the game's assets (default: the build's assets folder)\n"
           "  --report FILE.json  write the figures of every seed and over the seeds\n"
           "  --chart FILE.svg    draw the attributes of the first seed over its hours, and the days\n"
           "                      every seed survived\n"
           "  --trace FILE        write the steps of every game as a script for emberwild --script\n"
           "                      (FILE-seedN-POLICY.script when there is more than one game)\n"
           "  --fail-dir DIR      where the trace and the state of a failed check go (default .)\n"
           "  --jobs N            games played at once, each in its own process (default 1)\n"
           "  --max-steps N       steps at most per game (default 400000)\n"
           "  --quiet             no line per game\n"
           "  --help              show this text\n"
           "Exit status: 0 when every check held in every game, 1 when one failed, 2 for a command\n"
           "line the simulator does not understand.\n";
}
