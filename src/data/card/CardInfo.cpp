/*
 * Fills a card row from the stream, looks up its attributes and turns its product entries into
 * fresh lists of TempData requests.
 */
#include "data/card/CardInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"
#include "data/card/TempData.h"

void CardInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

float CardInfo::GetAttributeValue(ComAttributeType eType) const {
    const int32_t id = EnumValue(eType);
    for (const ItemInfo& item : AttributeList)
        if (item.Id == id) return static_cast<float>(item.Value);
    // A missing attribute gives the same result as a stored 0, so callers cannot tell them apart.
    return 0.0f;
}

namespace {

std::vector<TempData> ToRequests(const std::vector<ItemInfo>& items) {
    std::vector<TempData> list;
    list.reserve(items.size());
    for (const ItemInfo& item : items) list.emplace_back(item);
    return list;
}

}  // namespace

std::vector<TempData> CardInfo::GetProductList() const {
    return ToRequests(ProductList);
}

std::vector<TempData> CardInfo::GetSpecifyProductList() const {
    return ToRequests(SpecifyProductList);
}

std::vector<TempData> CardInfo::GetSelfConsumeList() const {
    std::vector<TempData> list = GetProductList();
    std::vector<TempData> specify = GetSpecifyProductList();
    // Both lists are copies, so the row stays unchanged; duplicates are kept, and 2 products plus
    // 3 special ones give 5 requests.
    list.insert(list.end(), specify.begin(), specify.end());
    return list;
}
