// The player's settings file: what is written reads back, a damaged line costs only itself,
// and no file at all is the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/Log.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/PlayerSettings.h"
#include "support/TestFolder.h"

namespace {

// Searches only the warnings and stops at the first line that contains the piece, so a test can
// name a telling part of a message without fixing its whole wording.
bool Logged(const LogCapture& log, const std::string& piece) {
    for (const std::string& line : log.Texts(LogLevel::Warning))
        if (line.find(piece) != std::string::npos) return true;
    return false;
}

}  // namespace

// Each record goes through Write and then Read, and the whole structs are compared, so a field
// that is written but not read back, or the reverse, fails here.
TEST(PlayerSettings, WhatIsWrittenReadsBackTheSame) {
    TestFolder folder;
    PlayerSettings changed;
    changed.sound = false;
    changed.volume = 35;
    changed.fullscreen = true;
    changed.speech = true;
    changed.windowWidth = 1920;
    changed.windowHeight = 1080;
    changed.windowPlaced = true;
    // A window on a screen left of the main one has a negative X, so the minus sign must survive
    // here although volume=-5 is refused.
    changed.windowX = -1900;
    changed.windowY = 40;
    changed.rescues = 3;
    changed.quickestRescueDay = 12;
    changed.assists = true;
    changed.language = "zh";
    // A file edited by hand may hold one line of the record without the other.
    PlayerSettings quickestOnly;
    quickestOnly.quickestRescueDay = 4;
    // All rounds write to the same folder, so each Write replaces the file of the round before.
    // The third record is mostly defaults again, which would show any value left over from the
    // second.
    for (const PlayerSettings& settings : {PlayerSettings{}, changed, quickestOnly}) {
        // A fresh capture each round: the file the game writes itself must read back without a
        // single warning.
        LogCapture log;
        std::string error;
        ASSERT_TRUE(PlayerSettingsFile::Write(folder.Slashed(), settings, error)) << error;
        EXPECT_EQ(PlayerSettingsFile::Read(folder.Slashed()), settings);
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    }
    // Written whole and renamed: no temporary file stays beside it.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "settings.cfg.tmp"));
    // A folder that is not there yet is made.
    std::string error;
    ASSERT_TRUE(PlayerSettingsFile::Write(folder.Slashed() + "new/", changed, error)) << error;
    EXPECT_EQ(PlayerSettingsFile::Read(folder.Slashed() + "new/"), changed);
}

TEST(PlayerSettings, ADamagedLineIsLoggedAndLeftOutWhileTheOthersCount) {
    // The damaged line, and a piece of the reason its warning must give.
    struct Case {
        std::string line;
        std::string why;
    };
    // Besides plain nonsense, these hold near misses: 101 is one past the top volume, the
    // twenty-digit volume is too big even for 64 bits and must be refused rather than wrapped, and
    // 1280x720x3 starts with a valid size but has a tail.
    const Case cases[] = {
        {"volume=loud", "wants a volume from 0 to 100"},
        {"volume=101", "wants a volume from 0 to 100"},
        {"volume=-5", "wants a volume from 0 to 100"},
        {"volume=99999999999999999999", "wants a volume from 0 to 100"},
        {"sound=maybe", "wants on or off"},
        {"fullscreen=", "wants on or off"},
        {"speech=loud", "wants on or off"},
        {"assists=sometimes", "wants on or off"},
        {"window=big", "wants a size WIDTHxHEIGHT"},
        {"window=100x100", "wants a size WIDTHxHEIGHT of at least 640x360"},
        {"window=1280x720x3", "wants a size WIDTHxHEIGHT"},
        {"window=99999x720", "wants a size WIDTHxHEIGHT"},
        {"position=12", "wants a place X,Y on the desktop"},
        {"language=../../etc", "wants a language's code, such as en or zh"},
        {"language=", "wants a language's code"},
        {"position=10,ten", "wants a place X,Y on the desktop"},
        {"position=99999999,0", "wants a place X,Y on the desktop"},
        {"rescues=-1", "wants a whole number up to 1000000"},
        {"quickest=0", "wants a whole number up to 1000000"},
        {"rescues=lots", "wants a whole number up to 1000000"},
        {"colour=blue", "is not a setting this game knows"},
        {"just some words", "is not a setting (key=value)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        // The damaged line is the fourth, as the comment and the blank line count too. It ends in
        // \r\n while the others end in \n, and "volume = 20" has spaces around its sign; neither
        // may cause a second warning.
        const std::string text = "# mine\nsound=off\n\n" + c.line + "\r\nvolume = 20\nwindow=800x600\n";
        const PlayerSettings read = PlayerSettingsFile::Parse(text, "/saves/settings.cfg");
        // Sound stands before the damaged line, volume and window after it, so reading must carry
        // on past the damage. In the volume and window cases the later good line sets the value
        // anyway; there it is the warning that proves the refusal.
        EXPECT_FALSE(read.sound);
        EXPECT_EQ(read.volume, 20);
        EXPECT_EQ(read.windowWidth, 800);
        EXPECT_EQ(read.windowHeight, 600);
        EXPECT_FALSE(read.fullscreen);
        // position=10,ten has a good first half, yet the window must not count as placed: a line
        // applies whole or not at all.
        EXPECT_FALSE(read.windowPlaced);
        // An ASSERT, because the messages below print element 0, which has to exist.
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(Logged(log, "/saves/settings.cfg:4: ")) << log.Texts(LogLevel::Warning)[0];
        EXPECT_TRUE(Logged(log, c.why)) << log.Texts(LogLevel::Warning)[0];
        EXPECT_TRUE(Logged(log, "the line is left out"));
    }
}

TEST(PlayerSettings, ATruncatedFileKeepsWhatItHoldsWhole) {
    // The cases below rely on the order Format writes: a heading comment, then sound directly
    // followed by volume, and fullscreen directly followed by window.
    const std::string whole = PlayerSettingsFile::Format(
        {.sound = false, .volume = 35, .fullscreen = true, .windowWidth = 1280, .windowHeight = 720});
    struct Case {
        std::string cutAfter;  // the file ends just after this
        PlayerSettings expected;
        size_t warnings;
    };
    // A cut inside the heading costs nothing, a cut inside a setting costs that setting and one
    // warning. In the last case 720 has become 72: still a well-formed size, but under the least
    // height of 360, so the window keeps its default.
    const Case cases[] = {
        {"", PlayerSettings{}, 0},
        {"# Ember", PlayerSettings{}, 0},
        {"sound=of", PlayerSettings{}, 1},
        {"sound=off\nvol", {.sound = false}, 1},
        {"volume=35\nfullscreen=on\nwindow=1280x", {.sound = false, .volume = 35, .fullscreen = true}, 1},
        {"window=1280x72", {.sound = false, .volume = 35, .fullscreen = true}, 1},
    };
    for (const Case& c : cases) {
        const size_t at = c.cutAfter.empty() ? 0 : whole.find(c.cutAfter) + c.cutAfter.size();
        ASSERT_NE(at, std::string::npos);
        SCOPED_TRACE(whole.substr(0, at));
        LogCapture log;
        EXPECT_EQ(PlayerSettingsFile::Parse(whole.substr(0, at)), c.expected);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warnings);
    }
}

