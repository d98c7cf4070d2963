#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileStreamEx;

// One quest of the guide: where it applies, the cards it starts from, what completes it and
// the texts of its window and its closing tip.
class GuideInfo {
public:
    static constexpr int32_t kMinBytes = 27;  // every string and list empty

    void Save(FileStreamEx& fs);

    int32_t Id = 0;
    int32_t SceneId = 0;
    bool IsForceTips = false;
    std::vector<int32_t> OrigialList;
    int32_t TargetId = 0;
    int32_t Param = 0;
    std::string Title;
    std::string Description;
    std::string FinishTips;
};
