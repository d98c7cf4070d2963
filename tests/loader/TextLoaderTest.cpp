/*
 * Checks the text loader, which keeps whole files in memory under a name and counts their users.
 * Each load adds a use, even when the file is missing or refused, and each unload takes one away
 * until the pack is dropped. The tests cover the immediate load and the stepped one, then a bare
 * pack without the loader. Log output is captured because a failed load shows itself only by an
 * error line and a null buffer.
 */
#include "loader/TextLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Log.h"
#include "support/StartState.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class TextLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToStartState();
        // The loader is static, so each test points it at its own folder after the reset.
        TextLoader::InitTextLoader(m_Folder.Slashed());
    }
    void TearDown() override { ResetToStartState(); }

    void Write(const std::string& file, const std::string& text) { m_Folder.Write(file, text); }
    std::string Folder() const { return m_Folder.Slashed(); }

    TestFolder m_Folder;
    const fs::path m_Dir = m_Folder.Path();
};

std::string Text(const TxtAssetPack::Bytes& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

}  // namespace

TEST_F(TextLoaderTest, SharedBytesLiveUntilTheLastUnload) {
    Write("card.bytes", "abc");
    LogCapture log;
    TextLoader::LoadText("card", "bytes");
    TextLoader::LoadText("card", "bytes");
    ASSERT_NE(TextLoader::FindPack("card"), nullptr);
    EXPECT_EQ(TextLoader::FindPack("card")->RefCount(), 2);
    EXPECT_EQ(TextLoader::FindPack("card")->FilePath(), "file://" + Folder() + "card.bytes");
    EXPECT_EQ(Text(TextLoader::GetBuffer("card")), "abc");

    TxtAssetPack::Bytes held = TextLoader::GetBuffer("card");
    // The count goes from 2 to 1 here, so the bytes stay; the second unload reaches 0 and removes
    // the pack.
    TextLoader::UnloadText("card");
    EXPECT_EQ(Text(TextLoader::GetBuffer("card")), "abc");
    TextLoader::UnloadText("card");
    EXPECT_EQ(TextLoader::FindPack("card"), nullptr);
    EXPECT_EQ(TextLoader::GetBuffer("card"), nullptr);
    EXPECT_EQ(Text(held), "abc");  // a caller still holding the bytes keeps them valid
    // Looking up a name that has been unloaded gives null without logging.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TextLoaderTest, AMissingFileLogsItsPathAndStillCountsAsAUse) {
    LogCapture log;
    TextLoader::LoadText("scene", "bytes");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"TxtAssetPack LoadAssetPack, File not exists : file://" + Folder() +
                                       "scene.bytes"});
    EXPECT_EQ(TextLoader::GetBuffer("scene"), nullptr);
    ASSERT_NE(TextLoader::FindPack("scene"), nullptr);
    EXPECT_EQ(TextLoader::FindPack("scene")->RefCount(), 1);
    // A failed load must be paired with an unload like any other, or its pack stays registered.
    TextLoader::UnloadText("scene");
    EXPECT_EQ(TextLoader::FindPack("scene"), nullptr);
}

TEST_F(TextLoaderTest, UnloadingAnUnknownNameLogsAndChangesNothing) {
    Write("rest.bytes", "r");
    TextLoader::LoadText("rest", "bytes");
    LogCapture log;
    TextLoader::UnloadText("never");
    // The colon in the expected text is the full-width character and has to match exactly.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"TextLoader UnloadText, m_dicTxtAssetPack not ContainsKey ： never"});
    EXPECT_EQ(TextLoader::FindPack("rest")->RefCount(), 1);
    EXPECT_EQ(Text(TextLoader::GetBuffer("rest")), "r");
}

TEST_F(TextLoaderTest, APathWithTheSchemeIsNotPrefixedTwiceAndIsReadWithoutIt) {
    Write("act.bytes", "xyz");
    // A second init replaces the folder set in SetUp, this time with the scheme already in it.
    TextLoader::InitTextLoader("file://" + Folder());
    TextLoader::LoadText("act", "bytes");
    EXPECT_EQ(TextLoader::FindPack("act")->FilePath(), "file://" + Folder() + "act.bytes");
    EXPECT_EQ(Text(TextLoader::GetBuffer("act")), "xyz");
}

