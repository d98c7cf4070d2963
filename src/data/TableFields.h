#pragma once

// The words a table's field list is written in. Each record class of a table (src/data/*/...Info.h)
// lists its fields once, in file order, in a static Fields(row, visit) beside its members:
//
//     visit("Icon", r.Icon);
//     visit("IconType", r.IconType, {.bytes = true});
//     visit("ProductList", r.ProductList, {.ref = TableRef::Card});
//
// The game's reader (TableRead.h), the content compiler's layouts (tools/tablec) and the tests
// all walk that list, so a field is added in one place. How a field is stored follows from its
// member's type; the options say what the type does not.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/GameEnums.h"
#include "data/ItemInfo.h"

// How a field is stored in the table file.
enum class TableEnc : uint8_t {
    Int32,      // 4 bytes
    Bool,       // 1 byte, 0 or 1
    Byte,       // 1 byte
    Float,      // 4 bytes, single precision
    String,     // 16-bit byte count, then UTF-8
    ByteList,   // int32 count, then one byte per element
    IntList,    // int32 count, then one int32 per element
    Item,       // ItemInfo: Id, Value
    ItemList,   // int32 count, then ItemInfo pieces
    Extra,      // ExtraItemInfo: ID, Param, Value
    ExtraList,  // int32 count, then ExtraItemInfo pieces
    Rows,       // int32 count, then nested rows
    Struct,     // one nested row, inline
};

// The enumeration whose names a field accepts (for pieces: the one of Id / ID).
enum class TableEnum : uint8_t {
    None,
    SceneType,
    IconType,
    CardType,
    TagType,
    ComAttributeType,
    AttributeType,
    SearchType,
    CommonType,
    ActType,
    BluePrintType,
    MaterialType,
    ShowAttributeType,
    DailySignType,
    TimeSearchType,
};

// What an id in a field must name (for pieces: the Id).
enum class TableRef : uint8_t { None, Card, Scene, Search, Rest, Blueprint };

// What a field list says of a field beyond its name and its member.
struct TableField {
    bool bytes = false;                 // an enumeration (or a list of them) stored a byte each
    TableEnum names = TableEnum::None;  // a whole number (or the Id of pieces) an enumeration names
    TableRef ref = TableRef::None;      // what an id in it must name
    bool refZeroIsNone = false;         // 0 means "no reference"
    bool subTables = false;             // the dump writes nested rows as [[parent.Field]]
};

namespace table_fields {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};

// A nested row: a class that lists fields of its own.
template <typename T>
constexpr bool IsRow =
    std::is_class_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, ItemInfo> &&
    !std::is_same_v<T, ExtraItemInfo> && !IsVector<T>::value && !IsOptional<T>::value;

template <typename E>
constexpr TableEnum EnumOf() {
    if constexpr (std::is_same_v<E, SceneType>) return TableEnum::SceneType;
    if constexpr (std::is_same_v<E, IconType>) return TableEnum::IconType;
    if constexpr (std::is_same_v<E, CardType>) return TableEnum::CardType;
    if constexpr (std::is_same_v<E, TagType>) return TableEnum::TagType;
    if constexpr (std::is_same_v<E, ComAttributeType>) return TableEnum::ComAttributeType;
    if constexpr (std::is_same_v<E, AttributeType>) return TableEnum::AttributeType;
    if constexpr (std::is_same_v<E, SearchType>) return TableEnum::SearchType;
    if constexpr (std::is_same_v<E, CommonType>) return TableEnum::CommonType;
    if constexpr (std::is_same_v<E, ActType>) return TableEnum::ActType;
    if constexpr (std::is_same_v<E, BluePrintType>) return TableEnum::BluePrintType;
    if constexpr (std::is_same_v<E, MaterialType>) return TableEnum::MaterialType;
    if constexpr (std::is_same_v<E, ShowAttributeType>) return TableEnum::ShowAttributeType;
    if constexpr (std::is_same_v<E, DailySignType>) return TableEnum::DailySignType;
    if constexpr (std::is_same_v<E, TimeSearchType>) return TableEnum::TimeSearchType;
    return TableEnum::None;
}

}  // namespace table_fields

// How a member of type T is stored.
template <typename T>
constexpr TableEnc TableEncOf(const TableField& f) {
    using namespace table_fields;
    using M = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<M, bool>)
        return TableEnc::Bool;
    else if constexpr (std::is_same_v<M, int32_t>)
        return TableEnc::Int32;
    else if constexpr (std::is_same_v<M, uint8_t>)
        return TableEnc::Byte;
    else if constexpr (std::is_same_v<M, float>)
        return TableEnc::Float;
    else if constexpr (std::is_same_v<M, std::string>)
        return TableEnc::String;
    else if constexpr (std::is_enum_v<M>)
        return f.bytes ? TableEnc::Byte : TableEnc::Int32;
    else if constexpr (std::is_same_v<M, ItemInfo>)
        return TableEnc::Item;
    else if constexpr (std::is_same_v<M, ExtraItemInfo>)
        return TableEnc::Extra;
    else if constexpr (IsOptional<M>::value)
        return TableEncOf<typename IsOptional<M>::Value>(f);
    else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        if constexpr (std::is_same_v<E, int32_t>)
            return TableEnc::IntList;
        else if constexpr (std::is_enum_v<E>)
            return f.bytes ? TableEnc::ByteList : TableEnc::IntList;
        else if constexpr (std::is_same_v<E, ItemInfo>)
            return TableEnc::ItemList;
        else if constexpr (std::is_same_v<E, ExtraItemInfo>)
            return TableEnc::ExtraList;
        else {
            static_assert(IsRow<E>, "a list a table field cannot hold");
            return TableEnc::Rows;
        }
    } else {
        static_assert(IsRow<M>, "a member a table field cannot hold");
        return TableEnc::Struct;
    }
}

// The enumeration a member's values (or its list's elements) are named by.
template <typename T>
constexpr TableEnum TableEnumOf(const TableField& f) {
    using namespace table_fields;
    using M = std::remove_cvref_t<T>;
    if (f.names != TableEnum::None) return f.names;
    if constexpr (std::is_enum_v<M>) {
        return EnumOf<M>();
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        if constexpr (std::is_enum_v<E>) return EnumOf<E>();
        return TableEnum::None;
    } else {
        return TableEnum::None;
    }
}
