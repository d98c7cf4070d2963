#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "data/ItemInfo.h"
#include "data/TableFields.h"

class FileStreamEx;

// An action offered on one card: its kind and parameters, the light states that allow it, its
// costs (the time cost under SpendTime) and its gains.
class ActionInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("CardId", r.CardId, {.ref = TableRef::Card});
        v("StrName", r.StrName);
        v("ActItemInfo", r.ActItemInfo, {.names = TableEnum::ActType});
        v("Brightness", r.Brightness);
        v("NegativeList", r.NegativeList, {.names = TableEnum::AttributeType});
        v("PostiveList", r.PostiveList, {.names = TableEnum::AttributeType});
    }

    // The amount of the first cost of that attribute; -1 when the action has no such cost
    // (for SpendTime: the action takes no time).
    int32_t GetValueByAttribute(AttributeType eType) const;

    int32_t CardId = 0;
    std::string StrName;
    ExtraItemInfo ActItemInfo;
    std::vector<DailySignType> Brightness;
    std::vector<ItemInfo> NegativeList;
    std::vector<ItemInfo> PostiveList;
};

// An interaction of a held or dragged card (StartId) with another card (TargetId).
class InteractionInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("StartId", r.StartId, {.ref = TableRef::Card});
        v("TargetId", r.TargetId, {.ref = TableRef::Card});
        v("StrName", r.StrName);
        v("ActInfo", r.ActInfo, {.names = TableEnum::ActType});
        v("Brightness", r.Brightness);
        v("NegativeList", r.NegativeList, {.names = TableEnum::AttributeType});
        v("PostiveList", r.PostiveList, {.names = TableEnum::AttributeType});
    }

    // Minutes the interaction takes: the first SpendTime cost, 0 when there is none.
    int32_t GetSpendTime() const;

    int32_t StartId = 0;
    int32_t TargetId = 0;
    std::string StrName;
    ExtraItemInfo ActInfo;
    std::vector<DailySignType> Brightness;
    std::vector<ItemInfo> NegativeList;
    std::vector<ItemInfo> PostiveList;
};
