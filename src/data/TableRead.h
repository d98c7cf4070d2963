#pragma once

#include <cstdint>
#include <vector>

#include "common/GameEnums.h"
#include "data/FileStreamEx.h"
#include "data/ItemInfo.h"

// Readers of the lists that table rows are made of: a signed 32-bit count, then the elements.
// Every count is checked against the bytes that remain (each element needs at least
// `minElementBytes`), so a corrupt count stops the table instead of sizing a huge list.
namespace TableRead {

constexpr int32_t kItemInfoBytes = 8;
constexpr int32_t kExtraItemInfoBytes = 12;

// A list of rows that fill themselves with Save(fs).
template <typename Row>
std::vector<Row> RowList(FileStreamEx& fs, int32_t minElementBytes) {
    std::vector<Row> rows;
    int32_t count = fs.ReadCount(minElementBytes);
    rows.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && !fs.IsCorrupt(); ++i) rows.emplace_back().Save(fs);
    return rows;
}

inline std::vector<ItemInfo> ItemList(FileStreamEx& fs) {
    return RowList<ItemInfo>(fs, kItemInfoBytes);
}

inline std::vector<ExtraItemInfo> ExtraItemList(FileStreamEx& fs) {
    return RowList<ExtraItemInfo>(fs, kExtraItemInfoBytes);
}

inline std::vector<int32_t> IntList(FileStreamEx& fs) {
    std::vector<int32_t> values;
    int32_t count = fs.ReadCount(4);
    values.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) values.push_back(fs.ReadInt());
    return values;
}

// Enumeration values written as one 32-bit integer each; the value keeps what its width holds.
template <typename E>
std::vector<E> IntEnumList(FileStreamEx& fs) {
    std::vector<E> values;
    int32_t count = fs.ReadCount(4);
    values.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) values.push_back(EnumFromInt<E>(fs.ReadInt()));
    return values;
}

// Enumeration values written as one byte each.
template <typename E>
std::vector<E> ByteEnumList(FileStreamEx& fs) {
    std::vector<E> values;
    int32_t count = fs.ReadCount(1);
    values.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) values.push_back(static_cast<E>(fs.ReadByte()));
    return values;
}

}  // namespace TableRead
