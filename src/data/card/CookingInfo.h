#pragma once

#include <cstdint>
#include <vector>

class FileStreamEx;

// What goes into a cooking range and what comes out.
class CookingEffectInfo {
public:
    void Save(FileStreamEx& fs);  // also builds ProductList

    int32_t OriId = 0;
    int32_t TargetId = 0;
    std::vector<int32_t> ExtraList;
    // Not in the file: the result card followed by the further results.
    std::vector<int32_t> ProductList;
};

// One stove recipe: on cooking range CardId, at Temperature, for SpendTime minutes.
class CookingInfo {
public:
    static constexpr int32_t kMinBytes = 24;  // every string and list empty

    void Save(FileStreamEx& fs);

    int32_t CardId = 0;
    int32_t Temperature = 0;
    int32_t SpendTime = 0;
    CookingEffectInfo EffectInfo;
};
