/*
 * Turns the two environment texts into a screen size or safe insets. Both parsers split the text
 * at their separator, demand the exact number of parts and pass each through Number, so one bad
 * part rejects the whole text.
 */
#include "app/ScreenShape.h"

#include <charconv>
#include <vector>

namespace {

// The whole text must be digits: "12px" fails because parsing stops before the end. *out may be
// written even when the range check fails, so use it only after true.
bool Number(const std::string& text, int low, int high, int* out) {
    if (text.empty() || text.size() > 6) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && *out >= low && *out <= high;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Running one past the last character pushes the final part too. Empty parts are kept: "1,,2"
    // gives three, and the empty one then fails in Number.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == sep) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

}  // namespace

std::optional<ScreenSize> ParseScreenSize(const std::string& text, std::string* error) {
    const std::vector<std::string> parts = Split(text, 'x');
    ScreenSize size;
    if (parts.size() == 2 && Number(parts[0], 200, 8192, &size.width) &&
        Number(parts[1], 200, 8192, &size.height))
        return size;
    if (error)
        *error = std::string(kScreenVariable) + "=" + text + ": not WIDTHxHEIGHT, each 200 to 8192 pixels";
    return std::nullopt;
}

std::optional<ui::Stage::SafeInsets> ParseSafeInsets(const std::string& text, std::string* error) {
    const std::vector<std::string> parts = Split(text, ',');
    int v[4] = {0, 0, 0, 0};
    bool ok = parts.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) ok = Number(parts[i], 0, 2000, &v[i]);
    if (ok)
        return ui::Stage::SafeInsets{static_cast<float>(v[0]), static_cast<float>(v[1]),
                                     static_cast<float>(v[2]), static_cast<float>(v[3])};
    if (error)
        *error = std::string(kInsetsVariable) + "=" + text + ": not LEFT,TOP,RIGHT,BOTTOM, each 0 to 2000";
    return std::nullopt;
}
