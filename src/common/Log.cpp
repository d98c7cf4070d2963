/*
 * Sends a line to one place: the active capture if there is one, else the sink, else stdout or
 * stderr. The level methods pass through Write, which holds one mutex for the whole call, and the
 * settings change under the same mutex. The shared state sits in function-local statics, so it is
 * ready even for a static object that logs during start-up.
 */
#include "common/Log.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

bool& Verbose() {
    static bool verbose = false;
    return verbose;
}

LogCapture*& ActiveCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

}  // namespace

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Dev(std::string_view text) {
    Write(LogLevel::Dev, text);
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

void Log::SetVerbose(bool verbose) {
    std::lock_guard lock(LogMutex());
    Verbose() = verbose;
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    if (LogCapture* capture = ActiveCapture()) {
        // Captures are used by tests; they see the line and nothing else is printed.
        capture->m_Lines.push_back({level, std::string(text)});
        return;
    }
    // The sink runs with the mutex held, so it must not log or change the log settings itself. It
    // gets developer lines even when verbose is off.
    if (CurrentSink()) {
        CurrentSink()(level, text);
        return;
    }
    if (level == LogLevel::Dev && !Verbose()) return;
    std::FILE* out = level == LogLevel::Dev ? stdout : stderr;
    // A string_view need not end in a zero byte, so its length is passed.
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    // m_Previous makes the captures a stack: the newest takes the lines, so they must end in
    // reverse order of their start.
    m_Previous = ActiveCapture();
    ActiveCapture() = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    ActiveCapture() = m_Previous;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : m_Lines) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : m_Lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : m_Lines)
        if (line.text == text) return true;
    return false;
}
