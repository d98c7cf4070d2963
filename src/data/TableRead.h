#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/GameEnums.h"
#include "data/FileStreamEx.h"
#include "data/ItemInfo.h"
#include "data/TableFields.h"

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

// The fewest bytes a row of its field list takes in the file: every string and list empty.
class MinBytesCount {
public:
    template <typename T>
    void operator()(std::string_view, const T&, const TableField& f = {}) {
        using M = std::remove_cvref_t<T>;
        switch (TableEncOf<M>(f)) {
            case TableEnc::Bool:
            case TableEnc::Byte:
                bytes += 1;
                break;
            case TableEnc::String:
                bytes += 2;
                break;
            case TableEnc::Item:
                bytes += kItemInfoBytes;
                break;
            case TableEnc::Extra:
                bytes += kExtraItemInfoBytes;
                break;
            case TableEnc::Struct:
                if constexpr (table_fields::IsRow<M>) {
                    MinBytesCount inner;
                    const M row{};
                    M::Fields(row, inner);
                    bytes += inner.bytes;
                }
                break;
            default:  // whole and decimal numbers, and the counts of lists
                bytes += 4;
                break;
        }
    }
    int32_t bytes = 0;
};

template <typename Row>
int32_t MinBytes() {
    static const int32_t bytes = [] {
        MinBytesCount count;
        const Row row{};
        Row::Fields(row, count);
        return count.bytes;
    }();
    return bytes;
}

// Fills a row's members from the stream, in the order of its field list.
class FieldReader {
public:
    explicit FieldReader(FileStreamEx& fs) : m_fs(fs) {}

    template <typename T>
    void operator()(std::string_view, T& member, const TableField& f = {}) {
        Read(member, f);
    }

private:
    template <typename T>
    void Read(T& m, const TableField& f) {
        if constexpr (std::is_same_v<T, bool>)
            m = m_fs.ReadBool();
        else if constexpr (std::is_same_v<T, int32_t>)
            m = m_fs.ReadInt();
        else if constexpr (std::is_same_v<T, uint8_t>)
            m = m_fs.ReadByte();
        else if constexpr (std::is_same_v<T, float>)
            m = m_fs.ReadFloat();
        else if constexpr (std::is_same_v<T, std::string>)
            m = m_fs.ReadString();
        else if constexpr (std::is_enum_v<T>)
            m = f.bytes ? static_cast<T>(m_fs.ReadByte()) : EnumFromInt<T>(m_fs.ReadInt());
        else if constexpr (std::is_same_v<T, ItemInfo> || std::is_same_v<T, ExtraItemInfo>)
            m.Save(m_fs);
        else if constexpr (table_fields::IsOptional<T>::value) {
            // An empty list is no list at all.
            typename table_fields::IsOptional<T>::Value list;
            Read(list, f);
            if (list.empty())
                m.reset();
            else
                m = std::move(list);
        } else if constexpr (table_fields::IsVector<T>::value) {
            using E = typename table_fields::IsVector<T>::Element;
            if constexpr (std::is_same_v<E, int32_t>)
                m = IntList(m_fs);
            else if constexpr (std::is_enum_v<E>)
                m = f.bytes ? ByteEnumList<E>(m_fs) : IntEnumList<E>(m_fs);
            else if constexpr (std::is_same_v<E, ItemInfo>)
                m = ItemList(m_fs);
            else if constexpr (std::is_same_v<E, ExtraItemInfo>)
                m = ExtraItemList(m_fs);
            else
                m = RowList<E>(m_fs, MinBytes<E>());
        } else {
            m.Save(m_fs);
        }
    }

    FileStreamEx& m_fs;
};

// Reads a row by its field list; a row that works something out from what it read does so in
// AfterRead().
template <typename Row>
void Fields(FileStreamEx& fs, Row& row) {
    FieldReader reader(fs);
    Row::Fields(row, reader);
    if constexpr (requires { row.AfterRead(); }) row.AfterRead();
}

}  // namespace TableRead
