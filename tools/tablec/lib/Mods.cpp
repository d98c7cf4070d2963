// Mods: a folder of table sources over the compiled world. A mod adds rows with ids of its own
// range, and changes a row of the world only when its mod.toml says so.
#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tablec/Model.h"

namespace tablec {

namespace fs = std::filesystem;

namespace {

// The limit is 16 MiB and holds for mod.toml, a mod's tables and the compiled tables that
// DecodeWorld reads.
constexpr uintmax_t kMaxModFileBytes = 16u << 20;

// A missing file ends here as "cannot read the file", so callers for whom a file is optional must
// look for it first, as ApplyMod does. The message names no file; the caller adds that.
bool ReadSmall(const fs::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) {
        why = "cannot read the file";
        return false;
    }
    if (size > kMaxModFileBytes) {
        why = "the file is too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// The tables whose keys are ids a mod chooses; the others are keyed by the game's own names
// (attributes, common values) and can only be changed.
bool IdKeyed(std::string_view table) {
    return table == "card" || table == "scene" || table == "search" || table == "blueprint" ||
           table == "quest" || table == "rest";
}

}  // namespace

// A missing, unreadable or unparsable mod.toml ends the reading at once. After that a bad key is
// reported and the loop goes on, so one run shows the mistakes of the whole file and the result is
// false at the end.
bool ReadModInfo(const std::string& modDir, ModInfo& info, Diagnostics& diags) {
    info.dir = modDir;
    info.name = fs::path(modDir).filename().string();
    // A path that ends in a slash has an empty filename: for "mods/frost/" the parent path is
    // "mods/frost", which gives "frost".
    if (info.name.empty()) info.name = fs::path(modDir).parent_path().filename().string();
    // The folder's name stands in as the title until a name key replaces it. The name itself stays
    // that of the folder.
    info.title = info.name;
    const fs::path file = fs::path(modDir) / "mod.toml";
    info.file = file.string();
    std::string text, why;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        diags.Error(
            info.file, 0,
            "a mod folder needs its mod.toml, e.g. name = \"The frozen waterfall\" and ids = [2000, 2999] "
            "(the ids its new rows use)",
            Cause::File);
        return false;
    }
    if (!ReadSmall(file, text, why)) {
        diags.Error(info.file, 0, why, Cause::File);
        return false;
    }
    toml::table root;
    try {
        root = toml::parse(text, info.file);
    } catch (const toml::parse_error& e) {
        diags.Error(info.file, static_cast<int>(e.source().begin.line),
                    "this is not valid TOML: " + std::string(e.description()), Cause::File);
        return false;
    }
    bool ok = true;
    for (auto&& [k, v] : root) {
        const int line = static_cast<int>(k.source().begin.line);
        if (k.str() == "name") {
            if (auto* s = v.as_string())
                info.title = s->get();
            else
                ok = false, diags.Error(info.file, line, "name is the mod's name in quotes");
        } else if (k.str() == "ids") {
            auto* a = v.as_array();
            // The size is tested before the elements are fetched, so both exist when their type is
            // asked for.
            if (!a || a->size() != 2 || !a->get(0)->is_integer() || !a->get(1)->is_integer()) {
                diags.Error(info.file, line, "ids is the range of ids the mod's new rows use: [first, last]");
                ok = false;
                continue;
            }
            const int64_t lo = a->get(0)->as_integer()->get(), hi = a->get(1)->as_integer()->get();
            // The upper bound is the largest int32_t, so the casts below lose nothing. First must
            // be 1 or more, which leaves 0 free to mean that no range was given, as ApplyMod reads
            // it.
            if (lo < 1 || hi < lo || hi > 0x7fffffff) {
                diags.Error(
                    info.file, line,
                    "ids [" + std::to_string(lo) + ", " + std::to_string(hi) +
                        "] is no range of ids: write [first, last], first 1 or more and last no smaller");
                ok = false;
                continue;
            }
            info.idsLine = line;
            info.firstId = static_cast<int32_t>(lo);
            info.lastId = static_cast<int32_t>(hi);
        } else if (k.str() == "replace") {
            auto* a = v.as_array();
            if (!a) {
                diags.Error(info.file, line,
                            "replace lists the rows the mod changes: [\"scene 2\", \"card 101\"]");
                ok = false;
                continue;
            }
            for (const auto& el : *a) {
                const int elLine = static_cast<int>(el.source().begin.line);
                // An entry that is no string becomes an empty one, which fails the parsing below
                // and gets the same message.
                std::string what = el.is_string() ? std::string(el.as_string()->get()) : "";
                std::istringstream in(what);
                std::string table;
                int64_t id = 0;
                std::string rest;
                // The entry must be exactly two words: "scene 2" passes, while "scene", "scene x"
                // and "scene 2 3" are refused, the last because something is left to read after
                // the id. The table must also be one that FindTable knows.
                if (!(in >> table >> id) || (in >> rest) || !FindTable(table)) {
                    diags.Error(info.file, elLine,
                                "replace entry \"" + what +
                                    "\" is not a table and an id, such as \"scene 2\" or \"card 101\"");
                    ok = false;
                    continue;
                }
                info.replaces.insert({table, static_cast<int32_t>(id)});
            }
        } else {
            diags.Error(info.file, line,
                        "unknown key \"" + std::string(k.str()) + "\"; mod.toml holds name, ids and replace");
            ok = false;
        }
    }
    return ok;
}

// Works on a copy and gives it to world only when no error was found, so a refused mod leaves the
// world as it was. HasErrors looks at all of diags, so an error that was there before the call
// refuses the mod too.
bool ApplyMod(const ModInfo& mod, std::vector<Table>& world, const std::vector<ModInfo>& applied,
              const Companions& companions, Diagnostics& diags) {
    // Two ranges overlap when each begins no later than the other ends: [2000, 2999] and [2500,
    // 3500] do, [2000, 2999] and [3000, 3999] do not. Mods without a range are passed over.
    for (const ModInfo& other : applied)
        if (mod.firstId && other.firstId && mod.firstId <= other.lastId && other.firstId <= mod.lastId)
            diags.Error(mod.file, mod.idsLine,
                        "ids [" + std::to_string(mod.firstId) + ", " + std::to_string(mod.lastId) +
                            "] overlap those of the mod " + other.name + " [" +
                            std::to_string(other.firstId) + ", " + std::to_string(other.lastId) +
                            "]: give each mod a range of its own");
    std::vector<Table> merged = world;
    const fs::path tables = fs::path(mod.dir) / "tables";
    // Records the replacements really made, to be held against those mod.toml promises.
    std::set<std::pair<std::string, int32_t>> replaced;
    for (Table& table : merged) {
        const std::string name(table.schema->name);
        const fs::path file = tables / (name + ".toml");
        std::error_code ec;
        // A mod brings only the tables it touches, so a missing file is no error.
        if (!fs::is_regular_file(file, ec)) continue;
        std::string text, why;
        if (!ReadSmall(file, text, why)) {
            diags.Error(file.string(), 0, why, Cause::File);
            continue;
        }
        auto own = ParseSource(*table.schema, text, file.string(), diags);
        if (!own) continue;
        table.file = file.string();
        // Sections are paired by index, which relies on the mod's table and the world's being
        // built from the same schema in the same order.
        for (size_t s = 0; s < table.sections.size(); ++s) {
            Section& into = table.sections[s];
            const RowSchema& rs = *into.schema->row;
            for (Row& row : own->sections[s].rows) {
                // Rows without a key cannot be matched to one of the world, so they are added at
                // the end and can replace nothing.
                if (rs.key.empty()) {
                    into.rows.push_back(std::move(row));
                    continue;
                }
                const int32_t key = row.Int(rs.key);
                // The search covers the rows this mod has added so far, so a new id used twice in
                // its own file is caught as well. Rows of mods applied earlier are found too if
                // they are in the world passed in.
                auto at = std::find_if(into.rows.begin(), into.rows.end(),
                                       [&](const Row& r) { return r.Int(rs.key) == key; });
                const std::string what = name + " " + std::to_string(key);
                if (at != into.rows.end()) {
                    // Replacing needs the exact table and id in mod.toml. Without it the row is
                    // left out and the loop goes on, to report the other rows too.
                    if (!mod.replaces.count({name, key})) {
                        diags.Error(
                            file.string(), row.line,
                            row.label + " is already in the world; a mod adds rows with ids of its own (" +
                                (mod.firstId ? "its range is " + std::to_string(mod.firstId) + " to " +
                                                   std::to_string(mod.lastId)
                                             : std::string("give mod.toml ids = [first, last]")) +
                                "), or changes this one when mod.toml says replace = [\"" + what + "\"]");
                        continue;
                    }
                    *at = std::move(row);
                    replaced.insert({name, key});
                    continue;
                }
                // Reached only by rows that matched nothing. A replacement has passed already, so
                // it may have an id outside the range.
                if (IdKeyed(name) && (key < mod.firstId || key > mod.lastId)) {
                    diags.Error(
                        file.string(), row.line,
                        row.label + ": a new " + std::string(rs.name) + " of this mod takes an id in " +
                            (mod.firstId ? "its range " + std::to_string(mod.firstId) + " to " +
                                               std::to_string(mod.lastId)
                                         : std::string("the range mod.toml gives (ids = [first, last])")) +
                            ", so that no other mod and no later world takes it too");
                    continue;
                }
                into.rows.push_back(std::move(row));
            }
        }
    }
    // A replace entry that no row made use of is an error, which catches a mistyped id or a row
    // since removed from the mod.
    for (const auto& [table, id] : mod.replaces)
        if (!replaced.count({table, id}))
            diags.Error(mod.file, 0,
                        "replace names " + table + " " + std::to_string(id) + ", but the mod's " + table +
                            ".toml has no such row to put in its place");
    // Refused rows are not in the merged tables, so checking them now would report broken
    // references that merely follow from the errors above.
    if (diags.HasErrors()) return false;
    // The whole world as it would be, checked as the build checks the shipped one.
    std::map<std::string, const Table*> byName;
    // These pointers lead into merged, which must not change until Validate is done; it is moved
    // away only after that.
    for (const Table& t : merged) byName[std::string(t.schema->name)] = &t;
    Validate(byName, companions, diags);
    if (diags.HasErrors()) return false;
    world = std::move(merged);
    return true;
}

// Every table of the schema list must be there and decode. On failure world holds the tables read
// before the bad one, so it is of use only when this returns true.
bool DecodeWorld(const std::string& dir, std::vector<Table>& world, std::string& why) {
    world.clear();
    for (const auto& schema : Tables()) {
        const fs::path file = fs::path(dir) / (std::string(schema.name) + ".bytes");
        std::string bytes;
        if (!ReadSmall(file, bytes, why)) {
            why = file.string() + ": " + why;
            return false;
        }
        // The warnings are gathered for each table and then dropped; the caller sees only a
        // failure.
        std::vector<std::string> warnings;
        auto table = Decode(schema, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                            why, warnings);
        if (!table) {
            why = file.string() + ": " + why;
            return false;
        }
        // Later messages about the table name this file, until ApplyMod puts a mod's source in its
        // place.
        table->file = file.string();
        world.push_back(std::move(*table));
    }
    return true;
}

}  // namespace tablec
