#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct Vec2 {
    float x = 0;
    float y = 0;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float Length() const;
};

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    Rect Intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    bool operator==(const Color&) const = default;
    // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
    static std::optional<Color> Parse(std::string_view text);
    std::string ToString() const;
};

// Thin text helpers shared by the layout reader and the rich text parser.
namespace text {
std::string_view Trim(std::string_view s);
std::optional<float> ParseFloat(std::string_view s);
std::optional<int> ParseInt(std::string_view s);
// "a,b" into two floats.
std::optional<Vec2> ParsePair(std::string_view s);
}  // namespace text

}  // namespace ui
