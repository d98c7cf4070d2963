#pragma once

#include "common/GameEnums.h"
#include "data/TableFields.h"

class FileStreamEx;

// One tuning value of the game, keyed by its kind.
class CommonInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("ID", r.ID);
        v("NValue", r.NValue);
    }

    CommonType ID = CommonType::None;
    float NValue = 0.0f;
};
