#include "app/ScriptParser.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "data/card/TempData.h"

namespace {

using Kind = ScriptStep::Kind;

struct StepForm {
    std::string_view name;
    Kind kind;
    std::string_view usage;
    size_t minArgs;
    size_t maxArgs;  // expect takes the rest of the line as its text
};

constexpr std::array<StepForm, 16> kForms{{
    {"tap", Kind::Tap, "tap PATH", 1, 1},
    {"hold", Kind::Hold, "hold PATH SECONDS", 2, 2},
    {"drag", Kind::Drag, "drag PATH TO [SECONDS]", 2, 3},
    {"frames", Kind::Frames, "frames N", 1, 1},
    {"settle", Kind::Settle, "settle", 0, 0},
    {"expect", Kind::Expect, "expect PATH TEXT", 2, SIZE_MAX},
    {"visible", Kind::Visible, "visible PATH", 1, 1},
    {"hidden", Kind::Hidden, "hidden PATH", 1, 1},
    {"give", Kind::Give, "give CARD_ID [COUNT]", 1, 2},
    {"attr", Kind::Attr, "attr NAME VALUE", 2, 2},
    {"travel", Kind::Travel, "travel SCENE_ID", 1, 1},
    {"shot", Kind::Shot, "shot FILE", 1, 1},
    {"state", Kind::State, "state FILE", 1, 1},
    {"key", Kind::Key, "key NAME", 1, 1},
    {"assists", Kind::Assists, "assists on|off", 1, 1},
    {"close", Kind::Close, "close", 0, 0},
}};

struct Token {
    std::string text;
    size_t begin = 0;
    bool quoted = false;
};

struct Line {
    std::vector<Token> tokens;
    std::string_view body;  // up to the comment, without the spaces before it; tokens index into it
    std::string error;
};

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
            end = i;
            break;
        }
        Token token;
        token.begin = i;
        if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                line.error = "a quote is not closed";
                return line;
            }
            token.text = std::string(text.substr(i + 1, close - i - 1));
            token.quoted = true;
            i = close + 1;
            if (i < end && !IsSpace(text[i]) && text[i] != '#') {
                line.error = "put a space after the closing quote";
                return line;
            }
        } else {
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
    line.body = TrimRight(text.substr(0, end));
    return line;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A path: names from the root of a view or window, a list item by its index or [card name].
std::string CheckPath(std::string_view what, std::string_view path) {
    const std::vector<std::string> parts = SplitScriptPath(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty()) return std::string(what) + " " + Quote(path) + " has an empty part (a / too many)";
        const bool bracketed = part.front() == '[';
        const bool wellFormed = bracketed ? part.size() >= 3 && part.find(']') == part.size() - 1
                                          : part.find_first_of("[]") == std::string::npos;
        if (!wellFormed)
            return std::string(what) + " " + Quote(path) +
                   ": a card name goes in [ ] as a whole part, e.g. " + "GameUI/groundList/[Spruce log]";
        if (i == 0 && bracketed)
            return std::string(what) + " " + Quote(path) + " must start with the name of a view or window";
    }
    return {};
}

std::string RangeError(std::string_view name, std::string_view what, std::string_view found) {
    return std::string(name) + " must be " + std::string(what) + ", found " + Quote(found);
}

