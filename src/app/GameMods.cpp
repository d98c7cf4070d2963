/*
 * Keeps the list of this run's mods, applies the enabled ones to the decoded tables and writes the
 * outcome as a folder of table files. Discover fills the state behind S(); Build works through it
 * in order, marks each mod loaded or gives it errors, and the reporting methods read those marks.
 * Changed compares file times with the stamp Build took, and Rebuild repeats Build with the
 * folders it remembered. Discover therefore comes before Build, and Build before Rebuild.
 */
#include "app/GameMods.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "tablec/Model.h"
#include "ui/Package.h"

namespace fs = std::filesystem;

namespace {

// The state all the static methods share. tablesDir and uiBundle are the last Build's arguments,
// pictures holds what AddPictures will hand over, and stamp and lastLook serve Changed.
struct State {
    std::vector<GameMods::Entry> entries;
    std::string saveFolder, tablesDir, uiBundle;
    std::vector<tablec::Companions::Picture> pictures;
    bool watching = false;
    fs::file_time_type stamp{};
    std::chrono::steady_clock::time_point lastLook{};
};

State& S() {
    static State s;
    return s;
}

// The newest change among a mod's files (its folder walked, a few levels deep).
fs::file_time_type Newest(const std::string& dir) {
    // min() stands for "nothing seen": a missing or empty folder gives the oldest possible time
    // and so cannot look like a change.
    auto newest = fs::file_time_type::min();
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Direct entries have depth 0, so a/b/c/d.txt inside the mod (depth 3) still counts, while
        // anything a level further down is ignored.
        if (it.depth() > 3) {
            it.disable_recursion_pending();
            continue;
        }
        const auto t = it->last_write_time(ec);
        if (!ec) newest = std::max(newest, t);
    }
    return newest;
}

// Only enabled mods count, so editing one that is turned off causes no rebuild.
fs::file_time_type NewestOfAll() {
    auto newest = fs::file_time_type::min();
    for (const auto& e : S().entries)
        if (e.enabled) newest = std::max(newest, Newest(e.dir));
    return newest;
}

// Writes beside the target and renames over it, so a reader meets the old file or the new one, not
// one half written. The inner block closes the stream before the rename.
bool WriteWhole(const fs::path& path, const std::string& bytes) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// The shipped pictures, read from the package inside the UI bundle.
bool ShippedPictures(const std::string& bundlePath, const fs::path& scratch, tablec::Companions& into) {
    std::ifstream in(bundlePath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::map<std::string, std::string> files;
    std::string error;
    if (!in || !ui::bundle::Read(ss.str(), &files, &error) || !files.count("package.xml")) return false;
    // ReadPictures takes a path, not bytes, so the package's XML is first put down in the scratch
    // folder.
    const fs::path file = scratch / "package.xml";
    if (!WriteWhole(file, files["package.xml"])) return false;
    std::string why;
    return tablec::ReadPictures(file.string(), into, why);
}

}  // namespace