TEST_F(TextLoaderTest, AnEmptyFileIsHeldAsNoBytesAndAFolderIsNotAFile) {
    Write("empty.txt", "");
    fs::create_directories(m_Dir / "dir.txt");
    LogCapture log;
    TextLoader::LoadText("empty", "txt");
    // An empty file counts as loaded: the buffer exists and has length 0. The folder below gives a
    // null buffer and the same error as a missing file.
    ASSERT_NE(TextLoader::GetBuffer("empty"), nullptr);
    EXPECT_TRUE(TextLoader::GetBuffer("empty")->empty());
    TextLoader::LoadText("dir", "txt");
    EXPECT_EQ(TextLoader::GetBuffer("dir"), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"TxtAssetPack LoadAssetPack, File not exists : file://" + Folder() +
                                       "dir.txt"});
}

TEST_F(TextLoaderTest, AFileAboveTheSizeLimitIsRefusedWithoutReadingIt) {
    {
        // The inner scope closes the stream, so the file has its full size on disk before it is
        // loaded.
        std::ofstream out(m_Dir / "huge.bytes", std::ios::binary);
        // Offsets start at 0, so a byte written at offset 67108864 makes the file 67108865 bytes
        // long, the smallest size that is refused.
        out.seekp(static_cast<std::streamoff>(TxtAssetPack::kMaxFileBytes));
        out.put('x');  // a sparse file: one byte past the limit
    }
    LogCapture log;
    TextLoader::LoadText("huge", "bytes");
    EXPECT_EQ(TextLoader::GetBuffer("huge"), nullptr);
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        std::vector<std::string>{"TxtAssetPack LoadAssetPack, File refused, too large: 67108865 bytes (the "
                                 "limit is 67108864 bytes) : file://" +
                                 Folder() + "huge.bytes"});
    EXPECT_EQ(TextLoader::FindPack("huge")->RefCount(), 1);
}

TEST_F(TextLoaderTest, TheStepLoadTakesTheReadInOnTheNextFrame) {
    Write("stove.bytes", "st");
    Routine load = TextLoader::LoadTextSymc("stove", "bytes");
    EXPECT_EQ(TextLoader::FindPack("stove"), nullptr);  // nothing happens before the first step
    // The first step registers the pack with its path and yields, with no bytes yet. The second
    // takes them in and returns false, meaning the routine has ended.
    EXPECT_TRUE(load.Step());
    EXPECT_EQ(TextLoader::GetBuffer("stove"), nullptr);
    EXPECT_EQ(TextLoader::FindPack("stove")->FilePath(), "file://" + Folder() + "stove.bytes");
    EXPECT_FALSE(load.Step());
    EXPECT_EQ(Text(TextLoader::GetBuffer("stove")), "st");
    EXPECT_EQ(TextLoader::FindPack("stove")->RefCount(), 1);

    // Already held: one step, one more use.
    Routine again = TextLoader::LoadTextSymc("stove", "bytes");
    // With the bytes already in memory there is nothing to wait for, so the routine ends on its
    // first step and only the count changes, from 1 to 2.
    EXPECT_FALSE(again.Step());
    EXPECT_EQ(TextLoader::FindPack("stove")->RefCount(), 2);
}

TEST_F(TextLoaderTest, TheStepLoadOfAMissingFileLogsOnceItIsTakenIn) {
    LogCapture log;
    Routine load = TextLoader::LoadTextSymc("quest", "bytes");
    EXPECT_TRUE(load.Step());
    // The missing file is not reported when the load starts, only in the step that takes the
    // result in.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(load.Step());
    EXPECT_TRUE(
        log.Contains("TxtAssetPack LoadAssetPack, File not exists : file://" + Folder() + "quest.bytes"));
    EXPECT_EQ(TextLoader::FindPack("quest")->RefCount(), 1);
}

TEST(TxtAssetPack, UnloadingThePackDropsTheBytesBelowOneUse) {
    fs::path file = fs::path(EW_BUILD_DIR) / "test-tmp" / "pack.txt";
    fs::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of this statement, which writes the text out
    // before the pack reads it.
    std::ofstream(file) << "tip=1";
    TxtAssetPack pack;
    // The pack accepts a plain path without the scheme.
    pack.InitAssetPack(file.string());
    pack.LoadAssetPack();
    pack.LoadAssetPack();
    // Two loads gave a count of 2; this brings it to 1 and keeps the bytes, and the next unload
    // reaches 0 and drops them.
    pack.UnLoadAssetPack();
    EXPECT_NE(pack.DataBytes(), nullptr);
    pack.UnLoadAssetPack();
    EXPECT_EQ(pack.DataBytes(), nullptr);
    EXPECT_EQ(pack.RefCount(), 0);
    fs::remove(file);
}
