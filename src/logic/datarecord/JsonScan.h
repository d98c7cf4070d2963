#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/CryptConvert.h"
#include "common/TextSource.h"
#include "common/Utf8.h"

// A strict JSON reader (RFC 8259) that hands every value to a handler as it reads it, with no
// document in between: a save is read straight into its records in one pass over the text.
// The handler has these members, each returning false to stop the reading:
//   Null(), Bool(bool), Integer(int64_t) for a negative whole number, Unsigned(uint64_t) for
//   one of 0 or more, Float(double, std::string_view text) for any other number (and a whole
//   number too large for 64 bits), String(std::string_view), Key(std::string_view),
//   StartObject(), EndObject(), StartArray(), EndArray().
// Texts come unescaped. Nesting deeper than `maxDepth` is refused before it is read. The text
// may still be arriving while it is read (TextSource).
namespace jsonscan {

struct Result {
    bool ok = true;
    bool stopped = false;  // the handler said stop; its own reason stands
    std::string error;     // what is not JSON, and at which byte
};

namespace detail {

inline bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Scanner {
public:
    explicit Scanner(TextSource& text) : m_Text(text) {}

    template <class Handler>
    Result Run(Handler& h, int maxDepth);

private:
    bool Fail(const char* what) {
        if (m_Result.error.empty()) m_Result.error = std::string(what) + " at byte " + std::to_string(m_Pos);
        m_Result.ok = false;
        return false;
    }
    // The handler refused: its own reason stands.
    bool Stop() {
        m_Result.ok = false;
        m_Result.stopped = true;
        return false;
    }
    bool Has(size_t pos) { return m_Text.Has(pos); }
    char At(size_t pos) const { return m_Text.Data()[pos]; }
    // Around the value a form feed or vertical tab is white space too, as trimming sees it.
    void SkipSpace(bool outside = false) {
        while (Has(m_Pos) && (IsSpace(At(m_Pos)) || (outside && (At(m_Pos) == '\f' || At(m_Pos) == '\v'))))
            ++m_Pos;
    }
    bool Literal(std::string_view word) {
        if (!Has(m_Pos + word.size() - 1) || m_Text.View(m_Pos, word.size()) != word)
            return Fail("an unknown word");
        m_Pos += word.size();
        return true;
    }
    // The string at m_Pos (on its opening quote), unescaped into `out` or viewed in place.
    bool ReadString(std::string_view& out);
    template <class Handler>
    bool ReadNumber(Handler& h);

    TextSource& m_Text;
    size_t m_Pos = 0;
    std::string m_Unescaped;
    Result m_Result;
};

inline bool Scanner::ReadString(std::string_view& out) {
    const size_t start = ++m_Pos;
    bool escaped = false, wide = false;
    while (true) {
        if (!Has(m_Pos)) return Fail("a text that never ends");
        const unsigned char c = static_cast<unsigned char>(At(m_Pos));
        if (c == '"') break;
        if (c < 0x20) return Fail("a control character inside a text");
        if (c == '\\') {
            escaped = true;
            if (!Has(++m_Pos)) return Fail("a text that never ends");
        } else if (c >= 0x80) {
            wide = true;
        }
        ++m_Pos;
    }
    const std::string_view raw = m_Text.View(start, m_Pos - start);
    ++m_Pos;  // the closing quote
    if (wide && !CryptConvert::IsValidUtf8(raw)) return Fail("a text that is not UTF-8");
    if (!escaped) {
        out = raw;
        return true;
    }
    m_Unescaped.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            m_Unescaped += raw[i];
            continue;
        }
        const char e = raw[++i];
        switch (e) {
            case '"':
            case '\\':
            case '/':
                m_Unescaped += e;
                break;
            case 'b':
                m_Unescaped += '\b';
                break;
            case 'f':
                m_Unescaped += '\f';
                break;
            case 'n':
                m_Unescaped += '\n';
                break;
            case 'r':
                m_Unescaped += '\r';
                break;
            case 't':
                m_Unescaped += '\t';
                break;
            case 'u': {
                const auto hex4 = [&](size_t at, uint32_t& v) {
                    if (at + 4 > raw.size()) return false;
                    v = 0;
                    for (size_t k = 0; k < 4; ++k) {
                        const int d = HexDigit(raw[at + k]);
                        if (d < 0) return false;
                        v = (v << 4) | static_cast<uint32_t>(d);
                    }
                    return true;
                };
                uint32_t cp = 0;
                if (!hex4(i + 1, cp)) return Fail("a \\u escape without four hex digits");
                i += 4;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a lone low surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (i + 2 >= raw.size() || raw[i + 1] != '\\' || raw[i + 2] != 'u' || !hex4(i + 3, low) ||
                        low < 0xDC00 || low > 0xDFFF)
                        return Fail("a high surrogate without its low half");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
                AppendUtf8(m_Unescaped, cp);
                break;
            }
            default:
                return Fail("an unknown escape");
        }
    }
    out = m_Unescaped;
    return true;
}