TEST(PlayerSettings, AFailedWriteLeavesTheOldFileAsItWas) {
    TestFolder folder;
    const PlayerSettings old{.sound = false, .volume = 20};
    std::string error;
    ASSERT_TRUE(PlayerSettingsFile::Write(folder.Slashed(), old, error)) << error;
    const PlayerSettings next{.sound = true, .volume = 90, .fullscreen = true};
    // Cut short anywhere, the old file is what stays, and nothing half written beside it.
    for (const size_t cut : {size_t{0}, size_t{10}}) {
        // The hook answers false as soon as the count written reaches the cut: at once for 0, and
        // from 10 on for 10.
        DataRecordLogic::s_WriteFault = [cut](size_t written, size_t) { return written < cut; };
        error.clear();
        EXPECT_FALSE(PlayerSettingsFile::Write(folder.Slashed(), next, error));
        // The hook is static and would spoil later writes as well, so it is taken off before the
        // results are checked.
        DataRecordLogic::s_WriteFault = nullptr;
        EXPECT_FALSE(error.empty());
        // The new settings differ from the old in sound, volume and fullscreen, so a partly
        // replaced file could not pass as the old one.
        EXPECT_EQ(PlayerSettingsFile::Read(folder.Slashed()), old);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "settings.cfg.tmp"));
    }
}

TEST(PlayerSettings, NoFileIsTheDefaultsAndAFileThatIsNoSettingsIsTooWithAReason) {
    TestFolder folder;
    {
        LogCapture log;
        EXPECT_EQ(PlayerSettingsFile::Read(folder.Slashed()), PlayerSettings{});
        EXPECT_EQ(PlayerSettingsFile::Read(""), PlayerSettings{});
        // Having no file yet is normal for a new player, so nothing at all may be logged, not just
        // no warning.
        EXPECT_TRUE(log.Texts().empty());
    }
    {
        // Far too large to be settings: not read at all.
        folder.Write("settings.cfg", std::string(PlayerSettingsFile::kMaxFileBytes + 1, 'x'));
        LogCapture log;
        EXPECT_EQ(PlayerSettingsFile::Read(folder.Slashed()), PlayerSettings{});
        EXPECT_TRUE(Logged(log, "too large for the settings, the defaults are used"));
    }
    {
        // Binary noise: one line says so, however many lines it has.
        std::string noise;
        // The explicit length takes exactly four bytes. The equals sign among them makes every
        // line look like key=value, so the noise is reported as an unknown setting and not as a
        // line without a key.
        for (int i = 0; i < 200; ++i) noise += std::string("\x01\xff=\x7f", 4) + "\n";
        folder.Write("settings.cfg", noise);
        LogCapture log;
        EXPECT_EQ(PlayerSettingsFile::Read(folder.Slashed()), PlayerSettings{});
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        // In the quoted line the control bytes appear as question marks, while the 0xff byte is
        // passed through.
        EXPECT_TRUE(Logged(log, "settings.cfg:1: \"?\xff=?\" is not a setting this game knows"))
            << log.Texts(LogLevel::Warning)[0];
        // Of the 200 lines the first is quoted, which leaves 199 to be counted.
        EXPECT_TRUE(Logged(log, "it and 199 more lines are left out"));
    }
    {
        // A folder where the file should be.
        std::filesystem::remove(folder.Path() / "settings.cfg");
        std::filesystem::create_directory(folder.Path() / "settings.cfg");
        LogCapture log;
        EXPECT_EQ(PlayerSettingsFile::Read(folder.Slashed()), PlayerSettings{});
        EXPECT_TRUE(Logged(log, "cannot be read as the settings"));
        std::string error;
        // Writing fails too, as a file cannot take the place of a folder, and the caller must get
        // a reason.
        EXPECT_FALSE(PlayerSettingsFile::Write(folder.Slashed(), PlayerSettings{}, error));
        EXPECT_FALSE(error.empty());
    }
}
