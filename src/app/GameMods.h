#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ui {
class Package;
}

// The mods of this run: every folder of "<save folder>/mods/" and each --mod DIR, applied over
// the compiled world at start with the content compiler's own checks. A mod whose files do not
// pass is left out, with its messages (file:line) shown once the game has booted; the game
// starts with the others. The world with the mods is written to "<save folder>/mods/.world/" and
// read from there like the shipped tables.
class GameMods {
public:
    struct Entry {
        std::string name;   // the folder's name, as saves and settings.cfg name it
        std::string title;  // mod.toml's name
        std::string dir;
        bool enabled = true;
        bool loaded = false;
        std::vector<std::string> errors;  // "file:line: error: ..."
    };

    // Finds the mods; `off` are the names the player turned off (settings.cfg).
    static void Discover(const std::string& saveFolder, const std::vector<std::string>& extraDirs,
                         const std::set<std::string>& off);
    // Builds the world of `tablesDir` (the compiled tables of the language spoken) with every
    // enabled mod, checking pictures against the UI bundle `uiBundle`. The folder the tables are
    // to be read from: `tablesDir` itself when no mod applies.
    static std::string Build(const std::string& tablesDir, const std::string& uiBundle);
    static const std::vector<Entry>& Entries();
    static std::vector<std::string> LoadedNames();
    // What the player reads when a mod was left out; empty when none was.
    static std::string ErrorText();
    // The loaded mods' pictures join the game's package.
    static void AddPictures(ui::Package* package);
    // --watch: true once a file of a mod changed since the last Build (looked at once a second).
    static void SetWatching(bool on);
    static bool Changed();
    // What a rebuild after a change says (a fading tip): empty when nothing was rebuilt.
    static std::string Rebuild();
    static void Reset();
};
