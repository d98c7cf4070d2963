#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The row layouts of the eleven table files, as data: the compiler, the validator, the dump tool
// and the tests' table writer all walk this description. The game's readers
// (src/data/*/...Info.cpp) read each layout in code of their own; a test compiles rows whose
// every field holds its own value and holds every reader to this description, field by field.
namespace tablec {

// How a field is stored in the table file.
enum class Enc : uint8_t {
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
enum class EnumKind : uint8_t {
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
enum class Ref : uint8_t { None, Card, Scene, Search, Rest, Blueprint };

struct RowSchema;

struct FieldSchema {
    std::string_view name;
    Enc enc;
    EnumKind enumKind = EnumKind::None;
    Ref ref = Ref::None;
    const RowSchema* nested = nullptr;  // Rows and Struct
    bool refZeroIsNone = false;         // 0 means "no reference"
    bool subTables = false;             // the dump writes nested rows as [[parent.Field]]
};

struct RowSchema {
    std::string_view name;  // "card", "search item", ...
    std::string_view key;   // the key field, empty when rows have none
    std::vector<FieldSchema> fields;
    std::vector<std::string_view> labelFields;  // shown in messages for rows without a key

    int FieldIndex(std::string_view fieldName) const;
    const FieldSchema* Field(std::string_view fieldName) const;
    // The fewest bytes a row of this layout can take (every list empty, every string empty).
    size_t MinBytes() const;
};

struct SectionSchema {
    std::string_view tomlName;  // the [[name]] of the rows in the source
    const RowSchema* row;
};

struct TableSchema {
    std::string_view name;  // file name without extension
    std::vector<SectionSchema> sections;
};

// The eleven tables, in the order the game loads them.
const std::vector<TableSchema>& Tables();
const TableSchema* FindTable(std::string_view name);

// Enumeration names.
struct EnumName {
    std::string_view name;
    int32_t value;
};
std::string_view EnumTypeName(EnumKind kind);
std::span<const EnumName> EnumNames(EnumKind kind);
std::optional<int32_t> EnumValueOf(EnumKind kind, std::string_view name);
// The name of exactly this value, or empty.
std::string_view EnumNameOf(EnumKind kind, int32_t value);

// The nearest of `candidates` to `word`, when one is close enough to be a likely typo.
std::optional<std::string_view> NearestWord(std::string_view word,
                                            std::span<const std::string_view> candidates);

}  // namespace tablec
