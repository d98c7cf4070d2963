#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "data/TableFields.h"

class FileStreamEx;

// One quest of the guide: where it applies, the cards it starts from, what completes it and
// the texts of its window and its closing tip.
class GuideInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("Id", r.Id);
        v("SceneId", r.SceneId, {.ref = TableRef::Scene});
        v("IsForceTips", r.IsForceTips);
        v("OrigialList", r.OrigialList, {.ref = TableRef::Card});
        v("TargetId", r.TargetId, {.ref = TableRef::Card});
        v("Param", r.Param);
        v("Title", r.Title);
        v("Description", r.Description);
        v("FinishTips", r.FinishTips);
    }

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
