/*
 * Turns a PlayerSettings value into a short key=value text and back, and carries that text to and
 * from disk. Reading runs from Read through Parse to TakeLine, which changes one setting at a time
 * in a value that starts as the defaults. Writing runs from Format to
 * DataRecordLogic::WriteFileSafely, the same replacement the saves use. Nothing is remembered
 * between calls. The keys are spelled out in both TakeLine and Format, so a new setting needs an
 * entry in each, or it is refused when read or lost at the next write.
 */
#include "logic/datarecord/PlayerSettings.h"

#include <algorithm>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/FileHelper.h"
#include "common/Log.h"
#include "logic/datarecord/DataRecordLogic.h"

namespace {

// The carriage return is stripped as well, so a file with Windows line endings reads the same once
// Parse has cut it at the newlines. A text of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The words match exactly and in lower case: "on" is taken, "On" gives nothing.
std::optional<bool> Switch(std::string_view v) {
    for (std::string_view on : {"on", "true", "yes", "1"})
        if (v == on) return true;
    for (std::string_view off : {"off", "false", "no", "0"})
        if (v == off) return false;
    return std::nullopt;
}

std::optional<int> Whole(std::string_view v, int lo, int hi) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must fill the whole text, because from_chars stops quietly at the first character
    // it cannot use: "70%" parses as 70 but is refused since the end was not reached. Empty text,
    // a leading space or plus sign, and a number too large for an int are refused too. Out of
    // range means refused, not clamped.
    if (ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi) return std::nullopt;
    return n;
}

// What is wrong with one line, or nothing when it was taken.
std::optional<std::string> TakeLine(std::string_view line, PlayerSettings& into) {
    // Only the first equals sign splits the line, so a value may hold more of them. Each branch
    // below checks its whole value before storing any of it, so a refused line leaves the settings
    // as they were; when a key comes twice, the last good line wins.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return "is not a setting (key=value)";
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (key == "sound" || key == "fullscreen" || key == "assists" || key == "speech") {
        const auto on = Switch(value);
        if (!on) return "wants on or off";
        (key == "sound"        ? into.sound
         : key == "fullscreen" ? into.fullscreen
         : key == "speech"     ? into.speech
                               : into.assists) = *on;
        return std::nullopt;
    }
    if (key == "volume") {
        const auto v = Whole(value, 0, 100);
        if (!v) return "wants a volume from 0 to 100";
        into.volume = *v;
        return std::nullopt;
    }
    if (key == "window") {
        // For "1472x828" the x is at index 4, giving 1472 and 828. The halves are not trimmed, so
        // "1472 x 828" is refused, and so is "1472x828x2", whose second half is not a whole
        // number.
        const auto x = value.find('x');
        const auto w =
            x == std::string_view::npos
                ? std::nullopt
                : Whole(value.substr(0, x), PlayerSettings::kMinWindowWidth, PlayerSettings::kMaxWindowSide);
        const auto h = x == std::string_view::npos
                           ? std::nullopt
                           : Whole(value.substr(x + 1), PlayerSettings::kMinWindowHeight,
                                   PlayerSettings::kMaxWindowSide);
        if (!w || !h)
            return "wants a size WIDTHxHEIGHT of at least " +
                   std::to_string(PlayerSettings::kMinWindowWidth) + "x" +
                   std::to_string(PlayerSettings::kMinWindowHeight);
        into.windowWidth = *w;
        into.windowHeight = *h;
        return std::nullopt;
    }
    if (key == "position") {
        const auto comma = value.find(',');
        constexpr int reach = PlayerSettings::kMaxWindowOffset;
        const auto x =
            comma == std::string_view::npos ? std::nullopt : Whole(value.substr(0, comma), -reach, reach);
        const auto y =
            comma == std::string_view::npos ? std::nullopt : Whole(value.substr(comma + 1), -reach, reach);
        if (!x || !y) return "wants a place X,Y on the desktop";
        // The flag tells a window kept at 0,0 from one that was never placed. Negative coordinates
        // are valid, as for a screen left of the first.
        into.windowPlaced = true;
        into.windowX = *x;
        into.windowY = *y;
        return std::nullopt;
    }
    if (key == "rescues" || key == "quickest") {
        // A count may be 0, but a day starts at 1, because 0 in quickestRescueDay stands for no
        // rescue yet.
        const auto v = Whole(value, key == "rescues" ? 0 : 1, PlayerSettings::kMaxCount);
        if (!v) return "wants a whole number up to " + std::to_string(PlayerSettings::kMaxCount);
        (key == "rescues" ? into.rescues : into.quickestRescueDay) = *v;
        return std::nullopt;
    }
    if (key == "language") {
        // Letters, digits and hyphens leave no room for a slash or a dot, so the code can only be
        // one plain folder name.
        const bool plain =
            !value.empty() && value.size() <= 16 && std::all_of(value.begin(), value.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
            });
        if (!plain) return "wants a language's code, such as en or zh";
        into.language = std::string(value);
        return std::nullopt;
    }
    if (key == "mods_off") {
        // The list is gathered apart and replaces the earlier set as a whole. Empty entries drop
        // out and duplicates merge: "waterfall,,other" gives two names, and an empty value gives
        // none.
        std::set<std::string> names;
        std::string_view rest = value;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            const std::string_view name = Trim(rest.substr(0, comma));
            if (!name.empty()) names.emplace(name);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        into.modsOff = std::move(names);
        return std::nullopt;
    }
    return "is not a setting this game knows";
}

