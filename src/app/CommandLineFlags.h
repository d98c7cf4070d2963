#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Reads a command line one flag at a time, the same way for the game and its tools. A flag that
// takes a value accepts both "--flag VALUE" and "--flag=VALUE". A flag where a value should be
// ("--tap --frames 100") is a value left out, not a value: it is left for the next round, and the
// flag before it reports what it needs. A value that starts with "--" can still be given as
// "--flag=--value".
class FlagReader {
public:
    explicit FlagReader(const std::vector<std::string>& args) : m_Args(args) {}

    // Moves to the next word; false once the line is read.
    bool Next();
    // The word as it was written ("--seed=42").
    const std::string& Arg() const { return m_Args[m_Index]; }
    // The flag without a joined value ("--seed").
    const std::string& Name() const { return m_Name; }
    // True when a value was joined to the flag with "=".
    bool HasJoinedValue() const { return m_Joined.has_value(); }
    // The flag's value: the joined one, else the next word unless that is a flag itself.
    std::optional<std::string> Value();

private:
    const std::vector<std::string>& m_Args;
    size_t m_Next = 0;
    size_t m_Index = 0;
    std::string m_Name;
    std::optional<std::string> m_Joined;
};

// True when the whole of `text` is a number of type T (no sign where T has none, nothing after it).
template <typename T>
bool ParseFlagNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
