/*
 * Fills action and interaction rows through their field lists and looks up costs by attribute, the
 * first match in list order winning.
 */
#include "data/act/ActionInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

namespace {

const ItemInfo* FindCost(const std::vector<ItemInfo>& costs, AttributeType eType) {
    const int32_t id = EnumValue(eType);
    for (const ItemInfo& item : costs)
        if (item.Id == id) return &item;
    return nullptr;
}

}  // namespace

void ActionInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

int32_t ActionInfo::GetValueByAttribute(AttributeType eType) const {
    const ItemInfo* cost = FindCost(NegativeList, eType);
    // -1 keeps an absent cost apart from a listed cost of 0.
    return cost ? cost->Value : -1;
}

void InteractionInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

int32_t InteractionInfo::GetSpendTime() const {
    const ItemInfo* cost = FindCost(NegativeList, AttributeType::SpendTime);
    return cost ? cost->Value : 0;
}
