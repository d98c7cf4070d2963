/*
 * Helpers for geometry, colours and reading values from text. The parsers ignore surrounding
 * spaces, insist that the rest is fully used up and return nullopt on failure, so a caller can
 * tell a bad value from a zero. Color::Parse relies on Trim, and ParsePair on ParseFloat.
 */
#include "ui/Types.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ui {

float Vec2::Length() const {
    return std::sqrt(x * x + y * y);
}

Rect Rect::Intersect(const Rect& o) const {
    float l = std::max(x, o.x);
    float t = std::max(y, o.y);
    float r = std::min(Right(), o.Right());
    float b = std::min(Bottom(), o.Bottom());
    // Rects that do not meet get zero size, not a negative one: spans 0..10 and 20..25 give 20
    // with width 0.
    if (r < l) r = l;
    if (b < t) b = t;
    return {l, t, r - l, b - t};
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view s) {
    s = text::Trim(s);
    if (s.empty() || s[0] != '#') return std::nullopt;
    s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // Six digits leave alpha at 255: #ff8000 becomes 255, 128, 0, 255.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[i * 2]);
        int lo = HexDigit(s[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color{v[0], v[1], v[2], v[3]};
}

std::string Color::ToString() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", r, g, b, a);
    return buf;
}

namespace text {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise.
    std::string copy(s);
    char* end = nullptr;
    float v = std::strtof(copy.c_str(), &end);
    // Rejects leftovers, as in 12px, and also NaN and infinity, which is what overflow yields.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts no leading plus and reports out-of-range numbers as errors.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Splits at the first comma, so 1,2,3 fails: 2,3 is not one number.
std::optional<Vec2> ParsePair(std::string_view s) {
    size_t comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto a = ParseFloat(s.substr(0, comma));
    auto b = ParseFloat(s.substr(comma + 1));
    if (!a || !b) return std::nullopt;
    return Vec2{*a, *b};
}

}  // namespace text
}  // namespace ui
