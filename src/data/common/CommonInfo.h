#pragma once

#include "common/GameEnums.h"

class FileStreamEx;

// One tuning value of the game, keyed by its kind.
class CommonInfo {
public:
    void Save(FileStreamEx& fs);

    CommonType ID = CommonType::None;
    float NValue = 0.0f;
};
