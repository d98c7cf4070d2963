/*
 * Reads one file into shared bytes and counts its uses, either at once or as a routine that takes
 * the result a frame later. Both ways go through ReadWholeFile and TakeResult, and both add a use
 * even when the read fails, so each finished load needs one drop.
 */
#include "loader/TxtAssetPack.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/AssetFiles.h"
#include "common/Log.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

// The path on disk of a request path: a leading scheme is only a marker for the request.
std::string DiskPath(const std::string& path) {
    if (path.rfind(kFileScheme, 0) == 0) return path.substr(kFileScheme.size());
    return path;
}

}  // namespace

std::string TxtAssetPack::PrepareRequestPath() {
    // The path is changed in place, so the check keeps a later load from adding the scheme twice.
    if (m_strFilePath.find(kFileScheme) == std::string::npos) m_strFilePath.insert(0, kFileScheme);
    return DiskPath(m_strFilePath);
}

TxtAssetPack::ReadResult TxtAssetPack::ReadWholeFile(const std::string& path) {
    AssetFiles::Read read = AssetFiles::ReadAll(path, kMaxFileBytes);
    if (read.status == AssetFiles::Status::TooLarge)
        return {nullptr, "too large: " + std::to_string(read.size) + " bytes"};
    // TakeResult compares against this exact word to choose its log line; change both together.
    if (read.status != AssetFiles::Status::Ok) return {nullptr, "missing"};
    return {std::make_shared<std::vector<uint8_t>>(std::move(read.bytes)), {}};
}

void TxtAssetPack::TakeResult(ReadResult result) {
    if (result.error.empty()) {
        m_dataBytes = std::move(result.bytes);
    } else if (result.error == "missing") {
        Log::Error("TxtAssetPack LoadAssetPack, File not exists : " + m_strFilePath);
    } else {
        Log::Error("TxtAssetPack LoadAssetPack, File refused, " + result.error + " (the limit is " +
                   std::to_string(kMaxFileBytes) + " bytes) : " + m_strFilePath);
    }
    ++m_nRefCount;
}

void TxtAssetPack::LoadAssetPack() {
    // A use count above zero skips the read, also when the earlier read failed.
    if (m_nRefCount > 0) {
        ++m_nRefCount;
        return;
    }
    std::string diskPath = PrepareRequestPath();
    TakeResult(ReadWholeFile(diskPath));
}

Routine TxtAssetPack::LoadAssetPackSync() {
    if (m_nRefCount > 0) {
        ++m_nRefCount;
        co_return;
    }
    std::string diskPath = PrepareRequestPath();
    ReadResult result = ReadWholeFile(diskPath);
    co_await NextFrame();
    TakeResult(std::move(result));
}

void TxtAssetPack::UnLoadAssetPack() {
    DropUse();
}

void TxtAssetPack::DropUse() {
    --m_nRefCount;
    // Only the pack's own share goes; a user who copied the pointer keeps the bytes.
    if (m_nRefCount < 1) m_dataBytes.reset();
}
