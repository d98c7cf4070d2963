#pragma once

#include "common/GameEnums.h"

class FileStreamEx;

// One tuning value of the game, keyed by its kind.
class CommonInfo {
public:
    static constexpr int32_t kMinBytes = 8;  // every string and list empty

    void Save(FileStreamEx& fs);

    CommonType ID = CommonType::None;
    float NValue = 0.0f;
};
