#include "app/Speech.h"

#include <dlfcn.h>

#include <fstream>
#include <memory>

#include "common/Log.h"

namespace {

// The part of the speech service's C interface the game uses: open a connection, say a text
// of the "text" priority, cancel what is still being said, close.
using SpdOpen = void* (*)(const char*, const char*, const char*, int);
using SpdSay = int (*)(void*, int, const char*);
using SpdCancel = int (*)(void*);
using SpdClose = void (*)(void*);
constexpr int kModeSingle = 0;
constexpr int kPriorityText = 3;

struct Service {
    void* library = nullptr;
    void* connection = nullptr;
    SpdSay say = nullptr;
    SpdCancel cancel = nullptr;
    SpdClose close = nullptr;
    bool tried = false;

    bool Open() {
        if (tried) return connection != nullptr;
        tried = true;
        library = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            Log::Warning("speech is on but the speech service's library (libspeechd.so.2) is not installed");
            return false;
        }
        auto open = reinterpret_cast<SpdOpen>(dlsym(library, "spd_open"));
        say = reinterpret_cast<SpdSay>(dlsym(library, "spd_say"));
        cancel = reinterpret_cast<SpdCancel>(dlsym(library, "spd_cancel"));
        close = reinterpret_cast<SpdClose>(dlsym(library, "spd_close"));
        if (!open || !say || !cancel || !close) {
            Log::Warning(
                "speech is on but the speech service's library lacks spd_open, spd_say or spd_close");
            return false;
        }
        connection = open("emberwild", "main", nullptr, kModeSingle);
        if (!connection) Log::Warning("speech is on but the speech service does not answer");
        return connection != nullptr;
    }

    void Shut() {
        if (connection && close) close(connection);
        connection = nullptr;
        if (library) dlclose(library);
        library = nullptr;
        tried = false;
    }
};

Service& TheService() {
    static Service service;
    return service;
}

// Pictures in a text (the card art's emoji, a close cross) are not read out: a voice would
// spell out their names. Spaces they leave are folded.
bool IsPicture(char32_t c) {
    // Arrows, symbols and shapes mark a card's kind ("≈" water, "■" material); the minus sign of
    // a cost stays.
    if (c == 0x2212) return false;
    return (c >= 0x2190 && c <= 0x2BFF) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || c == 0x20E3 ||
           (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0xE0000 && c <= 0xE007F);
}

std::string WithoutPictures(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size()) break;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool space = n == 1 && (b == ' ' || b == '\t');
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else if (!IsPicture(c)) {
            out.append(text, i, n);
        }
        i += n;
    }
    // A picture that stood alone leaves its separator behind: ", ," and ", ." are folded too.
    for (size_t at; (at = out.find(" ,")) != std::string::npos;) out.erase(at, 1);
    for (size_t at; (at = out.find(",,")) != std::string::npos;) out.erase(at, 1);
    for (size_t at; (at = out.find(", .")) != std::string::npos;) out.erase(at, 2);
    for (size_t at; (at = out.find(",.")) != std::string::npos;) out.erase(at, 1);
    // A sentence's own full stop before the one that ends the phrase ("seat.. Actions").
    for (size_t at = 0; (at = out.find("..", at)) != std::string::npos;) {
        if (at + 2 < out.size() && out[at + 2] == '.') {
            at += 3;  // an ellipsis stays
            continue;
        }
        out.erase(at, 1);
    }
    while (!out.empty() && (out.front() == ' ' || out.front() == ',' || out.front() == '.')) out.erase(0, 1);
    return out;
}

bool s_On = false;
std::unique_ptr<std::ofstream> s_Log;
std::vector<std::string> s_Said;
// A run says a few thousand phrases at most; a very long one keeps the latest.
constexpr size_t kMostKept = 20000;

}  // namespace

void Speech::SetOn(bool on) {
    s_On = on;
}

bool Speech::On() {
    return s_On;
}

bool Speech::SetLogFile(const std::string& path) {
    s_Log.reset();
    if (path.empty()) return true;
    auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*file) return false;
    s_Log = std::move(file);
    return true;
}

void Speech::Say(const std::string& text) {
    const std::string phrase = WithoutPictures(text);
    if (phrase.empty() || phrase == ".") return;
    if (s_Said.size() >= kMostKept) s_Said.erase(s_Said.begin(), s_Said.begin() + kMostKept / 2);
    s_Said.push_back(phrase);
    if (s_Log) {
        *s_Log << phrase << '\n';
        s_Log->flush();
    }
    if (!s_On) return;
    Service& service = TheService();
    if (!service.Open()) return;
    service.cancel(service.connection);
    service.say(service.connection, kPriorityText, phrase.c_str());
}

void Speech::Shutdown() {
    TheService().Shut();
    s_Log.reset();
}

std::string Speech::Readable(const std::string& text) {
    return WithoutPictures(text);
}

const std::vector<std::string>& Speech::Said() {
    return s_Said;
}
