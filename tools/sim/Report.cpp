/*
 * Turns the results of finished games into JSON, into a report grouped by policy, and into text
 * for the terminal. ToJson and SeedResultFromJson are two halves of one format: a key renamed in
 * one has to be renamed in the other, or the reader silently falls back to a default. RunReport
 * and SummaryText collect the distinct policy names first, then gather the figures of each
 * policy's games into lists and reduce those with SpreadOf, which sorts them before Quantile reads
 * them. Nothing is kept between calls; the output follows from the results and figures passed in.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

using nlohmann::json;

namespace {

// The star in the format takes the precision from digits, so Fixed(2.346, 2) gives 2.35. snprintf
// never writes past the buffer: a number too long for it would be cut short but still terminated.
std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Shifts the wanted digits before the point, rounds there and shifts back: 2.3456 with 3 digits
// becomes 2345.6, then 2346, then 2.346. Halves go away from zero. The result stays a number, so
// the JSON holds a figure and not text.
double Rounded(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// Rounding happens only here, on the way out; the Spread itself keeps full precision.
json SpreadJson(const Spread& s, int digits) {
    return json{{"median", Rounded(s.median, digits)},
                {"min", Rounded(s.min, digits)},
                {"p10", Rounded(s.p10, digits)},
                {"p90", Rounded(s.p90, digits)},
                {"max", Rounded(s.max, digits)}};
}

// The value at a share of the sorted values, between neighbours.
double Quantile(const std::vector<double>& sorted, double q) {
    // Must come before the next line: size() is unsigned, so size() - 1 on an empty list would
    // wrap round to a huge index.
    if (sorted.empty()) return 0;
    // A fractional index into the list. For 10, 20, 30, 40, 50 and q 0.1 it is 0.4, so low is 0,
    // high is 1 and the result is 10 + 10 * 0.4 = 14.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const size_t low = static_cast<size_t>(std::floor(at));
    // With a single value, or q at 1, low is already the last index; the cap keeps high inside the
    // list, and the difference then adds nothing.
    const size_t high = std::min(sorted.size() - 1, low + 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

// Adds up one map field over the games, key by key; the member pointer picks the field, so one
// function serves them all. The totals are int64_t, so a map of doubles such as gains would lose
// its fractions here.
template <typename Map>
json Sum(const std::vector<const SeedResult*>& games, Map SeedResult::*field) {
    std::map<std::string, int64_t> total;
    for (const SeedResult* g : games)
        for (const auto& [k, v] : g->*field) total[k] += v;
    return total;
}

// The kinds the world offers that no game of the list played.
std::vector<std::string> NeverPlayed(const std::vector<const SeedResult*>& games,
                                     std::vector<std::string> SeedResult::*offered,
                                     std::map<std::string, int64_t> SeedResult::*played) {
    // First the union of what the games offered, then everything played is struck out. The second
    // loop has to wait for the first to finish, since a kind played in one game may be offered by
    // a later one. The counts are not looked at: a key in the played map is enough.
    std::set<std::string> left;
    for (const SeedResult* g : games) left.insert((g->*offered).begin(), (g->*offered).end());
    for (const SeedResult* g : games)
        for (const auto& [kind, n] : g->*played) left.erase(kind);
    return {left.begin(), left.end()};
}

}  // namespace

// Several doubles are rounded, so a result read back can differ from the original in the last
// digits. An end place never reached is written as null, not as its negative marker.
json ToJson(const SeedResult& r, bool withSamples) {
    json j{{"seed", r.seed},
           {"policy", r.policy},
           {"end", r.end},
           {"cause", r.cause},
           {"death cause", r.deathCause},
           {"night hours", Rounded(r.nightHours, 2)},
           {"night hours kept warm", Rounded(r.nightHoursKept, 2)},
           {"nights", r.nights},
           {"nights by a fire or under a roof", r.nightsKept},
           {"days", Rounded(r.days, 3)},
           {"steps", r.steps},
           {"frames", r.frames},
           {"day saves checked", r.daySaves},
           {"saved, left and continued", r.roundTrips},
           {"seconds", Rounded(r.seconds, 3)},
           {"actions", r.actions},
           {"interactions", r.interactions},
           {"windows", r.windows},
           {"eaten", r.eaten},
           {"gained", r.gained},
           {"lost", r.lost},
           {"gains", r.gains},
           {"visited", r.visited},
           {"arrived", r.arrived},
           {"end place", r.endPlace},
           {"end place day", r.endPlaceDay >= 0 ? json(Rounded(r.endPlaceDay, 3)) : json(nullptr)},
           {"offered actions", r.offeredActions},
           {"offered interactions", r.offeredInteractions}};
    // The two file names are left out when empty; the reader's default for a missing key is the
    // empty string, so nothing is lost.
    if (!r.trace.empty()) j["trace"] = r.trace;
    if (!r.state.empty()) j["state"] = r.state;
    // Samples and attributes go together, because the attribute names explain the columns of the
    // samples.
    if (withSamples) {
        json samples = json::array();
        // Each sample is a bare array of seven numbers, known only by position. The order here
        // must match the one in SeedResultFromJson.
        for (const auto& s : r.samples)
            samples.push_back({Rounded(s.hour, 3), s.blood, s.food, s.water, s.energy, s.strength, s.warmth});
        j["samples"] = std::move(samples);
        json attributes = json::array();
        for (const auto& [name, max] : r.attributes) attributes.push_back({{"name", name}, {"max", max}});
        j["attributes"] = std::move(attributes);
    }
    return j;
}

// Missing keys leave the defaults of SeedResult. j has to be an object: value() throws on anything
// else, and also when a key is present with a type it cannot convert.
SeedResult SeedResultFromJson(const json& j) {
    SeedResult r;
    r.seed = j.value("seed", uint64_t{0});
    r.policy = j.value("policy", std::string{});
    r.end = j.value("end", std::string{});
    r.cause = j.value("cause", std::string{});
    r.deathCause = j.value("death cause", std::string{});
    r.nightHours = j.value("night hours", 0.0);
    r.nightHoursKept = j.value("night hours kept warm", 0.0);
    r.nights = j.value("nights", int64_t{0});
    r.nightsKept = j.value("nights by a fire or under a roof", int64_t{0});
    r.days = j.value("days", 0.0);
    r.steps = j.value("steps", int64_t{0});
    r.frames = j.value("frames", int64_t{0});
    r.daySaves = j.value("day saves checked", int64_t{0});
    r.roundTrips = j.value("saved, left and continued", int64_t{0});
    r.seconds = j.value("seconds", 0.0);
    // A missing key or one that is not an object leaves the field empty instead of throwing. The
    // values inside still have to be numbers.
    auto map = [&](const char* key, std::map<std::string, int64_t>& into) {
        if (j.contains(key) && j[key].is_object()) into = j[key].get<std::map<std::string, int64_t>>();
    };
    map("actions", r.actions);
    map("interactions", r.interactions);
    map("windows", r.windows);
    map("eaten", r.eaten);
    map("gained", r.gained);
    map("lost", r.lost);
    // Read apart from the lambda above, which only takes maps of int64_t; gains and arrived hold
    // doubles.
    if (j.contains("gains") && j["gains"].is_object())
        r.gains = j["gains"].get<std::map<std::string, double>>();
    auto list = [&](const char* key, std::vector<std::string>& into) {
        if (j.contains(key) && j[key].is_array()) into = j[key].get<std::vector<std::string>>();
    };
    list("visited", r.visited);
    if (j.contains("arrived") && j["arrived"].is_object())
        r.arrived = j["arrived"].get<std::map<std::string, double>>();
    r.endPlace = j.value("end place", std::string{});
    // The null written for a place never reached fails this test, so the day stays at -1. Plain
    // value() would throw on the null.
    if (j.contains("end place day") && j["end place day"].is_number())
        r.endPlaceDay = j["end place day"].get<double>();
    list("offered actions", r.offeredActions);
    list("offered interactions", r.offeredInteractions);
    r.trace = j.value("trace", std::string{});
    r.state = j.value("state", std::string{});
    if (j.contains("samples") && j["samples"].is_array())
        for (const auto& s : j["samples"]) {
            // The indices below run to 6, so a row of any other length is skipped and the rest are
            // still read.
            if (!s.is_array() || s.size() != 7) continue;
            r.samples.push_back({s[0].get<double>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>(),
                                 s[4].get<float>(), s[5].get<float>(), s[6].get<float>()});
        }
    if (j.contains("attributes") && j["attributes"].is_array())
        for (const auto& a : j["attributes"])
            if (a.is_object())
                r.attributes.emplace_back(a.value("name", std::string{}), a.value("max", 0.0f));
    return r;
}

// Takes the list by value, so sorting leaves the caller's order alone. An empty list gives all
// zeros, which look like real figures; callers that must tell the two apart check for emptiness
// first. For 1, 2, 4, 8 the median lies at index 1.5 and comes out as 3.
Spread SpreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    s.median = Quantile(values, 0.5);
    s.p10 = Quantile(values, 0.1);
    s.p90 = Quantile(values, 0.9);
    return s;
}

json RunReport(const std::vector<SeedResult>& results, double days, double wallSeconds) {
    json report;
    report["days asked"] = days;
    report["wall seconds"] = Rounded(wallSeconds, 2);
    std::set<std::string> policies;
    for (const auto& r : results) policies.insert(r.policy);
    json over = json::object();
    for (const auto& policy : policies) {
        // Pointers into results, valid because results is not changed while the report is built.
        std::vector<const SeedResult*> games;
        for (const auto& r : results)
            if (r.policy == policy) games.push_back(&r);
        std::vector<double> survived, steps, framesPerDay, secondsPerDay, endPlaceDays, nightShares;
        std::string endPlace;
        std::map<std::string, int64_t> ends, causes;
        double totalDays = 0, totalSeconds = 0;
        for (const SeedResult* g : games) {
            survived.push_back(g->days);
            steps.push_back(static_cast<double>(g->steps));
            ++ends[g->end];
            // One name is kept per policy, the last non-empty one, so the games of a policy are
            // taken to share their end place.
            if (!g->endPlace.empty()) endPlace = g->endPlace;
            if (g->endPlaceDay >= 0) endPlaceDays.push_back(g->endPlaceDay);
            // Without a death cause, the text of the cause up to its first semicolon is the key;
            // with no semicolon, find gives npos and substr keeps the whole text.
            if (g->end == "died")
                ++causes[g->deathCause.empty() ? g->cause.substr(0, g->cause.find(';')) : g->deathCause];
            // A game with no counted night has no share and would divide by zero, so it is left
            // out rather than entered as 0.
            if (g->nights > 0)
                nightShares.push_back(static_cast<double>(g->nightsKept) / static_cast<double>(g->nights));
            totalDays += g->days;
            totalSeconds += g->seconds;
            // Per-day rates of a game that ended almost at once would be huge or divide by zero.
            // Such a game still counts in the totals above.
            if (g->days > 0.01) {
                framesPerDay.push_back(static_cast<double>(g->frames) / g->days);
                secondsPerDay.push_back(g->seconds / g->days);
            }
        }
        json p;
        p["games"] = games.size();
        p["days survived"] = SpreadJson(SpreadOf(survived), 2);
        p["steps"] = SpreadJson(SpreadOf(steps), 0);
        p["ends"] = ends;
        // The place of the end: how many games got there, and on which day (those that did).
        p["end place"] = endPlace;
        p["end place reached"] = endPlaceDays.size();
        // Null instead of a spread of zeros, which would read as reached on day 0.
        p["end place day"] = endPlaceDays.empty() ? json(nullptr) : SpreadJson(SpreadOf(endPlaceDays), 2);
        p["causes of death"] = causes;
        // Alive at the end of each day: the games that had not died by then (a game that reached
        // the end or played its days counts as alive).
        json alive = json::array();
        // The cast drops a fraction: 2.5 days asked gives entries for days 1 and 2.
        for (int day = 1; day <= static_cast<int>(days); ++day) {
            int64_t n = 0;
            // The condition adds 0 or 1. A game that died after 3.2 days counts for days 1 to 3
            // and not for day 4; a game with any other end counts for every day.
            for (const SeedResult* g : games) n += g->end != "died" || g->days >= day;
            alive.push_back(n);
        }
        p["alive at the end of day"] = std::move(alive);
        // The share of the nights spent by a fire or under a roof, and the games that spent most
        // of their nights so.
        p["nights by a fire or under a roof"] = SpreadJson(SpreadOf(nightShares), 2);
        // Strictly more than half: 3 of 6 nights is 0.5 and does not count. SummaryText uses the
        // same limit.
        p["games with most nights kept warm"] =
            std::count_if(nightShares.begin(), nightShares.end(), [](double v) { return v > 0.5; });
        p["frames per in-game day"] = SpreadJson(SpreadOf(framesPerDay), 0);
        p["seconds per in-game day"] = SpreadJson(SpreadOf(secondsPerDay), 4);
        // Total days over total seconds, not a mean of the games' rates, so long games weigh more:
        // 10 days in 2 s and 1 day in 1 s give 11 / 3 = 3.67.
        p["in-game days per second of one core"] =
            totalSeconds > 0 ? Rounded(totalDays / totalSeconds, 2) : 0.0;
        // What the body got per in-game day, by attribute, over the games.
        std::map<std::string, std::vector<double>> perDay;
        // A gain early in a very short game would give an inflated daily rate, hence the minimum
        // of a quarter day. A game without an entry for an attribute adds no zero, so each spread
        // covers only the games that have one.
        for (const SeedResult* g : games)
            if (g->days > 0.25)
                for (const auto& [name, gain] : g->gains) perDay[name].push_back(gain / g->days);
        json gainsPerDay = json::object();
        for (auto& [name, values] : perDay) gainsPerDay[name] = SpreadJson(SpreadOf(values), 1);
        p["gains per in-game day"] = std::move(gainsPerDay);
        p["actions"] = Sum(games, &SeedResult::actions);
        p["interactions"] = Sum(games, &SeedResult::interactions);
        p["actions never played"] = NeverPlayed(games, &SeedResult::offeredActions, &SeedResult::actions);
        p["interactions never played"] =
            NeverPlayed(games, &SeedResult::offeredInteractions, &SeedResult::interactions);
        p["windows"] = Sum(games, &SeedResult::windows);
        p["eaten"] = Sum(games, &SeedResult::eaten);
        p["gained"] = Sum(games, &SeedResult::gained);
        p["lost"] = Sum(games, &SeedResult::lost);
        over[policy] = std::move(p);
    }
    report["over the games"] = std::move(over);
    json games = json::array();
    // Without samples and attributes, which would add a row per sample to every game.
    for (const auto& r : results) games.push_back(ToJson(r, false));
    report["games"] = std::move(games);
    return report;
}

// The cause, end place, trace and state are added only when there is something to show. The last
// two start new lines, so the result can span several lines; it has no closing newline.
std::string SeedLine(const SeedResult& r) {
    std::string line = "seed " + std::to_string(r.seed) + " " + r.policy + ": " + r.end + " after " +
                       Fixed(r.days, 2) + " days, " + std::to_string(r.steps) + " steps, " +
                       std::to_string(r.frames) + " frames, " + Fixed(r.seconds, 2) + " s";
    if (!r.cause.empty()) line += " (" + r.cause + ")";
    if (r.endPlaceDay >= 0) line += "; " + r.endPlace + " reached after " + Fixed(r.endPlaceDay, 2) + " days";
    if (!r.trace.empty()) line += "\n  trace: " + r.trace;
    if (!r.state.empty()) line += "\n  state: " + r.state;
    return line;
}

std::string SummaryText(const std::vector<SeedResult>& results, double wallSeconds) {
    std::set<std::string> policies;
    for (const auto& r : results) policies.insert(r.policy);
    std::string text;
    for (const auto& policy : policies) {
        std::vector<double> days, endPlaceDays, nights;
        std::string endPlace;
        double totalDays = 0, seconds = 0;
        int failed = 0, alive = 0, kept = 0;
        std::map<std::string, int> causes;
        for (const auto& r : results) {
            if (r.policy != policy) continue;
            days.push_back(r.days);
            if (!r.endPlace.empty()) endPlace = r.endPlace;
            if (r.endPlaceDay >= 0) endPlaceDays.push_back(r.endPlaceDay);
            totalDays += r.days;
            seconds += r.seconds;
            // The condition adds 0 or 1. The failed count is separate from alive and deaths below,
            // where only an end of "died" matters.
            failed += r.end == "check failed" || r.end == "crashed";
            // A death with no recorded cause is listed as unknown here, whereas RunReport falls
            // back on the cause text.
            if (r.end == "died")
                ++causes[r.deathCause.empty() ? std::string("unknown") : r.deathCause];
            else
                ++alive;
            if (r.nights > 0) {
                const double share = static_cast<double>(r.nightsKept) / static_cast<double>(r.nights);
                nights.push_back(share);
                kept += share > 0.5;
            }
        }
        const Spread s = SpreadOf(days);
        // The policy name came from the results, so days holds at least one game. With no time
        // measured the rate is shown as a dash instead of dividing by zero.
        text += policy + ": " + std::to_string(days.size()) + " games, days survived median " +
                Fixed(s.median, 2) + " (min " + Fixed(s.min, 2) + ", max " + Fixed(s.max, 2) + "), " +
                (seconds > 0 ? Fixed(totalDays / seconds, 2) : std::string("-")) +
                " in-game days per CPU second" +
                (failed ? ", " + std::to_string(failed) + " failed" : std::string()) + "\n";
        text += "  alive at the end: " + std::to_string(alive) + " of " + std::to_string(days.size()) +
                "; deaths by cause:";
        for (const auto& [cause, n] : causes) text += " " + cause + " " + std::to_string(n);
        text += "\n";
        // The total in this line is the number of games with a counted night, which can be smaller
        // than the number of games above.
        if (!nights.empty()) {
            const Spread n = SpreadOf(nights);
            text += "  nights by a fire or under a roof: median share " + Fixed(n.median, 2) + "; " +
                    std::to_string(kept) + " of " + std::to_string(nights.size()) +
                    " games spent most of their nights so\n";
        }
        if (!endPlace.empty()) {
            text += "  " + endPlace + " reached in " + std::to_string(endPlaceDays.size()) + " of " +
                    std::to_string(days.size()) + " games";
            // When no game got there, the line ends after the count, so the zeros of an empty
            // spread are never printed as days.
            if (!endPlaceDays.empty()) {
                const Spread t = SpreadOf(endPlaceDays);
                text += ", after days median " + Fixed(t.median, 2) + " (min " + Fixed(t.min, 2) + ", p10 " +
                        Fixed(t.p10, 2) + ", p90 " + Fixed(t.p90, 2) + ", max " + Fixed(t.max, 2) + ")";
            }
            text += "\n";
        }
    }
    text += "wall time " + Fixed(wallSeconds, 2) + " s\n";
    return text;
}
