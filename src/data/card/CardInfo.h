#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "data/ItemInfo.h"
#include "data/TableFields.h"
#include "data/card/TempData.h"

class FileStreamEx;

// One row of the card table: everything fixed about a card, from a scene to a pebble.
class CardInfo {
public:
    void Save(FileStreamEx& fs);  // fills the row from the stream in file order
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("Id", r.Id);
        v("Name", r.Name);
        v("Icon", r.Icon);
        v("IconType", r.IconType, {.bytes = true});
        v("Describe", r.Describe);
        v("ExtraDescribe", r.ExtraDescribe);
        v("Type", r.Type);
        v("IsDouble", r.IsDouble);
        v("ShowTypeList", r.ShowTypeList, {.bytes = true});
        v("IsPile", r.IsPile);
        v("Duration", r.Duration);
        v("DurationConsume", r.DurationConsume);
        v("Weight", r.Weight);
        v("DefaultTagId", r.DefaultTagId);
        v("TagList", r.TagList);
        v("NoDel", r.NoDel);
        v("AttributeList", r.AttributeList, {.names = TableEnum::ComAttributeType});
        v("ProductList", r.ProductList, {.ref = TableRef::Card});
        v("SpecifyProductList", r.SpecifyProductList, {.ref = TableRef::Card});
    }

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