// Fills the step from its arguments; the error names what is wrong.
std::string ReadArguments(ScriptStep& step, const Line& line) {
    const auto& args = line.tokens;  // args[0] is the step's name
    auto arg = [&](size_t i) -> const std::string& { return args[i].text; };
    auto path = [&](size_t i, std::string_view what, std::string& out) {
        out = arg(i);
        return CheckPath(what, out);
    };
    auto seconds = [&](size_t i, float& out) -> std::string {
        auto v = ParseNumber<float>(arg(i));
        if (!v || *v < 0 || *v > kScriptMaxSeconds)
            return RangeError("SECONDS", "a number of seconds from 0 to 3600", arg(i));
        out = *v;
        return {};
    };
    switch (step.kind) {
        case Kind::Tap:
        case Kind::Visible:
        case Kind::Hidden:
            return path(1, "PATH", step.path);
        case Kind::Hold:
            if (auto e = path(1, "PATH", step.path); !e.empty()) return e;
            return seconds(2, step.seconds);
        case Kind::Drag:
            if (auto e = path(1, "PATH", step.path); !e.empty()) return e;
            if (auto e = path(2, "TO", step.to); !e.empty()) return e;
            step.seconds = kScriptDefaultDragHold;
            return args.size() > 3 ? seconds(3, step.seconds) : std::string{};
        case Kind::Frames: {
            auto v = ParseNumber<int32_t>(arg(1));
            if (!v || *v < 0 || *v > kScriptMaxFrames)
                return RangeError("N", "a whole number of frames from 0 to 1000000", arg(1));
            step.count = *v;
            return {};
        }
        case Kind::Settle:
        case Kind::Close:
            return {};
        case Kind::Expect: {
            if (auto e = path(1, "PATH", step.path); !e.empty()) return e;
            // The text is the rest of the line as written; quotes keep spaces at its ends.
            if (args.size() == 3 && args[2].quoted)
                step.text = args[2].text;
            else
                step.text = std::string(line.body.substr(args[2].begin));
            if (step.text.empty()) return "TEXT is empty";
            return {};
        }
        case Kind::Give: {
            auto id = ParseNumber<int32_t>(arg(1));
            if (!id || *id <= 0) return RangeError("CARD_ID", "a card id (a whole number above 0)", arg(1));
            step.id = *id;
            step.count = 1;
            if (args.size() > 2) {
                auto n = ParseNumber<int32_t>(arg(2));
                if (!n || *n < 1 || *n > TempData::kMaxNum)
                    return RangeError("COUNT", "a whole number of cards from 1 to 999", arg(2));
                step.count = *n;
            }
            return {};
        }
        case Kind::Attr: {
            step.text = arg(1);
            auto v = ParseNumber<float>(arg(2));
            if (!v || *v < 0 || *v > 1e6f) return RangeError("VALUE", "a number from 0 up", arg(2));
            step.value = *v;
            return {};
        }
        case Kind::Travel: {
            auto id = ParseNumber<int32_t>(arg(1));
            if (!id || *id <= 0) return RangeError("SCENE_ID", "a scene id (a whole number above 0)", arg(1));
            step.id = *id;
            return {};
        }
        case Kind::Shot:
        case Kind::State:
            step.text = arg(1);
            if (step.text.empty()) return "FILE is empty";
            return {};
        case Kind::Assists:
            if (arg(1) != "on" && arg(1) != "off") return "the assists are on or off, not " + Quote(arg(1));
            step.on = arg(1) == "on";
            return {};
        case Kind::Key: {
            const SDL_Keycode key = SDL_GetKeyFromName(std::string(arg(1)).c_str());
            if (key == SDLK_UNKNOWN)
                return "NAME must name a key (Escape, Return, F11, ...), not " + Quote(arg(1));
            step.text = arg(1);
            step.id = static_cast<int32_t>(key);
            return {};
        }
    }
    return {};
}

std::string StepNames() {
    std::string names;
    for (const auto& form : kForms) names += (names.empty() ? "" : ", ") + std::string(form.name);
    return names;
}

}  // namespace

std::vector<std::string> SplitScriptPath(std::string_view path) {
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
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    for (size_t pos = 0; pos < text.size();) {
        ++lineNo;
        const size_t nl = std::min(text.find('\n', pos), text.size());
        std::string_view raw = text.substr(pos, nl - pos);
        pos = nl + 1;
        auto fail = [&](const std::string& message) {
            parsed.error = fileName + ":" + std::to_string(lineNo) + ": " + message;
            parsed.script.steps.clear();
            return parsed;
        };
        Line line = Tokenize(raw);
        if (!line.error.empty()) return fail(line.error);
        if (line.tokens.empty()) continue;
        const std::string& name = line.tokens[0].text;
        const StepForm* form = nullptr;
        for (const auto& f : kForms)
            if (f.name == name) form = &f;
        if (!form || line.tokens[0].quoted)
            return fail("unknown step " + Quote(name) + " (the steps are " + StepNames() + ")");
        const size_t args = line.tokens.size() - 1;
        if (args < form->minArgs) return fail("missing argument (usage: " + std::string(form->usage) + ")");
        if (args > form->maxArgs)
            return fail("too many arguments (" + Quote(line.tokens[form->maxArgs + 1].text) +
                        ") (usage: " + std::string(form->usage) + ")");
        ScriptStep step;
        step.kind = form->kind;
        step.line = lineNo;
        step.source = std::string(line.body.substr(line.tokens[0].begin));
        if (std::string error = ReadArguments(step, line); !error.empty())
            return fail(std::string(form->name) + ": " + error);
        if (!parsed.script.steps.empty() && parsed.script.steps.back().kind == Kind::Close)
            return fail("close ends the run: no step can follow it");
        parsed.script.steps.push_back(std::move(step));
    }
    return parsed;
}

ParsedScript LoadScript(const std::string& path) {
    ParsedScript parsed;
    parsed.script.file = path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        parsed.error = path + ": no such script file";
        return parsed;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kScriptMaxFileBytes) {
        parsed.error =
            path + ": " + (ec ? "cannot be read: " + ec.message() : "too large for a script (4 MB)");
        return parsed;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        parsed.error = path + ": cannot be read";
        return parsed;
    }
    return ParseScript(text, path);
}