// A line as it is quoted in the log: short, and only what prints.
std::string Quoted(std::string_view line) {
    std::string out;
    // The cast matters where char is signed: without it the bytes of UTF-8 letters would be
    // negative, fall below 0x20 and turn into question marks. The limit of 60 counts bytes, not
    // letters.
    for (char c : line.substr(0, 60)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return "\"" + out + (line.size() > 60 ? "...\"" : "\"");
}

}  // namespace

PlayerSettings PlayerSettingsFile::Parse(std::string_view text, const std::string& name) {
    PlayerSettings settings;
    int lineNo = 0;
    int bad = 0;
    std::string first;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines and remarks are skipped, so the number in the warning is the
        // one an editor shows.
        ++lineNo;
        const std::string_view line = Trim(raw);
        // A # opens a remark only at the start of a line; in "volume=70 # loud" it belongs to the
        // value, which is then refused.
        if (line.empty() || line.front() == '#') continue;
        const auto problem = TakeLine(line, settings);
        if (!problem) continue;
        if (++bad == 1) first = name + ":" + std::to_string(lineNo) + ": " + Quoted(line) + " " + *problem;
    }
    // One line for the whole file, however damaged: the first fault, and how many more.
    if (bad == 1) Log::Warning(first + "; the line is left out");
    if (bad > 1)
        Log::Warning(first + "; it and " + std::to_string(bad - 1) +
                     " more lines are left out, the rest is used");
    return settings;
}

// The text is built from the settings alone, so a player's own remarks and the lines Parse left
// out are not carried over. What is left out here must read back as its default.
std::string PlayerSettingsFile::Format(const PlayerSettings& s) {
    std::string text =
        "# Emberwild's settings on this machine, kept by the game (the settings page and F11).\n"
        "# sound=on|off  volume=0..100  fullscreen=on|off\n"
        "# window=WIDTHxHEIGHT  position=X,Y (the window when it is not full screen)\n"
        "# assists=on|off (rewards that spare a cost: getting up where you fell, finishing now, ...)\n"
        "# speech=on|off (the screen read aloud)\n";
    text += std::string("sound=") + (s.sound ? "on" : "off") + "\n";
    text += "volume=" + std::to_string(s.volume) + "\n";
    text += std::string("fullscreen=") + (s.fullscreen ? "on" : "off") + "\n";
    // A size of 0 x 0 is not written, since TakeLine would refuse it as below the smallest window.
    if (s.windowWidth > 0 && s.windowHeight > 0)
        text += "window=" + std::to_string(s.windowWidth) + "x" + std::to_string(s.windowHeight) + "\n";
    if (s.windowPlaced)
        text += "position=" + std::to_string(s.windowX) + "," + std::to_string(s.windowY) + "\n";
    text += std::string("speech=") + (s.speech ? "on" : "off") + "\n";
    text += std::string("assists=") + (s.assists ? "on" : "off") + "\n";
    // Each line stands on its own: what was read is written back, whatever the other holds.
    if (s.rescues > 0 || s.quickestRescueDay > 0)
        text += "# journeys that ended with the rescue, and the earliest day one did\n";
    // The literal must stay equal to the default of PlayerSettings::language; otherwise a player
    // who chose "en" would get the new default at the next start.
    if (s.language != "en") text += "language=" + s.language + "\n";
    if (!s.modsOff.empty()) {
        std::string names;
        for (const auto& n : s.modsOff) names += (names.empty() ? "" : ",") + n;
        text += "mods_off=" + names + "\n";
    }
    if (s.rescues > 0) text += "rescues=" + std::to_string(s.rescues) + "\n";
    if (s.quickestRescueDay > 0) text += "quickest=" + std::to_string(s.quickestRescueDay) + "\n";
    return text;
}

PlayerSettings PlayerSettingsFile::Read(const std::string& folder) {
    if (folder.empty()) return {};
    // The name is joined on without a separator, so the folder must already end in a slash.
    const std::string path = folder + std::string(FILE_NAME);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    const auto size = std::filesystem::file_size(path, ec);
    // The error code still holds the result of file_size here and has to be tested first, because
    // is_regular_file overwrites it.
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        Log::Warning(path + ": cannot be read as the settings, the defaults are used");
        return {};
    }
    // Checked before the buffer is made, as the buffer takes its length from the file. Exactly
    // 65536 bytes still pass.
    if (size > kMaxFileBytes) {
        Log::Warning(path + ": " + std::to_string(size) +
                     " bytes is too large for the settings, the defaults are used");
        return {};
    }
    // Binary mode keeps the bytes read equal to the size measured above; a translated line ending
    // would make the read fall short and count as a failure. A file that did not open fails at the
    // same read.
    std::ifstream file(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        Log::Warning(path + ": cannot be read as the settings, the defaults are used");
        return {};
    }
    return Parse(text, path);
}

bool PlayerSettingsFile::Write(const std::string& folder, const PlayerSettings& settings,
                               std::string& error) {
    if (folder.empty()) {
        error = "no folder to keep the settings in";
        return false;
    }
    const std::string path = folder + std::string(FILE_NAME);
    std::error_code made;
    // Given the file's path, not the folder's. This comes before the write because the temporary
    // file is made beside the final one and needs the folder to exist.
    if (!FileHelper::CreateFolderDepth(path, &made)) {
        error = "cannot make the folder: " + made.message();
        return false;
    }
    return DataRecordLogic::WriteFileSafely(path, Format(settings), error);
}
