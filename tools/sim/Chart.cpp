/*
 * Turns simulated games into one SVG string: the curves of a featured game on top, and below them
 * a bar chart of days survived with a row for each policy. Small helpers write single elements,
 * the two panel functions place them on a fixed-width canvas and return their markup, and ChartSvg
 * sizes the page and joins the parts. Later elements paint over earlier ones, so each panel writes
 * its frame and grid before its data. No state is kept between calls.
 */
#include "Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Sizes are in SVG user units. The plot is 1100 - 70 - 170 = 860 wide, and the legends start 16 to
// the right of it.
constexpr double kWidth = 1100;
constexpr double kLeft = 70, kRight = 170;  // room for the axis labels and the legend
constexpr double kTopPanel = 60, kTopHeight = 300;
constexpr double kRowHeight = 150, kRowGap = 70;

// One colour per attribute, in sample order: health, hunger, thirst, energy, strength, warmth.
constexpr const char* kColours[] = {"#d64541", "#e58e26", "#2e86de", "#8e44ad", "#27ae60", "#7f8c8d"};

// Rounds to one decimal and drops a final ".0", so 12.0 gives "12" and 6.54 gives "6.5".
// Coordinates and shown values both pass through here.
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// Works in one pass over the input, so the ampersands it writes are not escaped again. Double
// quotes are covered because attributes here are written between them.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Escapes the text itself, so callers pass it raw; escaping first would show the entities to the
// reader. The anchor and colour go in unescaped, and y is the baseline.
std::string Text(double x, double y, const std::string& text, const char* anchor = "start", int size = 13,
                 const char* colour = "#333") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-size=\"" + std::to_string(size) +
           "\" fill=\"" + colour + "\" text-anchor=\"" + anchor + "\">" + Escape(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* colour, double width = 1,
                 const char* dash = nullptr) {
    std::string s = "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" +
                    Num(y2) + "\" stroke=\"" + colour + "\" stroke-width=\"" + Num(width) + "\"";
    if (dash) s += std::string(" stroke-dasharray=\"") + dash + "\"";
    return s + "/>\n";
}

// The bars and their legend both take colours from here, which keeps them in step. An end not
// listed falls through to grey.
const char* EndColour(const std::string& end) {
    if (end == "died") return "#d64541";
    if (end == "days played") return "#27ae60";
    if (end == "end reached") return "#f1c40f";
    return "#7f8c8d";
}

// A step of 1, 2, 5, 10, ... that splits `range` into at most `most` parts.
double NiceStep(double range, int most) {
    // For a range of 100 and at most 5 parts, steps 1, 2 and 5 give too many, 10 gives ten, and 20
    // gives exactly five, so 20 is returned. The step is never below 1.
    double step = 1;
    while (range / step > most) {
        if (range / (step * 2) <= most) return step * 2;
        if (range / (step * 5) <= most) return step * 5;
        step *= 10;
    }
    return step;
}

std::string AttributePanel(const SeedResult& g) {
    std::string svg;
    const double plotW = kWidth - kLeft - kRight;
    const double top = kTopPanel, bottom = kTopPanel + kTopHeight;
    // Starting at a day keeps the division in x away from zero and stops a short game from being
    // stretched over the full width.
    double hours = 24;
    for (const auto& s : g.samples) hours = std::max(hours, s.hour);
    float most = 100;
    for (const auto& [name, max] : g.attributes) most = std::max(most, max);
    const auto x = [&](double h) { return kLeft + plotW * h / hours; };
    // SVG y grows downwards, so values are subtracted from the bottom edge: with a scale of 100, a
    // value of 50 lands at 360 - 150 = 210.
    const auto y = [&](double v) { return bottom - kTopHeight * v / most; };

    svg += Text(kLeft, top - 22,
                "Seed " + std::to_string(g.seed) + " (" + g.policy +
                    "): the attributes over the in-game hours; " + g.end + " after " + Num(g.days) + " days",
                "start", 15, "#111");
    svg += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(top) + "\" width=\"" + Num(plotW) + "\" height=\"" +
           Num(kTopHeight) + "\" fill=\"#fafafa\" stroke=\"#bbb\"/>\n";
    // The small slack keeps a grid line that falls on the maximum itself.
    for (double v = 0; v <= most + 0.01; v += NiceStep(most, 5)) {
        svg += Line(kLeft, y(v), kLeft + plotW, y(v), "#e4e4e4");
        svg += Text(kLeft - 8, y(v) + 4, Num(v), "end", 11);
    }
    // Quarter or half days for a short game, whole days for a long one.
    const double dayStep = hours <= 48 ? 6 : hours <= 120 ? 12 : NiceStep(hours / 24, 15) * 24;
    // A 72 hour game is marked every 12 hours; one of 480 hours is 20 days, which NiceStep splits
    // by 2 days, so every 48 hours.
    for (double h = 0; h <= hours + 0.01; h += dayStep) {
        svg += Line(x(h), top, x(h), bottom, "#e4e4e4");
        svg += Text(x(h), bottom + 16, Num(h) + " h", "middle", 11);
    }
    svg += Text(kLeft + plotW / 2, bottom + 34,
                "in-game hours since the game began (" + Num(hours) + " in all)", "middle", 12);
    // The bound of six matches the colours and the values array below. The attributes must come in
    // the same order as that array, since one index picks the name, the colour and the value.
    for (size_t a = 0; a < g.attributes.size() && a < 6; ++a) {
        std::string points;
        for (const auto& s : g.samples) {
            const float values[] = {s.blood, s.food, s.water, s.energy, s.strength, s.warmth};
            points += Num(x(s.hour)) + "," + Num(y(values[a])) + " ";
        }
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(kColours[a]) +
               "\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
        const double ly = top + 14 + 22 * static_cast<double>(a);
        svg += Line(kLeft + plotW + 16, ly - 4, kLeft + plotW + 40, ly - 4, kColours[a], 3);
        svg +=
            Text(kLeft + plotW + 46, ly, g.attributes[a].first + " (of " + Num(g.attributes[a].second) + ")");
    }
    return svg;
}

