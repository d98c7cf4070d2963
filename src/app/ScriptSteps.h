#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptParser.h"

class ScriptDriver;

// The words of a step's line after its name, as the tokenizer found them: a "quoted text" is one
// word, and so is a PATH with a [card name] that holds spaces.
class ScriptArgs {
public:
    struct Word {
        std::string text;
        size_t begin = 0;  // where the word starts in the line's body
        bool quoted = false;
    };

    // words[0] is the step's name; body is the line up to its comment.
    ScriptArgs(const std::vector<Word>& words, std::string_view body) : m_Words(words), m_Body(body) {}

    // The arguments, counted from 0 after the step's name.
    size_t Size() const { return m_Words.size() - 1; }
    const std::string& operator[](size_t i) const { return m_Words[i + 1].text; }
    bool Quoted(size_t i) const { return m_Words[i + 1].quoted; }
    // The line as written from argument i to the comment.
    std::string_view RestOfLine(size_t i) const { return m_Body.substr(m_Words[i + 1].begin); }

    // Readers of the usual arguments: each fills `out` and returns what is wrong, or nothing.
    // A PATH: names from the root of a view or window, a list item by its index or [card name].
    std::string Path(size_t i, std::string_view what, std::string& out) const;
    // SECONDS: 0 to kScriptMaxSeconds.
    std::string Seconds(size_t i, float& out) const;

    // A whole or decimal number written in full ("+3", "2.5"), or nothing.
    static std::optional<int32_t> Int(std::string_view text);
    static std::optional<float> Float(std::string_view text);
    // "NAME must be WHAT, found "TEXT"".
    static std::string RangeError(std::string_view name, std::string_view what, std::string_view found);
    static std::string Quote(std::string_view s);

private:
    const std::vector<Word>& m_Words;
    std::string_view m_Body;
};

// One step a script can say: its name and usage, how many arguments it takes, how they are read
// into the step, and what it does when it is played. A new step is one row in ScriptSteps.cpp
// (and a line in the README's table of steps).
struct ScriptStepRow {
    std::string_view name;
    std::string_view usage;
    size_t minArgs;
    size_t maxArgs;  // expect takes the rest of the line as its text
    // Fills the step from its arguments; returns what is wrong, or nothing.
    std::string (*read)(ScriptStep& step, const ScriptArgs& args);
    // One frame of the step: true when it is done (or failed, through ScriptDriver::Fail).
    // Empty for `use`, which the parser carries out as it reads the file.
    bool (*play)(ScriptDriver& driver, const ScriptStep& step);
};

// Every step, in the order the error for an unknown step lists them.
std::span<const ScriptStepRow> ScriptStepRows();
const ScriptStepRow* FindScriptStep(std::string_view name);
