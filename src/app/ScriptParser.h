#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ScriptStepRow;

// One line of a script file (emberwild --script FILE): what to do and where it was written.
// Which step it is, how its arguments are read and what it does are its row (ScriptSteps.cpp).
struct ScriptStep {
    const ScriptStepRow* row = nullptr;
    std::string_view name;  // the row's name: "tap", "settle", ...
    int line = 0;
    // "FILE:LINE" as a failure names it; a step brought in by `use` names the use's line too:
    // "a.script:2: use lib/start.script: lib/start.script:5".
    std::string where;
    std::string source;  // the step as written, without its comment
    std::string path;    // tap, hold, drag (where the finger goes down), expect, visible, hidden
    std::string to;      // drag: where it is let go
    std::string text;    // expect: the text; attr: the attribute's name; shot, state, use: the file
    float seconds = 0;   // hold, drag: how long the finger stays still
    int32_t count = 0;   // frames; give: how many cards
    int32_t id = 0;      // give: the card; travel: the scene; key: the key's code
    float value = 0;     // attr
};

struct Script {
    std::string file;  // as given on the command line, for FILE:LINE: messages
    std::vector<ScriptStep> steps;
};

struct ParsedScript {
    Script script;
    std::string error;  // "FILE:LINE: what is wrong"; empty when every line was understood
};

// Reads the steps of a script, one a line; `#` outside quotes and [card names] starts a comment.
// The first line that is not a step is the error; nothing of a bad file runs. A `use FILE` line
// reads FILE (relative to the folder of fileName) and puts its steps in its place.
ParsedScript ParseScript(std::string_view text, const std::string& fileName);
// The same from a file; a file that cannot be read is an error naming it.
ParsedScript LoadScript(const std::string& path);

// The parts of a PATH: names split at "/", a [card name] kept whole even when it holds a "/".
std::vector<std::string> SplitScriptPath(std::string_view path);

// Limits that keep a mistyped number from running for days.
constexpr int32_t kScriptMaxFrames = 1000000;
constexpr float kScriptMaxSeconds = 3600;
constexpr float kScriptDefaultDragHold = 0.2f;
constexpr size_t kScriptMaxFileBytes = size_t{4} << 20;
// Limits on `use`: files inside files, uses in all, and steps in all, so a file that uses
// another many times over cannot fill the memory or read for ever.
constexpr int kScriptMaxUseDepth = 16;
constexpr int kScriptMaxUses = 10000;
constexpr size_t kScriptMaxSteps = 1000000;
