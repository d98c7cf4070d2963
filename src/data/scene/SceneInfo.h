#pragma once

#include <cstdint>
#include <vector>

#include "common/GameEnums.h"
#include "data/TableFields.h"

class FileStreamEx;

// One location of the world: its kind, the card that stands for it, the cards lying there at
// first, and whether the sun reaches it.
class SceneInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("SceneId", r.SceneId);
        v("SceneType", r.SceneType);
        v("MainId", r.MainId, {.ref = TableRef::Card});
        v("DefaultList", r.DefaultList, {.ref = TableRef::Card});
        v("IsSun", r.IsSun);
    }

    int32_t SceneId = 0;
    ::SceneType SceneType = ::SceneType::None;
    int32_t MainId = 0;
    std::vector<int32_t> DefaultList;
    bool IsSun = false;
};
