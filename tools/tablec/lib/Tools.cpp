// The two command-line tools.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WorldIndex.h"
#include "data/TableChecksums.h"
#include "tablec/Model.h"

namespace tablec {

namespace fs = std::filesystem;

namespace {

// That is 268,435,456 bytes; a file of exactly this size still passes.
constexpr uintmax_t kMaxFileBytes = 256u << 20;  // far above any table; keeps a stray file out

// Fills text only on success and why only on failure. The error_code overloads keep the file
// system checks from throwing, so the caller gets a message it can put beside the file name.
bool ReadFile(const fs::path& path, std::string& text, std::string& why) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        why = "file not found";
        return false;
    }
    if (fs::is_directory(path, ec)) {
        why = "this is a folder, not a file";
        return false;
    }
    auto size = fs::file_size(path, ec);
    if (ec) {
        why = "cannot read the file: " + ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        why = "the file is " + std::to_string(size) + " bytes long, too large for a table";
        return false;
    }
    // Binary mode, because tabledump reads encoded tables through here as well as tablec its
    // sources.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return false;
    }
    std::ostringstream ss;
    // For an empty file no character is inserted, which sets the failbit of ss but not of in. So
    // an empty file counts as read and gives an empty text.
    ss << in.rdbuf();
    if (in.bad()) {
        why = "cannot read the file";
        return false;
    }
    text = ss.str();
    return true;
}

// Writes the whole file and flushes it to the disk; on failure the file is removed again and
// `why` has the system's reason ("No space left on device").
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& why) {
    // O_TRUNC clears what an earlier run may have left under this name, and O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    int error = 0;
    // A write may take fewer bytes than asked. If 4 of 10 go out, the next round offers the
    // remaining 6 from offset 4. Empty input skips the loop and leaves an empty file.
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO stands in for it; without this case the loop
            // could spin forever.
            error = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The first error is the one reported: fsync is skipped after a failed write, while close runs
    // in any case to release the descriptor. The code is kept in a local since later calls may
    // change errno.
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
        why = "cannot write " + path.string() + ": " + std::strerror(error);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// Names joined in the order of Tables(), beginning "scene, search, card".
std::string TableNames() {
    std::string out;
    for (const auto& t : Tables()) out += (out.empty() ? "" : ", ") + std::string(t.name);
    return out;
}

const char* kTablecUsage =
    "usage: tablec [--check | --report | --lang-template] [--tips FILE] [--pictures FILE] [--ui DIR]\n"
    "              [--lang DIR] SRC_DIR [OUT_DIR]\n"
    "  Reads SRC_DIR/<table>.toml for each of the eleven tables, checks them all and, when there\n"
    "  is no error, writes OUT_DIR/<table>.bytes. With --check nothing is written; --report\n"
    "  checks and prints the world scene by scene (roads, finds, food and water a day of\n"
    "  searching yields, blueprints the finds unlock).\n"
    "  --tips FILE       also check the game's texts (content/tips/systemtips.txt) and write them\n"
    "                    beside the tables\n"
    "  --pictures FILE   also check that every card's Icon is a picture of this UI package\n"
    "                    (content/ui/package_game/package.xml)\n"
    "  --ui DIR          read the captions of the layouts (content/ui) as texts to translate\n"
    "  --lang DIR        check every language of DIR (content/lang/<code>/texts.txt) against the\n"
    "                    English texts and write each beside the tables (OUT_DIR/lang/<code>/);\n"
    "                    needs --tips and --ui\n"
    "  --lang-template   check, then print every English text with its key: a translator's start\n"
    "  --mod DIR         check the mod in DIR over the compiled tables in SRC_DIR (the game's\n"
    "                    StaticData folder), as the game does at its start; repeatable\n";

// Ends in the middle of a sentence on purpose: RunTabledump appends TableNames() and the line
// break.
const char* kDumpUsage =
    "usage: tabledump TABLE FILE\n"
    "  Prints the table file FILE as TOML source. TABLE is one of: ";

}  // namespace

