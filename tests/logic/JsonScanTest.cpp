// The save's JSON reader against a long-trusted one: the same texts accepted, the same values
// handed on in the same order, on hand-written cases and on thousands of damaged saves.
#include "logic/datarecord/JsonScan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

#include "logic/datarecord/RecordJson.h"

namespace {

// Every value as one line of text: what both readers must agree on.
struct Recorder {
    // The order counts: Agree compares two of these lists element by element, so a value that is
    // missing, repeated or handed on too early shows as a difference.
    std::vector<std::string> events;
    bool Null() { return Add("null"); }
    bool Bool(bool v) { return Add(v ? "true" : "false"); }
    // The prefix keeps the kind of number in the event, so a reader that hands 5 on as signed and
    // one that hands it on as unsigned do not agree.
    bool Integer(int64_t v) { return Add("int " + std::to_string(v)); }
    bool Unsigned(uint64_t v) { return Add("uint " + std::to_string(v)); }
    // Keeps the number as it was spelled and drops the double: 1e5 and 100000.0 are different
    // events, and the rounding of the parsed value plays no part in the comparison.
    bool Float(double, std::string_view text) { return Add("float " + std::string(text)); }
    bool String(std::string_view s) { return Add("string " + std::string(s)); }
    bool Key(std::string_view s) { return Add("key " + std::string(s)); }
    bool StartObject() { return Add("{"); }
    bool EndObject() { return Add("}"); }
    bool StartArray() { return Add("["); }
    bool EndArray() { return Add("]"); }
    // Each handler ends here and returns true, which in a SAX reader means go on, so the recorder
    // itself never stops a scan.
    bool Add(std::string e) {
        events.push_back(std::move(e));
        return true;
    }
};

// Passes the trusted reader's callbacks on to a Recorder, so both sides build their lines with the
// same code and a difference can only come from the readers.
struct TrustedRecorder : nlohmann::json_sax<nlohmann::json> {
    Recorder r;
    bool null() override { return r.Null(); }
    bool boolean(bool v) override { return r.Bool(v); }
    bool number_integer(number_integer_t v) override { return r.Integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return r.Unsigned(v); }
    // The value goes in as 0 because Recorder::Float looks only at the text.
    bool number_float(number_float_t, const string_t& text) override { return r.Float(0, text); }
    bool string(string_t& s) override { return r.String(s); }
    // JSON text has no binary values; the override is here because the base class declares it pure
    // virtual.
    bool binary(binary_t&) override { return r.Add("binary"); }
    bool start_object(std::size_t) override { return r.StartObject(); }
    bool key(string_t& s) override { return r.Key(s); }
    bool end_object() override { return r.EndObject(); }
    bool start_array(std::size_t) override { return r.StartArray(); }
    bool end_array() override { return r.EndArray(); }
    // Returning false makes sax_parse return false, so a syntax error becomes an ordinary verdict
    // that Agree can compare.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

// Both readers on one text: true when they agree (the same verdict, and the same values when
// both accept).
::testing::AssertionResult Agree(const std::string& text) {
    Recorder ours;
    WholeText whole(text);
    // 1000 levels are far more than the texts given to Agree ever nest, so the depth limit does
    // not make the verdicts differ.
    const bool ourVerdict = jsonscan::Scan(whole, ours, 1000).ok;
    TrustedRecorder trusted;
    bool theirVerdict = false;
    try {
        theirVerdict = nlohmann::json::sax_parse(text, &trusted);
    } catch (const std::exception&) {
        // An exception counts as a refusal, the same as a false from sax_parse.
        theirVerdict = false;
    }
    // The verdict is compared first. When both refuse, the events gathered up to the error are
    // left alone, since two readers may notice the same error at different points.
    if (ourVerdict != theirVerdict)
        return ::testing::AssertionFailure() << "ours " << ourVerdict << ", trusted " << theirVerdict
                                             << " on " << ::testing::PrintToString(text.substr(0, 200));
    if (ourVerdict && ours.events != trusted.r.events)
        return ::testing::AssertionFailure()
               << "different values on " << ::testing::PrintToString(text.substr(0, 200));
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(JsonScan, AgreesWithATrustedReaderOnTheCornersOfJson) {
    // The entries carry no expected verdict: the trusted reader's answer is taken as the right one
    // for each.
    const std::vector<std::string> cases = {
        "{}",
        "[]",
        " {\n\t\"a\" : [1, -2, 3.5, -0, 0, 1e5, 1E-5, -1.25e+3] } ",
        "5",
        "\"text\"",
        "true",
        "null",
        "[true,false,null]",
        "{\"a\":{\"b\":{\"c\":[[],[{}]]}}}",
        // Numbers: the edges of 64 bits, and past them.
        "[9223372036854775807,-9223372036854775808,18446744073709551615,18446744073709551616,"
        "-9223372036854775809]",
        "[1e-400, 123456789012345678901234567890]",
        "[1e400]",
        "[-1e400]",
        // Texts: escapes, surrogate pairs, UTF-8 and what is not.
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20ac", "\ud83d\ude00", "\u0000"])",
        "[\"caf\xc3\xa9\", \"\xe2\x82\xac\", \"\xf0\x9f\x98\x80\"]",
        R"(["\ud83d"])",
        R"(["\ude00"])",
        R"(["\ud83d\u0041"])",
        R"(["\x"])",
        R"(["\u12"])",
        R"(["\u12G4"])",
        "[\"\xc3\"]",
        "[\"\xc0\xaf\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"a\x01\"]",
        "[\"tab\there\"]",
        "[\"\x7f\"]",
        // What is not JSON.
        "",
        "   ",
        "{",
        "}",
        "[1,]",
        "{\"a\":1,}",
        "[,1]",
        "{\"a\"}",
        "{\"a\" 1}",
        "{1:2}",
        "{'a':1}",
        "[01]",
        "[-]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[1e+]",
        "[+1]",
        "[-01]",
        "[0x10]",
        "[NaN]",
        "[Infinity]",
        "[tru]",
        "[nulll]",
        "[True]",
        "{} {}",
        "[] x",
        "[1 2]",
        "\"open",
        "[\"a\"",
        "{\"a\":",
        "\xef\xbb\xbf{}",
        "\xef\xbb{}",
        " \xef\xbb\xbf{}",
        "[1]\x00",
        "//c\n{}",
        "/*c*/{}",
    };
    // EXPECT and not ASSERT, so one difference does not hide those in the cases after it.
    for (const std::string& text : cases) EXPECT_TRUE(Agree(text));
}

TEST(JsonScan, AgreesWithATrustedReaderOnThousandsOfDamagedSaves) {
    // A save's text, damaged one way at a time: a byte changed, dropped, doubled or cut off.
    GameDataRecord record;
    record.m_CurTime = std::make_shared<GameTimeRecord>();
    record.m_CurTime->m_Days = 3;
    const std::string good = RecordJson::Write(record) +
                             R"( {"a":[1,-2,3.25,true,null,"x\u00e9\n",{"b":[]}],"c":18446744073709551615})";
    ASSERT_TRUE(Agree(good));
    // What a changed byte may become: JSON's punctuation, the characters of its numbers and
    // keywords, white space, a control byte, and the two bytes of one UTF-8 character, which are
    // drawn singly and so usually break the encoding.
    const std::string alphabet = "{}[]:,\"\\-+.0123456789eEtrufalsn \t\n\xc3\xa9\x01";
    // The seed is fixed, and the raw output of mt19937 is laid down by the standard, so each run
    // damages the text in the same places.
    std::mt19937 random(2024);
    for (int round = 0; round < 4000; ++round) {
        std::string text = good;
        // Lies between 0 and size - 1, so each kind of damage below has a byte to work on.
        const size_t at = random() % text.size();
        switch (round % 4) {
            case 0:
                // May draw the byte that is already there; the text is then undamaged, and the
                // readers must agree on it all the same.
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                text.erase(at, 1);
                break;
            case 2:
                text.insert(at, 1, text[at]);
                break;
            default:
                // Keeps the bytes before at: an at of 0 leaves the empty text, and the largest one
                // cuts off just the last byte.
                text.resize(at);
                break;
        }
        // Stops at the first difference. With the fixed seed the round number is enough to get the
        // same damaged text again.
        ASSERT_TRUE(Agree(text)) << "round " << round;
    }
}

// Stricter than the trusted reader on purpose: a NUL byte is not the end of the text, so
// whatever follows it is not quietly dropped.
TEST(JsonScan, ANulByteDoesNotEndTheText) {
    Recorder r;
    // Joined from pieces because a std::string made from one literal would end at the NUL inside
    // it, and the second object would never reach the reader.
    const std::string text = std::string("{\"a\":1}") + '\0' + "{\"b\":2}";
    WholeText whole(text);
    EXPECT_FALSE(jsonscan::Scan(whole, r, 32).ok);
    // The other place for a NUL: within a string value instead of after a finished document.
    const std::string inside = std::string("[\"a") + '\0' + "b\"]";
    WholeText raw(inside);
    EXPECT_FALSE(jsonscan::Scan(raw, r, 32).ok);
}

TEST(JsonScan, RefusesNestingDeeperThanTheLimitBeforeReadingIt) {
    Recorder r;
    // One level too many: with a limit of 32 the first 32 brackets are handed on and the 33rd is
    // refused before its event, so neither it nor a closing bracket is recorded.
    const std::string deep = std::string(33, '[') + std::string(33, ']');
    WholeText text(deep);
    const jsonscan::Result result = jsonscan::Scan(text, r, 32);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "nests deeper than 32 levels");
    EXPECT_EQ(r.events.size(), 32u) << "nothing past the limit was handed on";
    // Exactly 32 levels are still accepted: the limit is the deepest nesting allowed. The recorder
    // still holds the events of the first scan, so only the verdict is checked.
    const std::string fits = std::string(32, '[') + std::string(32, ']');
    WholeText fine(fits);
    EXPECT_TRUE(jsonscan::Scan(fine, r, 32).ok);
}
