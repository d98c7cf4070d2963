/*
 * Keeps the code of the current language and finds the files that belong to it. Set stores a
 * checked code, and TablesFolder and ReadCaptions build their paths from it, with the default
 * language reading straight from the static-data folder. Available lists the languages found on
 * disk, and Next steps through such a list.
 */
#include "loader/GameLanguage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Log.h"

namespace {

std::string& CurrentCode() {
    static std::string code(GameLanguage::kDefault);
    return code;
}

// A language's code is a folder name the compiler made: letters, digits and "-" only, so a
// setting can never lead the reader out of the assets.
bool PlainCode(std::string_view code) {
    // "zh" passes, while "../x" fails on its first character.
    if (code.empty() || code.size() > 16) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

constexpr size_t kMaxCaptionBytes = 4u << 20;

// "{#n}" in a caption is a line break, as in the tips.
std::string LineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 4, "{#n}") == 0) {
            out += '\n';
            // Three here and one from the loop skip the four characters: in "a{#n}b" the mark
            // starts at 1, i becomes 4, then 5, which is "b".
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void GameLanguage::Set(std::string code) {
    // A code that fails the check selects the default, not the language set before.
    CurrentCode() = PlainCode(code) ? std::move(code) : std::string(kDefault);
}

const std::string& GameLanguage::Current() {
    return CurrentCode();
}

std::vector<std::string> GameLanguage::Available(const std::string& staticDataDir) {
    std::vector<std::string> out{std::string(kDefault)};
    std::error_code ec;
    std::vector<std::string> found;
    // With the error code, a missing "lang" folder gives an empty walk instead of an exception,
    // leaving only the default.
    for (const auto& e : std::filesystem::directory_iterator(staticDataDir + "lang", ec)) {
        const std::string code = e.path().filename().string();
        if (PlainCode(code) && code != kDefault &&
            std::filesystem::is_regular_file(e.path() / "card.bytes", ec))
            found.push_back(code);
    }
    // Directory order is unspecified; sorting keeps the order that Next follows the same from run
    // to run.
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
    return out;
}

std::string GameLanguage::TablesFolder(const std::string& staticDataDir) {
    if (IsDefault()) return staticDataDir;
    return staticDataDir + "lang/" + Current() + "/";
}

std::map<std::string, std::string, std::less<>> GameLanguage::ReadCaptions(const std::string& staticDataDir) {
    std::map<std::string, std::string, std::less<>> out;
    if (IsDefault()) return out;
    const std::string file = TablesFolder(staticDataDir) + "captions.txt";
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A missing file sets `ec`, so it ends here as well as one above 4 MiB.
    if (ec || size > kMaxCaptionBytes) {
        Log::Error("GameLanguage, the captions of " + Current() + " cannot be read: " + file);
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // Binary mode keeps the "\r" of Windows line ends, which would otherwise end up in the
        // caption.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        // The split is at the first "=", so "a=b=c" gives key "a" and text "b=c"; emplace keeps
        // the first line of a repeated key.
        out.emplace(line.substr(0, eq), LineBreaks(std::string_view(line).substr(eq + 1)));
    }
    return out;
}

std::string GameLanguage::DisplayName(std::string_view code) {
    if (code == "en") return "English";
    if (code == "zh") return "中文";
    return std::string(code);
}

std::string GameLanguage::Next(const std::vector<std::string>& available, std::string_view code) {
    if (available.empty()) return std::string(kDefault);
    auto it = std::find(available.begin(), available.end(), code);
    // An unknown code and the last one both lead to the front: with "en" and "zh", "zh" gives
    // "en".
    if (it == available.end() || ++it == available.end()) return available.front();
    return *it;
}
