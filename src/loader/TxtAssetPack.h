#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Routine.h"

// One text or table file held in memory and shared by its users. The bytes stay while at
// least one user holds the pack; a failed load still counts as a use.
class TxtAssetPack {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    // Files above this size are refused instead of read: no table or tips file comes close.
    static constexpr uint64_t kMaxFileBytes = 64ull * 1024 * 1024;

    void InitAssetPack(std::string path) { m_strFilePath = std::move(path); }
    // Reads the file at once (or only adds a use when it is already held).
    void LoadAssetPack();
    // The same as a step routine: the read is sent in the first step and taken in on the next
    // frame, as with any pending request.
    Routine LoadAssetPackSync();
    // Drops one use; the bytes go when no use is left.
    void UnLoadAssetPack();

    const std::string& FilePath() const { return m_strFilePath; }
    const Bytes& DataBytes() const { return m_dataBytes; }
    int32_t RefCount() const { return m_nRefCount; }

    // Subtracts one use and drops the bytes below one; the caller decides about forgetting.
    void DropUse();

private:
    struct ReadResult {
        Bytes bytes;
        std::string error;  // empty when the file was read
    };
    static ReadResult ReadWholeFile(const std::string& path);
    std::string PrepareRequestPath();
    void TakeResult(ReadResult result);

    std::string m_strFilePath;
    Bytes m_dataBytes;
    int32_t m_nRefCount = 0;
};
