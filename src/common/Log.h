#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The game's one log. Lines are written exactly as the rules quote them: no prefix, no time
// stamp. Tests capture the lines with LogCapture and assert on them.
enum class LogLevel { Error, Warning, Dev };

class Log {
public:
    static void Error(std::string_view text);
    static void Warning(std::string_view text);
    static void Dev(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // A sink sees every line; the default sink writes errors and warnings to stderr and
    // developer lines to stdout when verbose output is on.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
    static void SetVerbose(bool verbose);
};

// Collects every line written while it lives (and stops the default output meanwhile).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_Lines; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { m_Lines.clear(); }

private:
    friend class Log;
    std::vector<Line> m_Lines;
    LogCapture* m_Previous = nullptr;
};