// `tablec --mod DIR COMPILED_DIR`: the mods checked over a compiled world, the way the game
// checks them at its start.
int CheckMods(const std::string& compiled, const std::vector<std::string>& modDirs,
              const std::string& tipsFile, const std::string& picturesFile, std::string& out,
              std::string& err) {
    // One world serves all the mods, taken in command-line order, and applied lists those that
    // passed before the current one. So the order of the --mod options can matter.
    std::vector<Table> world;
    std::string why;
    if (!DecodeWorld(compiled, world, why)) {
        err += "tablec: " + why + " (--mod checks a mod over the compiled tables of the game)\n";
        return 1;
    }
    Companions companions;
    // Without --tips the texts are looked for beside the compiled tables, under the same name
    // RunTablec writes them. If there are none, the check goes on without them.
    const std::string tips = tipsFile.empty() ? (fs::path(compiled) / "systemtips.txt").string() : tipsFile;
    if (fs::exists(tips)) ReadTips(tips, companions, why);
    if (!picturesFile.empty() && !ReadPictures(picturesFile, companions, why)) {
        err += "tablec: " + picturesFile + ": " + why + "\n";
        return 1;
    }
    std::vector<ModInfo> applied;
    int rc = 0;
    for (const auto& dir : modDirs) {
        // Fresh for each mod, so the errors of one neither block nor get counted against the next.
        Diagnostics diags;
        ModInfo mod;
        const fs::path pictures = fs::path(dir) / "pictures.xml";
        // The mod's own pictures go into a copy, which replaces companions only if the mod
        // applies. A rejected mod therefore leaves no pictures behind for later ones.
        Companions withOwn = companions;
        if (fs::exists(pictures) && !ReadPictures(pictures.string(), withOwn, why))
            diags.Error(pictures.string(), 0, why, Cause::File);
        // The order counts: ApplyMod runs only when the mod's info was read and nothing so far,
        // its pictures included, gave an error.
        if (ReadModInfo(dir, mod, diags) && !diags.HasErrors() &&
            ApplyMod(mod, world, applied, withOwn, diags)) {
            applied.push_back(mod);
            companions = std::move(withOwn);
        }
        // Gathers each file once, in the order first mentioned, as the order SortByFile is given.
        std::vector<std::string> files;
        for (const auto& d : diags.All())
            if (std::find(files.begin(), files.end(), d.file) == files.end()) files.push_back(d.file);
        diags.SortByFile(files);
        // The world's own warnings are not the mod's business.
        for (const auto& d : diags.All())
            if (d.error || d.file.rfind(dir, 0) == 0) err += d.Format() + "\n";
        if (diags.HasErrors()) {
            err += "tablec: the mod " + mod.name + " has " + std::to_string(diags.ErrorCount()) +
                   (diags.ErrorCount() == 1 ? " error" : " errors") + "; the game would start without it\n";
            rc = 1;
        } else {
            out += "tablec: the mod " + mod.name + " (" + mod.title + ") is fine\n";
        }
    }
    // One bad mod makes the result 1, but the mods after it have still been checked.
    return rc;
}

