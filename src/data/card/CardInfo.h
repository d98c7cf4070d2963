#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "data/ItemInfo.h"
#include "data/card/TempData.h"

class FileStreamEx;

// One row of the card table: everything fixed about a card, from a scene to a pebble.
class CardInfo {
public:
    static constexpr int32_t kMinBytes = 56;  // every string and list empty

    void Save(FileStreamEx& fs);  // fills the row from the stream in file order

    ::IconType CurIconType() const { return IconType; }

    // The value of the first attribute entry of that kind; 0 when the card has none.
    float GetAttributeValue(ComAttributeType eType) const;
    // New lists of card requests, one per entry, in table order.
    std::vector<TempData> GetProductList() const;
    std::vector<TempData> GetSpecifyProductList() const;
    // The products followed by the special products.
    std::vector<TempData> GetSelfConsumeList() const;

    int32_t Id = 0;
    std::string Name;
    std::string Icon;
    ::IconType IconType = ::IconType::None;
    std::string Describe;
    std::string ExtraDescribe;
    CardType Type = CardType::None;
    bool IsDouble = false;
    std::vector<ShowAttributeType> ShowTypeList;
    bool IsPile = false;
    int32_t Duration = 0;
    std::vector<ItemInfo> DurationConsume;
    int32_t Weight = 0;
    TagType DefaultTagId = TagType::None;
    std::vector<TagType> TagList;
    bool NoDel = false;
    std::vector<ItemInfo> AttributeList;
    std::vector<ItemInfo> ProductList;
    std::vector<ItemInfo> SpecifyProductList;
};