template <class Handler>
bool Scanner::ReadNumber(Handler& h) {
    const size_t start = m_Pos;
    const auto digits = [&] {
        const size_t from = m_Pos;
        while (Has(m_Pos) && At(m_Pos) >= '0' && At(m_Pos) <= '9') ++m_Pos;
        return m_Pos - from;
    };
    const bool negative = At(m_Pos) == '-';
    if (negative) ++m_Pos;
    if (Has(m_Pos) && At(m_Pos) == '0') {
        ++m_Pos;
    } else if (digits() == 0) {
        return Fail("a number without digits");
    }
    bool whole = true;
    if (Has(m_Pos) && At(m_Pos) == '.') {
        ++m_Pos;
        whole = false;
        if (digits() == 0) return Fail("a number without digits after its point");
    }
    if (Has(m_Pos) && (At(m_Pos) == 'e' || At(m_Pos) == 'E')) {
        ++m_Pos;
        whole = false;
        if (Has(m_Pos) && (At(m_Pos) == '+' || At(m_Pos) == '-')) ++m_Pos;
        if (digits() == 0) return Fail("a number without digits in its exponent");
    }
    const std::string_view text = m_Text.View(start, m_Pos - start);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (whole) {
        if (negative) {
            int64_t v = 0;
            if (std::from_chars(first, last, v).ec == std::errc()) return h.Integer(v) || Stop();
        } else {
            uint64_t v = 0;
            if (std::from_chars(first, last, v).ec == std::errc()) return h.Unsigned(v) || Stop();
        }
        // Beyond 64 bits: read as a number with a fraction, as other readers do.
    }
    double v = 0;
    const auto parsed = std::from_chars(first, last, v);
    if (parsed.ec == std::errc::result_out_of_range) v = std::strtod(std::string(text).c_str(), nullptr);
    if (!std::isfinite(v)) return Fail("a number too large for any value");
    return h.Float(v, text) || Stop();
}

template <class Handler>
Result Scanner::Run(Handler& h, int maxDepth) {
    // One entry per open container: true for an object.
    std::vector<bool> open;
    bool expectValue = true;  // a value (or a key, in an object) comes next
    bool first = true;        // the container just opened (a close may follow at once)
    // A byte-order mark may lead the text.
    if (Has(2) && m_Text.View(0, 3) == "\xEF\xBB\xBF") m_Pos = 3;
    SkipSpace(true);
    if (!Has(m_Pos)) {
        Fail("an empty text");
        return m_Result;
    }
    while (true) {
        SkipSpace();
        if (!Has(m_Pos)) {
            Fail("a text cut short");
            return m_Result;
        }
        const char c = At(m_Pos);
        if (!expectValue) {
            // After a value: a comma, the close of its container, or the end of the text.
            if (c == ',') {
                ++m_Pos;
                expectValue = true;
                first = false;
                continue;
            }
            if ((c == '}' && open.back()) || (c == ']' && !open.back())) {
                ++m_Pos;
                const bool object = open.back();
                open.pop_back();
                if (!(object ? h.EndObject() : h.EndArray())) {
                    Stop();
                    return m_Result;
                }
                if (open.empty()) break;
                continue;
            }
            Fail(open.back() ? "neither a comma nor a closing brace"
                             : "neither a comma nor a closing bracket");
            return m_Result;
        }
        // A value is due; in an object first its key and a colon.
        if (!open.empty() && open.back()) {
            if (c == '}' && first) {
                ++m_Pos;
                open.pop_back();
                if (!h.EndObject()) {
                    Stop();
                    return m_Result;
                }
                expectValue = false;
                if (open.empty()) break;
                continue;
            }
            if (c != '"') {
                Fail("a member without a quoted name");
                return m_Result;
            }
            std::string_view key;
            if (!ReadString(key)) return m_Result;
            if (!h.Key(key)) {
                Stop();
                return m_Result;
            }
            SkipSpace();
            if (!Has(m_Pos) || At(m_Pos) != ':') {
                Fail("a member name without a colon");
                return m_Result;
            }
            ++m_Pos;
            SkipSpace();
            if (!Has(m_Pos)) {
                Fail("a text cut short");
                return m_Result;
            }
        } else if (!open.empty() && At(m_Pos) == ']' && first) {
            ++m_Pos;
            open.pop_back();
            if (!h.EndArray()) {
                Stop();
                return m_Result;
            }
            expectValue = false;
            if (open.empty()) break;
            continue;
        }
        const char v = At(m_Pos);
        bool ok = true;
        if (v == '{' || v == '[') {
            if (static_cast<int>(open.size()) >= maxDepth) {
                m_Result.ok = false;
                m_Result.error = "nests deeper than " + std::to_string(maxDepth) + " levels";
                return m_Result;
            }
            ++m_Pos;
            open.push_back(v == '{');
            if (!(v == '{' ? h.StartObject() : h.StartArray())) {
                Stop();
                return m_Result;
            }
            first = true;
            continue;
        }
        if (v == '"') {
            std::string_view s;
            ok = ReadString(s) && (h.String(s) || Stop());
        } else if (v == 't') {
            ok = Literal("true") && (h.Bool(true) || Stop());
        } else if (v == 'f') {
            ok = Literal("false") && (h.Bool(false) || Stop());
        } else if (v == 'n') {
            ok = Literal("null") && (h.Null() || Stop());
        } else if (v == '-' || (v >= '0' && v <= '9')) {
            ok = ReadNumber(h);
        } else {
            ok = Fail("something that is not a value");
        }
        if (!ok) return m_Result;
        expectValue = false;
        if (open.empty()) break;
    }
    SkipSpace(true);
    if (Has(m_Pos)) Fail("more after the end of the value");
    return m_Result;
}

}  // namespace detail

template <class Handler>
Result Scan(TextSource& text, Handler& handler, int maxDepth) {
    detail::Scanner scanner(text);
    return scanner.Run(handler, maxDepth);
}

}  // namespace jsonscan
