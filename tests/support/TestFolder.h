#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder for the running test, <build>/test-tmp/<prefix><test name>, emptied when made
// and removed with the object. Each test process runs one test, so names never collide.
class TestFolder {
public:
    explicit TestFolder(const std::string& prefix = "")
        : m_Path(std::filesystem::path(EW_BUILD_DIR) / "test-tmp" /
                 (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    // The folder as the loaders take it: ending in "/".
    std::string Slashed() const { return m_Path.string() + "/"; }

    void Write(const std::string& file, std::string_view bytes) const {
        std::ofstream out(m_Path / file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& file, std::span<const uint8_t> bytes) const {
        Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    std::filesystem::path m_Path;
};
