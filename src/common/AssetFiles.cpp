/*
 * Reads whole files through one process-wide reader that can be swapped, falling back to the disk
 * while none is set. Results come back as a status with the bytes, and bytes are filled only for
 * Ok.
 */
#include "common/AssetFiles.h"

#include <filesystem>
#include <fstream>

namespace {
AssetFiles::Reader& Installed() {
    static AssetFiles::Reader reader;
    return reader;
}
}  // namespace

AssetFiles::Read AssetFiles::ReadAll(const std::string& path, uint64_t maxBytes) {
    if (const Reader& reader = Installed()) return reader(path, maxBytes);
    return FromDisk(path, maxBytes);
}

void AssetFiles::SetReader(Reader reader) {
    Installed() = std::move(reader);
}

AssetFiles::Read AssetFiles::FromDisk(const std::string& path, uint64_t maxBytes) {
    Read read;
    std::error_code ec;
    // A directory also ends here, with the default status Missing.
    if (!std::filesystem::is_regular_file(path, ec)) return read;
    read.size = std::filesystem::file_size(path, ec);
    if (ec) {
        read.status = Status::Unreadable;
        return read;
    }
    // The size is checked before the buffer is allocated; a file of exactly maxBytes is still
    // read.
    if (read.size > maxBytes) {
        read.status = Status::TooLarge;
        return read;
    }
    std::ifstream in(path, std::ios::binary);
    read.bytes.resize(static_cast<size_t>(read.size));
    // An empty file skips the read and is Ok if it opens.
    if (!in || (read.size > 0 && !in.read(reinterpret_cast<char*>(read.bytes.data()),
                                          static_cast<std::streamsize>(read.size)))) {
        read.bytes.clear();
        read.status = Status::Unreadable;
        return read;
    }
    read.status = Status::Ok;
    return read;
}