void GameMods::Discover(const std::string& saveFolder, const std::vector<std::string>& extraDirs,
                        const std::set<std::string>& off) {
    auto& s = S();
    s.entries.clear();
    s.saveFolder = saveFolder;
    std::vector<std::string> dirs;
    std::error_code ec;
    // A missing mods folder only sets ec and yields nothing. Names starting with a dot are passed
    // over, which keeps Build's own ".world" from being taken for a mod.
    if (!saveFolder.empty())
        for (const auto& e : fs::directory_iterator(fs::path(saveFolder) / "mods", ec))
            if (e.is_directory() && e.path().filename().string().rfind('.', 0) != 0)
                dirs.push_back(e.path().string());
    // Directory order is unspecified; sorting makes the order of application repeatable. The extra
    // folders follow in the order given.
    std::sort(dirs.begin(), dirs.end());
    for (const auto& d : extraDirs) dirs.push_back(fs::path(d).lexically_normal().string());
    for (const auto& dir : dirs) {
        Entry entry;
        entry.dir = dir;
        entry.name = fs::path(dir).filename().string();
        // A path ending in a slash has an empty filename: "mymods/waterfall/" takes "waterfall"
        // from its parent path.
        if (entry.name.empty()) entry.name = fs::path(dir).parent_path().filename().string();
        entry.title = entry.name;
        // A mod named on the command line is the author's own: always on.
        entry.enabled =
            !off.count(entry.name) || std::find(extraDirs.begin(), extraDirs.end(), dir) != extraDirs.end();
        // The name is how a mod is turned off and reported, so it must be unique: the first one
        // found keeps it. The later one stays in the list, disabled, so that ErrorText can still
        // tell of it.
        if (std::any_of(s.entries.begin(), s.entries.end(),
                        [&](const Entry& e) { return e.name == entry.name; })) {
            entry.enabled = false;
            entry.errors.push_back(dir + ": error: another mod has the name " + entry.name +
                                   "; this one is left out");
        }
        s.entries.push_back(std::move(entry));
    }
}

std::string GameMods::Build(const std::string& tablesDir, const std::string& uiBundle) {
    auto& s = S();
    s.tablesDir = tablesDir;
    s.uiBundle = uiBundle;
    s.pictures.clear();
    // Taken before any mod is read: a file saved while the build runs is then newer than the
    // stamp, and Changed notices it.
    s.stamp = NewestOfAll();
    // Cleared before the early returns, so no mark of a previous build survives them.
    for (auto& e : s.entries) e.loaded = false;
    if (std::none_of(s.entries.begin(), s.entries.end(), [](const Entry& e) { return e.enabled; }))
        return tablesDir;
    const fs::path out = fs::path(s.saveFolder.empty() ? "." : s.saveFolder) / "mods" / ".world";
    std::error_code ec;
    fs::create_directories(out, ec);
    std::vector<tablec::Table> world;
    std::string why;
    if (!tablec::DecodeWorld(tablesDir, world, why)) {
        for (auto& e : s.entries)
            if (e.enabled) e.errors.push_back(why + ": the game's own tables cannot be read, so no mod is");
        return tablesDir;
    }
    tablec::Companions companions;
    std::string tipsWhy;
    tablec::ReadTips((fs::path(tablesDir) / "systemtips.txt").string(), companions, tipsWhy);
    const bool pictures = ShippedPictures(uiBundle, out, companions);
    std::vector<tablec::ModInfo> applied;
    for (auto& e : s.entries) {
        if (!e.enabled) continue;
        // Messages of an earlier build go, but only for enabled mods; a duplicate's message from
        // Discover stays.
        e.errors.clear();
        tablec::Diagnostics diags;
        tablec::ModInfo mod;
        // Each mod works on a copy, which replaces companions only once the mod is accepted. The
        // pictures of a refused mod are thus unknown to the mods after it.
        tablec::Companions withOwn = companions;
        const fs::path own = fs::path(e.dir) / "pictures.xml";
        if (pictures && fs::exists(own) && !tablec::ReadPictures(own.string(), withOwn, why))
            diags.Error(own.string(), 0, why, tablec::Cause::File);
        if (!pictures) withOwn.picturesFile.clear();
        // The order matters: ApplyMod runs only when the mod's information was read and nothing,
        // its pictures included, has given an error.
        if (tablec::ReadModInfo(e.dir, mod, diags) && !diags.HasErrors() &&
            tablec::ApplyMod(mod, world, applied, withOwn, diags)) {
            e.loaded = true;
            e.title = mod.title;
            applied.push_back(mod);
            companions = std::move(withOwn);
        } else if (!mod.title.empty()) {
            e.title = mod.title;
        }
        for (const auto& d : diags.All()) {
            if (d.error)
                e.errors.push_back(d.Format());
            else if (d.file.rfind(e.dir, 0) == 0)
                Log::Warning("mod " + e.name + ": " + d.Format());
        }
        if (e.loaded) Log::Dev("mod " + e.name + " (" + e.title + ") is in the world");
        for (const auto& m : e.errors) Log::Error("mod " + e.name + " is left out: " + m);
    }
    if (applied.empty()) return tablesDir;
    for (const auto& p : companions.pictureElements)
        for (const auto& e : s.entries)
            if (e.loaded && p.file.rfind(e.dir, 0) == 0) s.pictures.push_back(p);
    // The world with its mods, in the files the game reads, beside the tips of the language.
    bool written = true;
    // &= does not short-circuit, so the remaining tables are still written after one fails.
    for (const auto& t : world) {
        const auto bytes = tablec::Encode(t);
        written &= WriteWhole(out / (std::string(t.schema->name) + ".bytes"),
                              std::string(bytes.begin(), bytes.end()));
    }
    // The returned folder takes the place of tablesDir, so the tips have to be there too.
    std::ifstream tips(fs::path(tablesDir) / "systemtips.txt", std::ios::binary);
    std::ostringstream ss;
    ss << tips.rdbuf();
    written &= WriteWhole(out / "systemtips.txt", ss.str());
    // An incomplete world is not handed out: the shipped tables are used, and the mods lose their
    // loaded mark so that LoadedNames does not list them.
    if (!written) {
        for (auto& e : s.entries)
            if (e.loaded) {
                e.loaded = false;
                e.errors.push_back(out.string() + ": error: the world with the mods cannot be written there");
            }
        return tablesDir;
    }
    return out.string() + "/";
}

