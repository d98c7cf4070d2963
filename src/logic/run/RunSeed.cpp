/*
 * Converts seeds to and from their typed code and derives the daily seed from a UTC date. Code and
 * Parse mirror each other at five bits a sign, so eight signs fill the 40 bits exactly.
 */
#include "logic/run/RunSeed.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr size_t kCodeSigns = 8;

int SignValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

namespace RunSeed {

std::string Code(uint64_t seed) {
    seed &= kSeedMask;
    std::string code(kCodeSigns, '0');
    // Fills from the right, lowest five bits first: seed 33 becomes "0000-0011".
    for (size_t i = kCodeSigns; i-- > 0;) {
        code[i] = kAlphabet[seed & 31];
        seed >>= 5;
    }
    return code.substr(0, 4) + "-" + code.substr(4);
}

std::optional<uint64_t> Parse(std::string_view text) {
    uint64_t seed = 0;
    size_t signs = 0;
    for (char c : text) {
        if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
        const int value = SignValue(c);
        // Stopping at a ninth sign keeps the result within 40 bits.
        if (value < 0 || ++signs > kCodeSigns) return std::nullopt;
        seed = (seed << 5) | static_cast<uint64_t>(value);
    }
    if (signs != kCodeSigns) return std::nullopt;
    return seed;
}

int32_t UtcDay(int64_t unixMs) {
    using namespace std::chrono;
    // Floor, not truncation, so one millisecond before the epoch falls on 19691231.
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(unixMs)));
    const year_month_day date{day};
    return static_cast<int32_t>(date.year()) * 10000 +
           static_cast<int32_t>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int32_t>(static_cast<unsigned>(date.day()));
}

std::string DayText(int32_t day) {
    char text[16];
    // The remainders bound each field, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day / 10000 % 10000, day / 100 % 100, day % 100);
    return text;
}

uint64_t DailySeed(int32_t day) {
    // A fixed mix of the date: the same on every machine, and nothing like the next day's.
    return Mix(0x656D626572776C64ull ^ static_cast<uint64_t>(day)) & kSeedMask;
}

}  // namespace RunSeed
