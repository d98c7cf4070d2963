#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableFields.h"

// The row layouts of the eleven table files, as data: the compiler, the validator, the dump tool
// and the tests' table writer all walk this description. The fields of each layout come from the
// field list beside the game's record class (src/data/*/...Info.h), which the game's reader walks
// too; a test compiles rows whose every field holds its own value and holds every reader to this
// description, field by field.
namespace tablec {

// How a field is stored, the enumeration that names its values and what its ids must name:
// the words of the record classes' field lists.
using Enc = ::TableEnc;
using EnumKind = ::TableEnum;
using Ref = ::TableRef;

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
