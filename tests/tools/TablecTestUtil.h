/*
 * Gives the table tool tests their files, scratch folders and a way to run the tools inside the
 * test process. A test typically writes its input into a TempDir, calls Tablec or Tabledump with
 * the paths, and compares the exit code, the two captured outputs and the files read back. Written
 * builds expected bytes through FileStreamEx without touching the disk.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/FileStreamEx.h"
#include "tablec/Model.h"

namespace tablec_test {

namespace fs = std::filesystem;

inline fs::path FixtureDir() {
    return fs::path(EW_SOURCE_DIR) / "tests/tools/fixtures/mini";
}

// Binary mode keeps line ends and zero bytes as they are. A file that cannot be opened gives an
// empty string.
inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::string s = ReadText(p);
    return {s.begin(), s.end()};
}

inline void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        // The process id keeps parallel test programs apart, the counter the objects within one
        // program.
        static int counter = 0;
        m_Path = fs::temp_directory_path() /
                 ("ew_tablec_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        // Process ids are reused, so a folder left by an earlier run is emptied first.
        fs::remove_all(m_Path);
        fs::create_directories(m_Path);
    }
    ~TempDir() {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(m_Path, ec);
    }
    const fs::path& Path() const { return m_Path; }

private:
    fs::path m_Path;
};

inline std::vector<uint8_t> Written(const std::function<void(FileStreamEx&)>& write) {
    // This local hides the namespace alias of the same name. It must be opened before the callback
    // writes to it.
    FileStreamEx fs;
    fs.Open();
    write(fs);
    return fs.ToBytes();
}

// The 1-based line of the first occurrence of `needle` in `text` (0 when absent).
inline int LineOf(const std::string& text, const std::string& needle) {
    auto pos = text.find(needle);
    if (pos == std::string::npos) return 0;
    // The newlines before the match are counted, so a match on the first line gives 1.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

struct RunResult {
    int rc;
    std::string out, err;
};

inline RunResult Tablec(std::vector<std::string> args) {
    RunResult r;
    r.rc = tablec::RunTablec(args, r.out, r.err);
    return r;
}

inline RunResult Tabledump(std::vector<std::string> args) {
    RunResult r;
    r.rc = tablec::RunTabledump(args, r.out, r.err);
    return r;
}

}  // namespace tablec_test