std::string SurvivalPanel(const std::vector<SeedResult>& all, double daysAsked, double top) {
    std::string svg;
    std::map<std::string, std::vector<const SeedResult*>> byPolicy;
    // The rows hold pointers into `all`, so sorting them leaves the caller's list as it was. The
    // map puts the rows in order of policy name.
    for (const auto& r : all) byPolicy[r.policy].push_back(&r);
    double most = daysAsked;
    // One scale serves every row, so bars can be compared between policies, and a game that
    // outlasted the days asked for still fits.
    for (const auto& r : all) most = std::max(most, r.days);
    const double plotW = kWidth - kLeft - kRight;
    double rowTop = top;
    for (auto& [policy, games] : byPolicy) {
        std::sort(games.begin(), games.end(),
                  [](const SeedResult* a, const SeedResult* b) { return a->seed < b->seed; });
        const double bottom = rowTop + kRowHeight;
        const auto y = [&](double d) { return bottom - kRowHeight * d / most; };
        std::vector<double> days;
        for (const auto* g : games) days.push_back(g->days);
        std::sort(days.begin(), days.end());
        // The two indices coincide for an odd count and straddle the middle for an even one: days
        // 3, 5, 8, 10 give (5 + 8) / 2 = 6.5.
        const double median = days.empty() ? 0 : (days[(days.size() - 1) / 2] + days[days.size() / 2]) / 2;
        svg += Text(kLeft, rowTop - 10,
                    "Days survived, " + policy + " (" + std::to_string(games.size()) + " seeds, median " +
                        Num(median) + ")",
                    "start", 15, "#111");
        svg += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(rowTop) + "\" width=\"" + Num(plotW) +
               "\" height=\"" + Num(kRowHeight) + "\" fill=\"#fafafa\" stroke=\"#bbb\"/>\n";
        for (double d = 0; d <= most + 0.01; d += NiceStep(most, 4)) {
            svg += Line(kLeft, y(d), kLeft + plotW, y(d), "#e4e4e4");
            svg += Text(kLeft - 8, y(d) + 4, Num(d), "end", 11);
        }
        const double slot = plotW / static_cast<double>(std::max<size_t>(games.size(), 1));
        // With 20 games a slot is 43 wide and its bar 34.4, centred in it. The floor of 1 keeps
        // bars visible once there are more than 688 games.
        const double bar = std::max(1.0, slot * 0.8);
        for (size_t i = 0; i < games.size(); ++i) {
            const SeedResult* g = games[i];
            const double x = kLeft + slot * static_cast<double>(i) + (slot - bar) / 2;
            // The title element is the bar's hover text. It is written directly, not through Text,
            // so the strings are escaped here.
            svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y(g->days)) + "\" width=\"" + Num(bar) +
                   "\" height=\"" + Num(bottom - y(g->days)) + "\" fill=\"" + EndColour(g->end) +
                   "\"><title>seed " + std::to_string(g->seed) + ": " + Escape(g->end) + " after " +
                   Num(g->days) + " days" + (g->cause.empty() ? "" : " (" + Escape(g->cause) + ")") +
                   "</title></rect>\n";
            // At 40 games a slot is still 21.5 wide; beyond that the seeds are left to the hover
            // text.
            if (games.size() <= 40)
                svg += Text(x + bar / 2, bottom + 14, std::to_string(g->seed), "middle", 10);
        }
        // Drawn after the bars so that it stays visible across them.
        svg += Line(kLeft, y(median), kLeft + plotW, y(median), "#111", 1.5, "6,4");
        rowTop = bottom + kRowGap;
    }
    // The legend of the bars' colours.
    double ly = top + 14;
    // The legend stands beside the first row only. "check failed" has no colour of its own and
    // shows the grey of the fallback.
    for (const char* end : {"died", "days played", "end reached", "check failed"}) {
        svg += "<rect x=\"" + Num(kLeft + plotW + 16) + "\" y=\"" + Num(ly - 10) +
               "\" width=\"24\" height=\"12\" fill=\"" + EndColour(end) + "\"/>\n";
        svg += Text(kLeft + plotW + 46, ly, end);
        ly += 22;
    }
    svg += Line(kLeft + plotW + 16, ly - 4, kLeft + plotW + 40, ly - 4, "#111", 1.5, "6,4");
    svg += Text(kLeft + plotW + 46, ly, "median");
    return svg;
}

}  // namespace

std::string ChartSvg(const SeedResult& featured, const std::vector<SeedResult>& all, double daysAsked) {
    std::map<std::string, int> policies;
    for (const auto& r : all) ++policies[r.policy];
    // The 90 below the upper panel holds its hour labels, the axis caption and the title of the
    // first row.
    const double survivalTop = kTopPanel + kTopHeight + 90;
    // Counts distinct policies just as SurvivalPanel groups them, so each row has its space: two
    // policies give 450 + 2 * 220 + 10 = 900.
    const double height = survivalTop + static_cast<double>(policies.size()) * (kRowHeight + kRowGap) + 10;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" +
                      Num(height) + "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(height) +
                      "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += AttributePanel(featured);
    svg += SurvivalPanel(all, daysAsked, survivalTop);
    svg += "</svg>\n";
    return svg;
}
