// The two command-line tools.
#include <fcntl.h>
#include <unistd.h>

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

constexpr uintmax_t kMaxFileBytes = 256u << 20;  // far above any table; keeps a stray file out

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return false;
    }
    std::ostringstream ss;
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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    int error = 0;
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
        why = "cannot write " + path.string() + ": " + std::strerror(error);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

std::string TableNames() {
    std::string out;
    for (const auto& t : Tables()) out += (out.empty() ? "" : ", ") + std::string(t.name);
    return out;
}

const char* kTablecUsage =
    "usage: tablec [--check | --report] [--tips FILE] [--pictures FILE] SRC_DIR [OUT_DIR]\n"
    "  Reads SRC_DIR/<table>.toml for each of the eleven tables, checks them all and, when there\n"
    "  is no error, writes OUT_DIR/<table>.bytes. With --check nothing is written; --report\n"
    "  checks and prints the world scene by scene (roads, finds, food and water a day of\n"
    "  searching yields, blueprints the finds unlock).\n"
    "  --tips FILE       also check the game's texts (content/tips/systemtips.txt)\n"
    "  --pictures FILE   also check that every card's Icon is a picture of this UI package\n"
    "                    (content/ui/package_game/package.xml)\n";

const char* kDumpUsage =
    "usage: tabledump TABLE FILE\n"
    "  Prints the table file FILE as TOML source. TABLE is one of: ";

}  // namespace

int RunTablec(std::span<const std::string> args, std::string& out, std::string& err) {
    bool check = false, report = false;
    std::string tipsFile, picturesFile;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--report") {
            check = report = true;
        } else if (a == "--tips" || a == "--pictures") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err += "tablec: " + a + " needs a file\n" + kTablecUsage;
                return 2;
            }
            (a == "--tips" ? tipsFile : picturesFile) = args[++i];
        } else if (a == "--help" || a == "-h") {
            out += kTablecUsage;
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            err += "tablec: unknown option " + a + "\n" + kTablecUsage;
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.empty() || positional.size() > 2 || (!check && positional.size() != 2)) {
        err += std::string("tablec: ") +
               (positional.empty()      ? "no source folder given"
                : positional.size() > 2 ? "too many arguments"
                                        : "no output folder given (or use --check)") +
               "\n" + kTablecUsage;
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
    parsed.reserve(Tables().size());
    std::map<std::string, const Table*> byName;
    std::vector<std::string> files;
    for (const auto& schema : Tables()) {
        std::string file = (src / (std::string(schema.name) + ".toml")).string();
        files.push_back(file);
        std::string text, why;
        if (!ReadFile(file, text, why)) {
            diags.Error(file, 0, why + " (every table needs its source file; a file without rows is fine)",
                        Cause::File);
            continue;
        }
        if (auto t = ParseSource(schema, text, file, diags)) {
            parsed.push_back(std::move(*t));
            byName[std::string(schema.name)] = &parsed.back();
        }
    }
    for (const auto& [file, read] :
         {std::pair{tipsFile, &ReadTips}, std::pair{picturesFile, &ReadPictures}}) {
        if (file.empty()) continue;
        files.push_back(file);
        std::string why;
        if (!read(file, companions, why)) diags.Error(file, 0, why, Cause::File);
    }
    Validate(byName, companions, diags);
    diags.SortByFile(files);
    err += diags.Text();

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
        CheckDeadContent(WorldIndex(byName), dead);
        dead.SortByFile(files);
        err += dead.Text();
        out += "\nDead content: " +
               (dead.WarningCount() == 0 ? std::string("none")
                                         : dead.Counts(files) + " (listed with the messages)") +
               "\n";
    }
    if (check) {
        out += "tablec: the " + std::to_string(parsed.size()) + " tables are fine" +
               (counts.empty() ? "" : "; " + counts) + "\n";
        return 0;
    }

    // Every table goes to a temporary file first; only when all are written do they replace
    // the old ones, so a failure never leaves half a table behind.
    fs::path outDir = positional[1];
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir)) {
        err += "tablec: cannot create the output folder " + positional[1] + "\n";
        return 1;
    }
    std::vector<std::pair<fs::path, fs::path>> moves;
    std::vector<std::pair<std::string, std::string>> sums;  // file name, bytes
    std::string why;
    bool ok = true;
    for (const auto& t : parsed) {
        fs::path final = outDir / (std::string(t.schema->name) + ".bytes");
        fs::path temp = final;
        temp += ".tmp";
        const std::vector<uint8_t> bytes = Encode(t);
        if (!WriteFile(temp, bytes, why)) {
            ok = false;
            break;
        }
        sums.emplace_back(final.filename().string(), std::string(bytes.begin(), bytes.end()));
        moves.emplace_back(temp, final);
    }
    // The checksums beside the tables, so the game refuses a table damaged on its way. They are
    // renamed last: a table file and its line always go together.
    if (ok) {
        const fs::path final = outDir / std::string(TableChecksums::kFileName);
        fs::path temp = final;
        temp += ".tmp";
        const std::string text = TableChecksums::Format(sums);
        if (WriteFile(temp, std::vector<uint8_t>(text.begin(), text.end()), why))
            moves.emplace_back(temp, final);
        else
            ok = false;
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
        for (const auto& m : moves) fs::remove(m.first, ec);
        err += "tablec: " + why + "\n";
        return 1;
    }
    out += "tablec: wrote " + std::to_string(parsed.size()) + " tables to " + positional[1] +
           (counts.empty() ? "" : "; " + counts) + "\n";
    return 0;
}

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
    auto table = Decode(*schema, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                        error, warnings);
    if (!table) {
        err += "tabledump: " + positional[1] + ": error: " + error + "\n";
        return 1;
    }
    for (const auto& w : warnings) err += "tabledump: " + positional[1] + ": warning: " + w + "\n";
    out += Dump(*table);
    return 0;
}

}  // namespace tablec