// Returns 0 on success, 1 when the data or a file is at fault and 2 for a wrong command line.
// Nothing is printed here; results are appended to out and messages to err. The steps are parsing
// the options, reading the sources, checking them all, and only then writing.
int RunTablec(std::span<const std::string> args, std::string& out, std::string& err) {
    bool check = false, report = false, langTemplate = false;
    std::string tipsFile, picturesFile, uiDir, langDir;
    std::vector<std::string> modDirs;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--report") {
            // A report writes no tables, so it implies check and thereby makes OUT_DIR optional;
            // --lang-template and --mod do the same.
            check = report = true;
        } else if (a == "--lang-template") {
            check = langTemplate = true;
        } else if (a == "--mod") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err += "tablec: --mod needs a folder\n" + std::string(kTablecUsage);
                return 2;
            }
            // The increment steps over the value, so the loop does not take it for an argument of
            // its own.
            modDirs.push_back(args[++i]);
            check = true;
        } else if (a == "--tips" || a == "--pictures" || a == "--ui" || a == "--lang") {
            // An empty value is refused because an empty string later stands for "option not
            // given".
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err += "tablec: " + a + " needs a " + (a == "--ui" || a == "--lang" ? "folder" : "file") +
                       "\n" + kTablecUsage;
                return 2;
            }
            (a == "--tips"       ? tipsFile
             : a == "--pictures" ? picturesFile
             : a == "--ui"       ? uiDir
                                 : langDir) = args[++i];
        } else if (a == "--help" || a == "-h") {
            out += kTablecUsage;
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            err += "tablec: unknown option " + a + "\n" + kTablecUsage;
            return 2;
        } else {
            // A lone "-" lands here too, since an option must be longer than one character.
            positional.push_back(a);
        }
    }
    // Writing needs exactly two folders. With check set one is enough, and a second is accepted
    // but not used.
    if (positional.empty() || positional.size() > 2 || (!check && positional.size() != 2)) {
        err += std::string("tablec: ") +
               (positional.empty()      ? "no source folder given"
                : positional.size() > 2 ? "too many arguments"
                                        : "no output folder given (or use --check)") +
               "\n" + kTablecUsage;
        return 2;
    }
    // With --mod the positional folder holds compiled tables, not sources, so none of the steps
    // below apply.
    if (!modDirs.empty()) return CheckMods(positional[0], modDirs, tipsFile, picturesFile, out, err);
    if (!langDir.empty() && (tipsFile.empty() || uiDir.empty())) {
        err += "tablec: --lang needs --tips and --ui: a language is checked against every English text\n" +
               std::string(kTablecUsage);
        return 2;
    }
    fs::path src = positional[0];
    Diagnostics diags;
    Companions companions;
    std::error_code ec;
    if (!fs::is_directory(src, ec)) {
        err += "tablec: " + positional[0] + ": the source folder does not exist\n";
        return 1;
    }

    std::vector<Table> parsed;
    // byName keeps pointers to the elements of parsed. At most one table is added per schema, so
    // this reserve rules out a reallocation, which would leave those pointers dangling.
    parsed.reserve(Tables().size());
    std::map<std::string, const Table*> byName;
    std::vector<std::string> files;
    for (const auto& schema : Tables()) {
        std::string file = (src / (std::string(schema.name) + ".toml")).string();
        // Listed even if reading fails, since files sets the order of the messages: tables first,
        // then tips and pictures, then languages.
        files.push_back(file);
        std::string text, why;
        if (!ReadFile(file, text, why)) {
            diags.Error(file, 0, why + " (every table needs its source file; a file without rows is fine)",
                        Cause::File);
            // Goes on with the next table, so one run reports all missing files and not just the
            // first.
            continue;
        }
        if (auto t = ParseSource(schema, text, file, diags)) {
            parsed.push_back(std::move(*t));
            // A table that could not be read or parsed has no entry here, so code that uses byName
            // must cope with a missing name.
            byName[std::string(schema.name)] = &parsed.back();
        }
    }
    // ReadTips and ReadPictures share a signature, so one loop serves both; an option that was not
    // given has an empty name and is skipped.
    for (const auto& [file, read] :
         {std::pair{tipsFile, &ReadTips}, std::pair{picturesFile, &ReadPictures}}) {
        if (file.empty()) continue;
        files.push_back(file);
        std::string why;
        if (!read(file, companions, why)) diags.Error(file, 0, why, Cause::File);
    }
    if (!uiDir.empty()) {
        std::string why;
        if (!ReadCaptions(uiDir, companions, why)) diags.Error(uiDir, 0, why, Cause::File);
    }
    // Runs even after errors above, to gather as many messages as possible in one go.
    Validate(byName, companions, diags);
    const std::vector<LangText> english = EnglishTexts(byName, companions);
    std::vector<Language> languages;
    if (!langDir.empty()) {
        std::vector<fs::path> folders;
        if (!fs::is_directory(langDir, ec))
            diags.Error(langDir, 0, "the folder of languages does not exist", Cause::File);
        // If the folder cannot be opened, ec is set and the range is empty, so the error above is
        // the only outcome. The folder "en" is left out because English is the text the others are
        // checked against.
        for (const auto& e : fs::directory_iterator(langDir, ec))
            if (e.is_directory() && e.path().filename() != "en") folders.push_back(e.path());
        // The order of a directory listing is unspecified; sorting keeps messages and results the
        // same from run to run.
        std::sort(folders.begin(), folders.end());
        for (const auto& folder : folders) {
            const std::string file = (folder / "texts.txt").string();
            Language lang;
            std::string why;
            files.push_back(file);
            if (!ReadLanguage(file, folder.filename().string(), lang, why)) {
                diags.Error(file, 0, why + " (a language folder holds its texts.txt)", Cause::File);
                continue;
            }
            CheckLanguage(english, lang, diags);
            // Kept even when CheckLanguage found errors; the HasErrors test below stops the run
            // before any of it is written.
            languages.push_back(std::move(lang));
        }
    }
    diags.SortByFile(files);
    err += diags.Text();

    // Taken before the report, so the dead content found there does not enter these counts.
    std::string counts = diags.Counts(files);
    if (diags.HasErrors()) {
        err += "tablec: " + counts + "; nothing was written\n";
        return 1;
    }
    if (report) {
        out += Report(byName);
        // The report also names what no game can meet or use; warnings, since a world being
        // written holds such rows for a while.
        Diagnostics dead;
        // Collected apart from diags: these warnings are printed, but the run can still end with
        // 0.
        CheckDeadContent(WorldIndex(byName), dead);
        dead.SortByFile(files);
        err += dead.Text();
        out += "\nDead content: " +
               (dead.WarningCount() == 0 ? std::string("none")
                                         : dead.Counts(files) + " (listed with the messages)") +
               "\n";
    }
    if (langTemplate) {
        // Returns before the line that says the tables are fine, which would otherwise end up in
        // the translator's template.
        out += LanguageTemplate(english);
        return 0;
    }
    if (check) {
        out += "tablec: the " + std::to_string(parsed.size()) + " tables are fine" +
               (counts.empty() ? "" : "; " + counts) + "\n";
        return 0;
    }

    // Every table goes to a temporary file first; only when all are written do they replace
    // the old ones, so a failure never leaves half a table behind.
    fs::path outDir = positional[1];
    // The result in ec is not looked at; the is_directory test after it decides, and it also
    // accepts a folder that was there before.
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir)) {
        err += "tablec: cannot create the output folder " + positional[1] + "\n";
        return 1;
    }
    // The texts go with the tables, so a game never reads texts its tables were not checked with.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> outputs;
    // Names are relative to outDir, such as "scene.bytes". Everything is encoded in memory first,
    // and no output file is touched until the list is complete.
    for (const auto& t : parsed) outputs.emplace_back(std::string(t.schema->name) + ".bytes", Encode(t));
    std::string why;
    if (!tipsFile.empty()) {
        std::string text;
        if (!ReadFile(tipsFile, text, why)) {
            err += "tablec: " + tipsFile + ": " + why + "\n";
            return 1;
        }
        // The tips file goes out byte for byte as it was read.
        outputs.emplace_back("systemtips.txt", std::vector<uint8_t>(text.begin(), text.end()));
    }
    for (const auto& lang : languages)
        for (auto& file : LanguageFiles(parsed, companions, lang)) {
            // WriteFile does not create folders, so the one for each language file has to exist
            // before the writing starts.
            fs::create_directories((outDir / file.first).parent_path(), ec);
            outputs.push_back(std::move(file));
        }
    // The checksums beside the tables of each folder (a language's too), so the game refuses a
    // table damaged on its way. They come last: a table file and its line always go together.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sums;  // folder -> (file, bytes)
    for (const auto& [name, bytes] : outputs) {
        const fs::path path(name);
        if (path.extension() != ".bytes") continue;
        // Grouped by folder: "scene.bytes" goes under the empty key, while a path like
        // "lang/fr/card.bytes" goes under "lang/fr" as "card.bytes". The bytes are copied, so
        // outputs can grow in the next loop without harm.
        sums[path.parent_path().string()].emplace_back(path.filename().string(),
                                                       std::string(bytes.begin(), bytes.end()));
    }
    for (const auto& [folder, files] : sums) {
        const std::string text = TableChecksums::Format(files);
        // With the empty key the path is just the file name, which puts that checksum file
        // directly in outDir.
        outputs.emplace_back((fs::path(folder) / std::string(TableChecksums::kFileName)).string(),
                             std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::vector<std::pair<fs::path, fs::path>> moves;
    bool ok = true;
    for (const auto& [name, bytes] : outputs) {
        fs::path final = outDir / name;
        fs::path temp = final;
        // Appends to the whole name, giving "scene.bytes.tmp". The temporary file lies in the same
        // folder as its target, so the rename stays within one file system and does not have to
        // copy.
        temp += ".tmp";
        if (!WriteFile(temp, bytes, why)) {
            ok = false;
            break;
        }
        // Only files written in full are noted here; WriteFile has already removed the one that
        // failed.
        moves.emplace_back(temp, final);
    }
    if (ok) {
        for (const auto& [temp, final] : moves) {
            fs::rename(temp, final, ec);
            if (ec) {
                why = "cannot replace " + final.string() + ": " + ec.message();
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        // Clears the temporary files. Those already renamed no longer exist under that name, and
        // removing a missing file is not an error.
        for (const auto& m : moves) fs::remove(m.first, ec);
        err += "tablec: " + why + "\n";
        return 1;
    }
    // Joined for the closing message, as in "de, fr"; the number of languages then chooses between
    // singular and plural.
    std::string codes;
    for (const auto& lang : languages) codes += (codes.empty() ? "" : ", ") + lang.code;
    out += "tablec: wrote " + std::to_string(parsed.size()) + " tables" +
           (codes.empty() ? ""
                          : (languages.size() == 1 ? " and the language " : " and the languages ") + codes) +
           " to " + positional[1] + (counts.empty() ? "" : "; " + counts) + "\n";
    return 0;
}

// Uses the same results as RunTablec: 0 for success, 1 for a file that cannot be read or decoded,
// 2 for a wrong command line, which includes an unknown table name.
int RunTabledump(std::span<const std::string> args, std::string& out, std::string& err) {
    std::vector<std::string> positional;
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out += kDumpUsage + TableNames() + "\n";
            return 0;
        }
        if (a.size() > 1 && a[0] == '-') {
            err += "tabledump: unknown option " + a + "\n" + kDumpUsage + TableNames() + "\n";
            return 2;
        }
        positional.push_back(a);
    }
    if (positional.size() != 2) {
        err += std::string(kDumpUsage) + TableNames() + "\n";
        return 2;
    }
    // The table has to be named because its schema tells Decode how to read the bytes; it is not
    // worked out from the file name.
    const TableSchema* schema = FindTable(positional[0]);
    if (!schema) {
        err += "tabledump: " + positional[0] + " is not a table; the tables are: " + TableNames() + "\n";
        return 2;
    }
    std::string bytes, why;
    if (!ReadFile(positional[1], bytes, why)) {
        err += "tabledump: " + positional[1] + ": error: " + why + "\n";
        return 1;
    }
    std::string error;
    std::vector<std::string> warnings;
    // The span views the string's buffer without a copy, so bytes must not change while Decode
    // runs.
    auto table = Decode(*schema, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                        error, warnings);
    if (!table) {
        err += "tabledump: " + positional[1] + ": error: " + error + "\n";
        return 1;
    }
    // Warnings do not stop the dump. They go to err, so out holds nothing but the TOML source.
    for (const auto& w : warnings) err += "tabledump: " + positional[1] + ": warning: " + w + "\n";
    out += Dump(*table);
    return 0;
}

}  // namespace tablec
