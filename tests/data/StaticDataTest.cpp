// The registry loading the eleven table files from a folder, at once and frame by frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Log.h"
#include "data/SampleTables.h"
#include "data/StaticData.h"
#include "loader/TextLoader.h"
#include "support/StartState.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

class StaticDataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (const StaticData::Table& table : StaticData::Tables())
            Write(table.fileName, SampleTableBytes(table.fileName));
        ResetToStartState();
        TextLoader::InitTextLoader(m_Folder.Slashed());
    }
    void TearDown() override { ResetToStartState(); }

    void Write(std::string_view name, const std::vector<uint8_t>& bytes) {
        m_Folder.Write(std::string(name) + ".bytes", bytes);
    }

    static std::vector<size_t> RowCounts() {
        std::vector<size_t> counts;
        for (const StaticData::Table& table : StaticData::Tables()) counts.push_back(table.mgr->RowCount());
        return counts;
    }

    // The rows each table holds when its sample is read straight from memory.
    static std::vector<size_t> ExpectedRowCounts() {
        StaticData::OnDestroy();
        for (const StaticData::Table& table : StaticData::Tables())
            LoadBytes(*table.mgr, SampleTableBytes(table.fileName));
        std::vector<size_t> counts = RowCounts();
        StaticData::OnDestroy();
        return counts;
    }

    static size_t PacksHeld() {
        size_t held = 0;
        for (const StaticData::Table& table : StaticData::Tables())
            if (TextLoader::FindPack(std::string(table.fileName))) ++held;
        return held;
    }

    static void Load(bool sync) {
        if (!sync) return StaticData::LoadStaticData();
        Routine routine = StaticData::LoadStaticDataSync();
        while (routine.Step()) {
        }
    }

    TestFolder m_Folder;
    const fs::path m_Dir = m_Folder.Path();
};

}  // namespace

TEST_F(StaticDataFiles, EveryTableIsReadFromItsFileAndItsBufferReleased) {
    const std::vector<size_t> expected = ExpectedRowCounts();
    for (bool sync : {false, true}) {
        LogCapture log;
        Load(sync);
        EXPECT_EQ(RowCounts(), expected) << (sync ? "sync" : "at once");
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(PacksHeld(), 0u);
        EXPECT_EQ(StaticData::SceneMgr().GetSceneName(1), "Pine Shore");
        StaticData::OnDestroy();
    }
}

TEST_F(StaticDataFiles, MissingFileIsLoggedAndLoadingGoesOn) {
    fs::remove(m_Dir / "rest.bytes");
    Write("common", {});  // an empty file: no rows, nothing to say
    for (bool sync : {false, true}) {
        LogCapture log;
        Load(sync);
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (std::vector<std::string>{"TxtAssetPack LoadAssetPack, File not exists : file://" +
                                                (m_Dir / "rest.bytes").string(),
                                            "Load file failed.rest"}))
            << (sync ? "sync" : "at once");
        EXPECT_EQ(StaticData::RestMgr().RowCount(), 0u);
        EXPECT_EQ(StaticData::CommonMgr().RowCount(), 0u);
        EXPECT_GT(StaticData::AttributeMgr().RowCount(), 0u);  // the tables after them are read
        EXPECT_GT(StaticData::GuideMgr().RowCount(), 0u);
        EXPECT_EQ(PacksHeld(), 0u);  // the failed load's use is given back too
        StaticData::OnDestroy();
    }
}

TEST_F(StaticDataFiles, FrameByFrameEachTableIsParsedBeforeTheNextStarts) {
    const std::vector<size_t> expected = ExpectedRowCounts();
    const auto tables = StaticData::Tables();
    Routine routine = StaticData::LoadStaticDataSync();
    size_t frames = 0;
    bool more = true;
    while (more) {
        more = routine.Step();
        ++frames;
        ASSERT_LT(frames, 100u);
        // The parsed tables are a leading run of the load order; the file being read, if any,
        // is the one right after them, and no later file has been asked for.
        size_t parsed = 0;
        while (parsed < tables.size() && tables[parsed].mgr->RowCount() == expected[parsed]) ++parsed;
        for (size_t i = parsed; i < tables.size(); ++i)
            EXPECT_EQ(tables[i].mgr->RowCount(), 0u) << tables[i].fileName << " at frame " << frames;
        EXPECT_LE(PacksHeld(), 1u);
        for (size_t i = parsed + 1; i < tables.size(); ++i)
            EXPECT_EQ(TextLoader::FindPack(std::string(tables[i].fileName)), nullptr) << tables[i].fileName;
        if (more) {
            EXPECT_LT(parsed, tables.size());
        }
    }
    EXPECT_GT(frames, tables.size());  // the work is spread over the frames
    EXPECT_EQ(RowCounts(), expected);
}
