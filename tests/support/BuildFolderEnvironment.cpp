// Every test program keeps its temporary files and its home inside the build folder: whatever a
// test (or a program it starts) writes through TMPDIR or HOME lands there, not in the machine's
// /tmp or the user's home, so a fresh machine runs the same tests as this one.
#include <cstdlib>
#include <filesystem>

namespace {

const bool kInBuildFolder = [] {
    std::error_code ec;
    std::filesystem::create_directories(EW_TEST_TMP, ec);
    std::filesystem::create_directories(EW_TEST_HOME, ec);
    setenv("TMPDIR", EW_TEST_TMP, 1);
    setenv("HOME", EW_TEST_HOME, 1);
    setenv("XDG_DATA_HOME", EW_TEST_HOME "/.local/share", 1);
    setenv("XDG_CONFIG_HOME", EW_TEST_HOME "/.config", 1);
    return true;
}();

}  // namespace
