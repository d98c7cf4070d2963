/*
 * Checks AssetFiles::ReadAll in its two modes: reading the disk under a size limit, and handing
 * the request to a reader installed with SetReader. The installed reader outlasts the call that
 * sets it, so the test that installs one must take it out again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/AssetFiles.h"

TEST(AssetFilesTest, TheDiskSaysMissingTooLargeOrGivesTheBytes) {
    const std::string dir = std::string(EW_BUILD_DIR) + "/tests/asset_files";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir + "/five.txt", std::ios::binary) << "hello"; }
    // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4.
    AssetFiles::Read read = AssetFiles::ReadAll(dir + "/five.txt", 5);
    ASSERT_EQ(read.status, AssetFiles::Status::Ok);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "hello");
    read = AssetFiles::ReadAll(dir + "/five.txt", 4);
    EXPECT_EQ(read.status, AssetFiles::Status::TooLarge);
    EXPECT_EQ(read.size, 5u);
    EXPECT_TRUE(read.bytes.empty()) << "nothing is read past the limit";
    EXPECT_EQ(AssetFiles::ReadAll(dir + "/none.txt", 5).status, AssetFiles::Status::Missing);
    EXPECT_EQ(AssetFiles::ReadAll(dir, 5).status, AssetFiles::Status::Missing) << "a folder is no file";
}

TEST(AssetFilesTest, AnInstalledReaderServesEveryRead) {
    std::vector<std::string> asked;
    // The reader holds a reference to the local list, so it must be removed before the test
    // returns.
    AssetFiles::SetReader([&asked](const std::string& path, uint64_t) {
        asked.push_back(path);
        AssetFiles::Read read;
        read.status = AssetFiles::Status::Ok;
        read.bytes = {'o', 'k'};
        return read;
    });
    EXPECT_EQ(AssetFiles::ReadAll("Res_Android/StaticData/card.byte", 100).bytes.size(), 2u);
    AssetFiles::SetReader(nullptr);
    EXPECT_EQ(AssetFiles::ReadAll("Res_Android/StaticData/card.byte", 100).status,
              AssetFiles::Status::Missing);
    // One entry for two reads shows that the second never reached the removed reader.
    EXPECT_EQ(asked, std::vector<std::string>{"Res_Android/StaticData/card.byte"});
}
