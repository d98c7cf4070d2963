/*
 * Turns the text of a script into a flat list of steps and stops at the first error. LoadScript
 * reads a file and hands its text to ParseScript, which runs a Reader over it. Read cuts a line
 * into words, finds the row of the first word, checks the argument count and lets the row's read
 * function fill the step. A row without a play function is a `use`: Read and Use then call each
 * other, sharing the stack of open files, the count of uses and the error. The ScriptArgs helpers
 * serve the rows' read functions.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/ScriptSteps.h"

namespace fs = std::filesystem;

namespace {

using Word = ScriptArgs::Word;

// When error is set, Tokenize has returned before filling body, so Read looks at error first. body
// is a view into the script's text and must not outlive it.
struct Line {
    std::vector<Word> tokens;
    std::string_view body;  // up to the comment, without the spaces before it; tokens index into it
    std::string error;
};

// '\r' counts as a space, so lines that end in CRLF leave nothing stuck to their last word.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Words separated by spaces; a "quoted text" is one word, and so is a PATH with a [card name]
// that holds spaces. A # outside both starts the comment.
Line Tokenize(std::string_view text) {
    Line line;
    size_t end = text.size();
    size_t i = 0;
    while (i < end) {
        while (i < end && IsSpace(text[i])) ++i;
        if (i >= end) break;
        if (text[i] == '#') {
            // From here on the line ends at the comment; body is cut at the same place.
            end = i;
            break;
        }
        Word token;
        token.begin = i;
        if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                line.error = "a quote is not closed";
                return line;
            }
            // There is no escape for a quote inside quotes. "" gives a word that is empty but
            // still counts as an argument.
            token.text = std::string(text.substr(i + 1, close - i - 1));
            token.quoted = true;
            i = close + 1;
            if (i < end && !IsSpace(text[i]) && text[i] != '#') {
                line.error = "put a space after the closing quote";
                return line;
            }
        } else {
            // Inside [ ] spaces and # are plain characters, so GameUI/groundList/[Spruce log]
            // stays one word. A quote that does not open the word is a plain character too.
            bool inName = false;
            while (i < end && (inName || (!IsSpace(text[i]) && text[i] != '#'))) {
                if (text[i] == '[') inName = true;
                if (text[i] == ']') inName = false;
                token.text += text[i++];
            }
            if (inName) {
                line.error = "a [ is not closed by ]";
                return line;
            }
        }
        line.tokens.push_back(std::move(token));
    }
    // body keeps the spaces at its start, because the words' begin positions count from the start
    // of the line.
    line.body = TrimRight(text.substr(0, end));
    return line;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    if (text.empty()) return std::nullopt;
    // from_chars takes a minus sign but no plus, so one plus is dropped first.
    if (text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be the number: "12x" is refused, and so is 3000000000 for an int32_t,
    // which is out of range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars accepts "nan" and "inf". A nan would pass range checks of the form v < 0 || v >
    // max, as both comparisons are false, so it is stopped here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string StepNames() {
    std::string names;
    for (const auto& row : ScriptStepRows()) names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names;
}

// The text of a script file, or why there is none.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = path + ": no such script file";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    // The size is checked before anything is read, so an oversized file never reaches memory. ec
    // comes first because the size means nothing after an error.
    if (ec || size > kScriptMaxFileBytes) {
        error = path + ": " + (ec ? "cannot be read: " + ec.message() : "too large for a script (4 MB)");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

// Reads a script and the files it uses, keeping count of them all.
class Reader {
public:
    // The steps of `text`, written in `fileName`; false with the error "FILE:LINE: ...".
    bool Read(std::string_view text, const std::string& fileName, std::vector<ScriptStep>& out);
    const std::string& Error() const { return m_Error; }

private:
    bool Use(const ScriptStep& use, const std::string& fileName, std::vector<ScriptStep>& out,
             std::string& error);

    std::vector<fs::path> m_Open;  // the files being read, the outermost first
    int m_Uses = 0;
    std::string m_Error;
};

bool Reader::Read(std::string_view text, const std::string& fileName, std::vector<ScriptStep>& out) {
    std::error_code ec;
    // The canonical form makes different spellings of one file compare equal when Use looks for
    // loops.
    fs::path self = fs::weakly_canonical(fileName, ec);
    if (ec) self = fs::path(fileName).lexically_normal();
    m_Open.push_back(self);
    // A UTF-8 byte order mark would otherwise become part of the first word.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    for (size_t pos = 0; pos < text.size();) {
        ++lineNo;
        // The last line may lack a line feed; find then gives npos and min turns it into the end
        // of the text.
        const size_t nl = std::min(text.find('\n', pos), text.size());
        std::string_view raw = text.substr(pos, nl - pos);
        pos = nl + 1;
        auto fail = [&](const std::string& message) {
            m_Error = fileName + ":" + std::to_string(lineNo) + ": " + message;
            return false;
        };
        Line line = Tokenize(raw);
        if (!line.error.empty()) return fail(line.error);
        if (line.tokens.empty()) continue;
        const std::string& name = line.tokens[0].text;
        // A quoted first word is never a step name, so "tap" in quotes is an unknown step.
        const ScriptStepRow* row = line.tokens[0].quoted ? nullptr : FindScriptStep(name);
        if (!row)
            return fail("unknown step " + ScriptArgs::Quote(name) + " (the steps are " + StepNames() + ")");
        const ScriptArgs args(line.tokens, line.body);
        if (args.Size() < row->minArgs)
            return fail("missing argument (usage: " + std::string(row->usage) + ")");
        // args[maxArgs] is the first word too many: in `tap A B` the limit is 1 and args[1] is B.
        if (args.Size() > row->maxArgs)
            return fail("too many arguments (" + ScriptArgs::Quote(args[row->maxArgs]) +
                        ") (usage: " + std::string(row->usage) + ")");
        ScriptStep step;
        step.row = row;
        step.name = row->name;
        step.line = lineNo;
        step.where = fileName + ":" + std::to_string(lineNo);
        step.source = std::string(line.body.substr(line.tokens[0].begin));
        if (std::string error = row->read(step, args); !error.empty())
            return fail(std::string(row->name) + ": " + error);
        // The steps of a used file are already in out, so a line after a `use` whose file ends in
        // close fails as well.
        if (!out.empty() && out.back().name == "close")
            return fail("close ends the run: no step can follow it");
        if (!row->play) {
            std::string error;
            if (!Use(step, fileName, out, error)) return fail(error);
            continue;
        }
        if (out.size() >= kScriptMaxSteps) return fail("more than 1000000 steps in all");
        out.push_back(std::move(step));
    }
    // A file may be used again once it has been read to its end. A failed read leaves its entry,
    // but the failure ends the whole parse.
    m_Open.pop_back();
    return true;
}

// `use FILE`: the steps of FILE, read from the folder of the file that uses it, each failure
// naming the use's line and the line in FILE.
bool Reader::Use(const ScriptStep& use, const std::string& fileName, std::vector<ScriptStep>& out,
                 std::string& error) {
    const fs::path given(use.text);
    // On Windows "C:x" and "/x" are not absolute, yet they do not start from the script's folder,
    // hence the three tests.
    if (given.is_absolute() || given.has_root_name() || given.has_root_directory()) {
        error = "use: FILE must be a path from this script's folder, not " + ScriptArgs::Quote(use.text);
        return false;
    }
    // Files without steps add nothing to the step limit, so the uses are counted by themselves and
    // the count never goes down.
    if (++m_Uses > kScriptMaxUses) {
        error = "use: more than " + std::to_string(kScriptMaxUses) + " uses in all";
        return false;
    }
    // m_Open holds the outermost script too, so with a limit of 16 the sixteenth open file cannot
    // use another.
    if (static_cast<int>(m_Open.size()) >= kScriptMaxUseDepth) {
        error = "use: files use each other more than " + std::to_string(kScriptMaxUseDepth) + " deep";
        return false;
    }
    const std::string path = (fs::path(fileName).parent_path() / given).lexically_normal().generic_string();
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(path, ec);
    if (!ec && std::find(m_Open.begin(), m_Open.end(), target) != m_Open.end()) {
        error = use.source + ": " + path + " is being read already: a script cannot use itself, not even " +
                "through another";
        return false;
    }
    std::string text;
    if (!ReadScriptFile(path, text, error)) {
        error = use.source + ": " + error;
        return false;
    }
    // The steps go to a list of their own first, so that their where can be extended before they
    // join out.
    std::vector<ScriptStep> steps;
    if (!Read(text, path, steps)) {
        // m_Error already names the inner file and line; the caller's fail puts its own in front
        // and stores the result in m_Error again.
        error = use.source + ": " + m_Error;
        return false;
    }
    // The inner Read checked its own list alone; this checks the sum.
    if (out.size() + steps.size() > kScriptMaxSteps) {
        error = "more than 1000000 steps in all";
        return false;
    }
    for (ScriptStep& step : steps) {
        step.where = use.where + ": " + use.source + ": " + step.where;
        out.push_back(std::move(step));
    }
    return true;
}

}  // namespace

std::string ScriptArgs::Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string ScriptArgs::RangeError(std::string_view name, std::string_view what, std::string_view found) {
    return std::string(name) + " must be " + std::string(what) + ", found " + Quote(found);
}

std::optional<int32_t> ScriptArgs::Int(std::string_view text) {
    return ParseNumber<int32_t>(text);
}

std::optional<float> ScriptArgs::Float(std::string_view text) {
    return ParseNumber<float>(text);
}

// Returns the error, or empty when the path is well formed. Whether the names exist is not looked
// at here; that is for ScriptDriver::Resolve at play time.
std::string ScriptArgs::Path(size_t i, std::string_view what, std::string& out) const {
    out = (*this)[i];
    const std::string_view path = out;
    const std::vector<std::string> parts = SplitScriptPath(path);
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        if (part.empty()) return std::string(what) + " " + Quote(path) + " has an empty part (a / too many)";
        const bool bracketed = part.front() == '[';
        // A card name needs at least one character, and its first ] must end the part: "[]" and
        // "[Oak]x" fail, and so does "List[Oak]".
        const bool wellFormed = bracketed ? part.size() >= 3 && part.find(']') == part.size() - 1
                                          : part.find_first_of("[]") == std::string::npos;
        if (!wellFormed)
            return std::string(what) + " " + Quote(path) +
                   ": a card name goes in [ ] as a whole part, e.g. " + "GameUI/groundList/[Spruce log]";
        if (k == 0 && bracketed)
            return std::string(what) + " " + Quote(path) + " must start with the name of a view or window";
    }
    return {};
}

std::string ScriptArgs::Seconds(size_t i, float& out) const {
    auto v = Float((*this)[i]);
    // Both ends are allowed. The message spells out the limit, so it has to change together with
    // kScriptMaxSeconds.
    if (!v || *v < 0 || *v > kScriptMaxSeconds)
        return RangeError("SECONDS", "a number of seconds from 0 to 3600", (*this)[i]);
    out = *v;
    return {};
}

std::vector<std::string> SplitScriptPath(std::string_view path) {
    // Starting with one part means that "" gives one empty part and "A/" gives "A" and an empty
    // one, which Path then reports.
    std::vector<std::string> parts(1);
    bool inName = false;
    for (char c : path) {
        if (c == '[') inName = true;
        if (c == ']') inName = false;
        if (c == '/' && !inName) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

ParsedScript ParseScript(std::string_view text, const std::string& fileName) {
    ParsedScript parsed;
    parsed.script.file = fileName;
    Reader reader;
    if (!reader.Read(text, fileName, parsed.script.steps)) {
        parsed.error = reader.Error();
        // Steps read before the bad line are dropped, so a caller cannot play half a script.
        parsed.script.steps.clear();
    }
    return parsed;
}

ParsedScript LoadScript(const std::string& path) {
    ParsedScript parsed;
    parsed.script.file = path;
    std::string text;
    // This error names the file without a line, as no line has been read.
    if (!ReadScriptFile(path, text, parsed.error)) return parsed;
    return ParseScript(text, path);
}
