#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How the game reads its packaged files (tables, texts, UI bundles): whole, by path, up to a
// size. On the desktop they are files on the disk; on a phone they sit inside the application's
// package, where only the platform's file streams reach them, so the platform installs its
// reader at start-up. The rules never see the difference.
class AssetFiles {
public:
    enum class Status { Ok, Missing, TooLarge, Unreadable };
    struct Read {
        Status status = Status::Missing;
        std::vector<uint8_t> bytes;
        uint64_t size = 0;  // the file's size (also when it is too large)
    };
    using Reader = std::function<Read(const std::string& path, uint64_t maxBytes)>;

    static Read ReadAll(const std::string& path, uint64_t maxBytes);
    // None: back to the disk.
    static void SetReader(Reader reader);
    // The disk's reader (std::filesystem and streams).
    static Read FromDisk(const std::string& path, uint64_t maxBytes);
};
