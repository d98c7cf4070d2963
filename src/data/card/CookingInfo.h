#pragma once

#include <cstdint>
#include <vector>
#include "data/TableFields.h"

class FileStreamEx;

// What goes into a cooking range and what comes out.
class CookingEffectInfo {
public:
    void Save(FileStreamEx& fs);
    void AfterRead();  // builds ProductList
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("OriId", r.OriId, {.ref = TableRef::Card});
        v("TargetId", r.TargetId, {.ref = TableRef::Card});
        v("ExtraList", r.ExtraList, {.ref = TableRef::Card});
    }

    int32_t OriId = 0;
    int32_t TargetId = 0;
    std::vector<int32_t> ExtraList;
    // Not in the file: the result card followed by the further results.
    std::vector<int32_t> ProductList;
};

// One stove recipe: on cooking range CardId, at Temperature, for SpendTime minutes.
class CookingInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("CardId", r.CardId, {.ref = TableRef::Card});
        v("Temperature", r.Temperature);
        v("SpendTime", r.SpendTime);
        v("EffectInfo", r.EffectInfo);
    }

    int32_t CardId = 0;
    int32_t Temperature = 0;
    int32_t SpendTime = 0;
    CookingEffectInfo EffectInfo;
};
