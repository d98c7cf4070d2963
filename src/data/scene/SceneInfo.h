#pragma once

#include <cstdint>
#include <vector>

#include "common/GameEnums.h"

class FileStreamEx;

// One location of the world: its kind, the card that stands for it, the cards lying there at
// first, and whether the sun reaches it.
class SceneInfo {
public:
    static constexpr int32_t kMinBytes = 17;  // every string and list empty

    void Save(FileStreamEx& fs);

    int32_t SceneId = 0;
    ::SceneType SceneType = ::SceneType::None;
    int32_t MainId = 0;
    std::vector<int32_t> DefaultList;
    bool IsSun = false;
};