const std::vector<GameMods::Entry>& GameMods::Entries() {
    return S().entries;
}

std::vector<std::string> GameMods::LoadedNames() {
    std::vector<std::string> names;
    for (const auto& e : S().entries)
        if (e.loaded) names.push_back(e.name);
    return names;
}

std::string GameMods::ErrorText() {
    // The first message of each, its file named from the mod's folder; the log has them all.
    std::string text;
    for (const auto& e : S().entries) {
        if (e.loaded || e.errors.empty()) continue;
        std::string first = e.errors.front();
        const std::string prefix = e.dir + "/";
        if (first.rfind(prefix, 0) == 0) first = first.substr(prefix.size());
        // With the folder cut off, "cards.txt:12: error: no such card" becomes "cards.txt:12: no
        // such card"; the 9 is the length of ": error: ".
        const auto error = first.find(": error: ");
        if (error != std::string::npos) first.replace(error, 9, ": ");
        text += (text.empty() ? "" : "\n\n") + SystemTips::GetTipsContent("Mods_Left_Out_Title", {e.name}) +
                "\n" + first;
        if (e.errors.size() > 1)
            text +=
                "\n" + SystemTips::GetTipsContent("Mods_More_In_Log", {std::to_string(e.errors.size() - 1)});
    }
    return text;
}

void GameMods::AddPictures(ui::Package* package) {
    if (!package) return;
    for (const auto& p : S().pictures) {
        std::string error;
        if (!package->AddEmojiPicture(p.name, p.emoji, p.badge, p.tint, &error) &&
            error.find("already has") == std::string::npos)
            Log::Warning(p.file + ":" + std::to_string(p.line) + ": " + error);
    }
}

void GameMods::SetWatching(bool on) {
    S().watching = on;
}

// Stays true at each look until a Build takes a new stamp. Between looks, less than a second
// apart, it answers false without walking the folders.
bool GameMods::Changed() {
    auto& s = S();
    if (!s.watching || s.entries.empty()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - s.lastLook < std::chrono::seconds(1)) return false;
    s.lastLook = now;
    return NewestOfAll() > s.stamp;
}

// Works on the entries Discover found, so a newly added mod folder is not picked up here. The
// returned folder can differ from the last one as mods begin or cease to pass.
std::string GameMods::Rebuild() {
    auto& s = S();
    return Build(s.tablesDir, s.uiBundle);
}

void GameMods::Reset() {
    S() = State{};
}
