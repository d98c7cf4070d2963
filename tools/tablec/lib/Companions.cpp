// The files beside the tables that the checks read: the game's texts and the UI package.
#include <pugixml.hpp>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tablec/Model.h"

namespace tablec {

namespace {

// 64u << 20 is 67,108,864 bytes; a file of exactly that size still passes, since the test below is
// greater-than.
constexpr uintmax_t kMaxCompanionBytes = 64u << 20;

// Fills text only on success and why only on failure, so callers can return false at once with the
// reason already set.
bool Slurp(const std::string& file, std::string& text, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "file not found";
        return false;
    }
    // On error this overload returns the largest uintmax_t instead of throwing, so a size that
    // cannot be read also ends here.
    if (std::filesystem::file_size(file, ec) > kMaxCompanionBytes) {
        why = "the file is too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not on in, so it passes and yields an empty text.
    if (!in && !in.eof()) {
        why = "cannot read the file";
        return false;
    }
    text = ss.str();
    return true;
}

// Blanks, tabs and line ends go at the end; only tabs at the start (the game's own trimming).
std::string Trim(std::string_view s) {
    size_t end = s.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos) return "";
    s = s.substr(0, end + 1);
    // A non-blank character is known to remain here, so begin is never npos. Leading spaces stay:
    // "\t a \t" becomes " a".
    size_t begin = s.find_first_not_of('\t');
    return std::string(s.substr(begin));
}

}  // namespace

bool ReadTips(const std::string& file, Companions& into, std::string& why) {
    std::string text;
    if (!Slurp(file, text, why)) return false;
    // Old tips are dropped only once the new file has been read; a failed read leaves them as they
    // were.
    into.tipsFile = file;
    into.tips.clear();
    int line = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        // Counted before any line is skipped, so blank lines and lines without '=' still move the
        // number on.
        ++line;
        std::string_view raw(text.data() + pos, end - pos);
        // "\r\n" is one line end.
        pos = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        std::string trimmed = Trim(raw);
        // The first '=' splits the line: "a=b=c" gives "a" and "b=c".
        size_t eq = trimmed.find('=');
        if (trimmed.empty() || eq == std::string::npos) continue;
        into.tips.push_back({Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1)), line});
    }
    return true;
}

bool ReadPictures(const std::string& file, Companions& into, std::string& why) {
    std::string text;
    if (!Slurp(file, text, why)) return false;
    pugi::xml_document doc;
    // load_buffer parses its own copy, so text stays intact for counting lines below.
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        why = std::string("not valid XML: ") + parsed.description();
        return false;
    }
    // A UI package's package.xml, or a mod's pictures.xml: the pictures add to those read before.
    pugi::xml_node package = doc.child("package");
    if (!package) package = doc.child("pictures");
    if (!package) {
        why = "no <package> element";
        return false;
    }
    if (into.picturesFile.empty()) into.picturesFile = file;
    for (pugi::xml_node p : package.children("picture")) {
        std::string name = p.attribute("name").value();
        if (name.empty()) continue;
        auto offset = static_cast<size_t>(p.offset_debug());
        int line =
            1 + static_cast<int>(std::count(
                    text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n'));
        into.pictures.emplace(name, line);
        into.pictureElements.push_back({name, p.attribute("emoji").value(), p.attribute("badge").value(),
                                        p.attribute("tint").value(), file, line});
    }
    return true;
}

}  // namespace tablec
