#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The language the game speaks. English is the tables', tips' and layouts' own; another language
// is a folder "lang/<code>/" beside the tables, which the content compiler writes whole (the
// eleven tables, the tips and the layouts' captions, each in its English file's format), so the
// game reads a translated world the way it reads the English one.
class GameLanguage {
public:
    static constexpr std::string_view kDefault = "en";

    static void Set(std::string code);
    static const std::string& Current();
    static bool IsDefault() { return Current() == kDefault; }
    // Chinese is set in its own face and broken between characters.
    static bool UsesCjkText() { return Current() == "zh"; }

    // The languages whose files lie in `staticDataDir` (the folder of the English tables),
    // English first.
    static std::vector<std::string> Available(const std::string& staticDataDir);
    // The folder the current language's tables and tips are read from.
    static std::string TablesFolder(const std::string& staticDataDir);
    // The current language's captions (key=text lines of captions.txt); empty for English or
    // when the file cannot be read (logged).
    static std::map<std::string, std::string, std::less<>> ReadCaptions(const std::string& staticDataDir);
    // How the language names itself on the settings page.
    static std::string DisplayName(std::string_view code);
    // The language after `code` among `available`, round (what the settings button changes to).
    static std::string Next(const std::vector<std::string>& available, std::string_view code);
};
