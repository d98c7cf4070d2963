#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A journal's seed and its short code. A seed is 40 bits; its code is eight letters and digits
// of a 32-sign alphabet without I, L, O and U (read aloud or copied by hand, they are not taken
// for 1, 0 or V), shown as two groups of four: "K7QX-2M9P". Reading a code forgives what people
// do to it: small letters, spaces and dashes anywhere, O for 0, I and L for 1.
namespace RunSeed {

constexpr uint64_t kSeedBits = 40;
constexpr uint64_t kSeedMask = (uint64_t{1} << kSeedBits) - 1;

std::string Code(uint64_t seed);
// None when the text is not a code: a sign outside the alphabet, or not eight signs.
std::optional<uint64_t> Parse(std::string_view text);

// The day as a number, YYYYMMDD, of a time in milliseconds after the Unix epoch (UTC).
int32_t UtcDay(int64_t unixMs);
// "2027-01-04" for 20270104.
std::string DayText(int32_t day);
// Today's journal: one seed a day for every player, from the date alone.
uint64_t DailySeed(int32_t day);

}  // namespace RunSeed
