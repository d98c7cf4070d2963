/*
 * Turns row structs into table bytes and feeds them to a manager's reader. TableBytes and
 * ActTableBytes open a TableWriter, WriteSection puts the row count in front, and WriteRow finds
 * the layout through the struct's kSection. Filler then runs the struct's Fields overload, which
 * hands over each member with a layout field name, and the finished row goes to the compiler's
 * encoder on the writer's stream. The writer's plain calls append to the same stream, so a test
 * can follow well-formed rows with a hand-written broken one. LoadBytes takes the result the other
 * way, into a manager.
 */
#pragma once

// Builds small table files in memory, so tests (and the table benchmark) can say a row's fields
// by name and get the exact bytes. A row is written by the content compiler's own encoder, in the
// order and with the encodings of the compiler's layout, which is the field list beside the
// game's record class. The row sources below name the fields a test sets, with harmless values;
// a field a source leaves out is written as the layout's default (0, false, empty), so a new
// field of a table needs no line here until a test sets it. A source that names a field the
// layout does not have, or holds the wrong kind of value, stops the test.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/GameEnums.h"
#include "data/FileStreamEx.h"
#include "data/ItemInfo.h"
#include "tablec/Model.h"

// Appends values in call order and checks nothing against a layout. That lets a test write a list
// count with no elements after it, or stop in the middle of a row.
class TableWriter {
public:
    TableWriter() { m_fs.Open(); }

    // The comma expression does the write first and then yields this writer, so the calls in a
    // chain stand in the same order as the bytes.
    TableWriter& Int(int32_t v) { return m_fs.WriteInt(v), *this; }
    TableWriter& Bool(bool v) { return m_fs.WriteBool(v), *this; }
    TableWriter& Byte(uint8_t v) { return m_fs.WriteByte(v), *this; }
    TableWriter& Float(float v) { return m_fs.WriteFloat(v), *this; }
    // Lets a test write a string's length without its characters, as the damaged-table test does
    // with 0x8001.
    TableWriter& UShort(uint16_t v) { return m_fs.WriteUShort(v), *this; }
    TableWriter& Str(std::string_view s) { return m_fs.WriteString(s), *this; }
    TableWriter& Raw(const std::vector<uint8_t>& bytes) { return m_fs.WriteBytes(bytes), *this; }
    // Lists: a signed 32-bit count, then the elements.
    TableWriter& Ints(const std::vector<int32_t>& v) {
        // Ints({1, 2}) writes 2, 1, 2; an empty list is the count 0 alone.
        Int(static_cast<int32_t>(v.size()));
        for (int32_t x : v) Int(x);
        return *this;
    }
    // Only the elements are single bytes. The count is still a 32-bit number, so two elements take
    // 4 + 2 = 6 bytes.
    TableWriter& ByteList(const std::vector<uint8_t>& v) {
        Int(static_cast<int32_t>(v.size()));
        for (uint8_t x : v) Byte(x);
        return *this;
    }
    // A lone item has no count in front: Item({1, 0}) writes 1, 0 while Items({{1, 0}}) writes 1,
    // 1, 0.
    TableWriter& Item(const ItemInfo& item) { return Int(item.Id).Int(item.Value); }
    TableWriter& Items(const std::vector<ItemInfo>& items) {
        Int(static_cast<int32_t>(items.size()));
        for (const ItemInfo& item : items) Item(item);
        return *this;
    }
    TableWriter& Extra(const ExtraItemInfo& e) { return Int(e.ID).Int(e.Param).Int(e.Value); }
    TableWriter& Extras(const std::vector<ExtraItemInfo>& list) {
        Int(static_cast<int32_t>(list.size()));
        for (const ExtraItemInfo& e : list) Extra(e);
        return *this;
    }

    // A whole row, laid out by the compiler.
    TableWriter& Row(const tablec::Row& row) { return tablec::EncodeRow(m_fs, row), *this; }

    // Leaves the writer as it was, so a test may take the bytes several times or go on writing
    // afterwards.
    std::vector<uint8_t> Bytes() const { return m_fs.ToBytes(); }

private:
    FileStreamEx m_fs;
};

// ---- Row sources, with harmless defaults, and the layout field each member fills --------------

// A whole-number field whose values an enumeration names: takes the name (`CardType::Tool`) or a
// bare number (a value no name has).
struct EnumField {
    // Both constructors are implicit, so a designated initializer can say `.Type = 7` or `.Type =
    // CardType::Tool` without a cast.
    constexpr EnumField(int32_t v) : value(v) {}
    // The constraint keeps this template to enumerations. Without it a bool or uint8_t argument
    // would match it better than the int32_t constructor.
    template <typename E>
    requires std::is_enum_v<E>
    constexpr EnumField(E e) : value(static_cast<int32_t>(EnumValue(e))) {}
    int32_t value;
};

// The row sources must stay aggregates, because tests fill them with designated initializers.
// Those have to follow the order of declaration, so moving a member can stop existing tests from
// compiling.
struct CardRow {
    static constexpr std::string_view kSection = "card";
    int32_t Id = 0;
    std::string Name = "Pebble";
    std::string Icon = "pebble";
    // The member's C++ type decides which encoding the layout must have: uint8_t asks for a Byte
    // field, and the uint8_t list below for a ByteList. Changing it to int32_t would still
    // compile, but Take would throw when the row is filled.
    uint8_t IconType = 2;
    std::string Describe{};
    std::string ExtraDescribe{};
    EnumField Type = 7;
    bool IsDouble = false;
    std::vector<uint8_t> ShowTypeList{};
    bool IsPile = false;
    int32_t Duration = 0;
    std::vector<ItemInfo> DurationConsume{};
    int32_t Weight = 1;
    EnumField DefaultTagId = 2;
    std::vector<int32_t> TagList{};
    bool NoDel = false;
    std::vector<ItemInfo> AttributeList{};
    std::vector<ItemInfo> ProductList{};
    std::vector<ItemInfo> SpecifyProductList{};
};

// Links members to layout fields by name, so the order of these calls does not affect the bytes. A
// member added to the struct but not named here is dropped without an error: the layout's default
// is written whatever the test set.
template <typename V>
void Fields(const CardRow& r, V& v) {
    v("Id", r.Id), v("Name", r.Name), v("Icon", r.Icon), v("IconType", r.IconType), v("Describe", r.Describe);
    v("ExtraDescribe", r.ExtraDescribe), v("Type", r.Type), v("IsDouble", r.IsDouble);
    v("ShowTypeList", r.ShowTypeList), v("IsPile", r.IsPile), v("Duration", r.Duration);
    v("DurationConsume", r.DurationConsume), v("Weight", r.Weight), v("DefaultTagId", r.DefaultTagId);
    v("TagList", r.TagList), v("NoDel", r.NoDel), v("AttributeList", r.AttributeList);
    v("ProductList", r.ProductList), v("SpecifyProductList", r.SpecifyProductList);
}

struct ActionRow {
    static constexpr std::string_view kSection = "action";
    int32_t CardId = 0;
    std::string StrName = "Look";
    // The ID is the kind of action, which the content test casts to ActType; 3 lies in the range 1
    // to 19 it checks.
    ExtraItemInfo ActItemInfo{3, 0, 0};
    std::vector<int32_t> Brightness{};
    std::vector<ItemInfo> NegativeList{};
    std::vector<ItemInfo> PostiveList{};
};

template <typename V>
void Fields(const ActionRow& r, V& v) {
    v("CardId", r.CardId), v("StrName", r.StrName), v("ActItemInfo", r.ActItemInfo);
    // The strings must match the layout's spelling letter for letter, "PostiveList" included, or
    // the lookup throws.
    v("Brightness", r.Brightness), v("NegativeList", r.NegativeList), v("PostiveList", r.PostiveList);
}

struct InteractionRow {
    static constexpr std::string_view kSection = "interaction";
    int32_t StartId = 0;
    int32_t TargetId = 0;
    std::string StrName = "Use";
    // Interaction kinds have their own range: the content test looks for 1001 to 1015.
    ExtraItemInfo ActInfo{1001, 0, 0};
    std::vector<int32_t> Brightness{};
    std::vector<ItemInfo> NegativeList{};
    std::vector<ItemInfo> PostiveList{};
};

template <typename V>
void Fields(const InteractionRow& r, V& v) {
    v("StartId", r.StartId), v("TargetId", r.TargetId), v("StrName", r.StrName), v("ActInfo", r.ActInfo);
    v("Brightness", r.Brightness), v("NegativeList", r.NegativeList), v("PostiveList", r.PostiveList);
}

struct SceneRow {
    static constexpr std::string_view kSection = "scene";
    int32_t SceneId = 0;
    EnumField SceneType = 1;
    int32_t MainId = 0;
    std::vector<int32_t> DefaultList{};
    // A default given here wins over the layout's, because Fields names the member in each row. A
    // scene that does not set IsSun is therefore written with true, not false.
    bool IsSun = true;
};

template <typename V>
void Fields(const SceneRow& r, V& v) {
    v("SceneId", r.SceneId), v("SceneType", r.SceneType), v("MainId", r.MainId);
    v("DefaultList", r.DefaultList), v("IsSun", r.IsSun);
}

// Has no kSection because it is only written nested: its layout comes from the LimitSearch field
// of the row around it.
struct LimitRow {
    EnumField SearchType = 1;
    int32_t MaxNum = 0;
};

template <typename V>
void Fields(const LimitRow& r, V& v) {
    v("SearchType", r.SearchType), v("MaxNum", r.MaxNum);
}

struct SearchItemRow {
    // Not copied from the enclosing search. An item that leaves it out is written with 0, even
    // inside search 1.
    int32_t SearchId = 0;
    int32_t ItemId = 0;
    std::vector<int32_t> IncreaseParam{1, 2};
    int32_t Weight = 10;
    std::vector<LimitRow> LimitSearch{};
    int32_t Search = 0;
    int32_t Scene = 0;
};

template <typename V>
void Fields(const SearchItemRow& r, V& v) {
    v("SearchId", r.SearchId), v("ItemId", r.ItemId), v("IncreaseParam", r.IncreaseParam);
    v("Weight", r.Weight), v("LimitSearch", r.LimitSearch), v("Search", r.Search), v("Scene", r.Scene);
}

struct SearchRow {
    static constexpr std::string_view kSection = "search";
    int32_t SearchId = 0;
    int32_t EachProgress = 10;
    std::vector<int32_t> SearchParam{100};
    bool IsLimit = false;
    std::vector<SearchItemRow> SearchItemList{};
};

template <typename V>
void Fields(const SearchRow& r, V& v) {
    v("SearchId", r.SearchId), v("EachProgress", r.EachProgress), v("SearchParam", r.SearchParam);
    v("IsLimit", r.IsLimit), v("SearchItemList", r.SearchItemList);
}

struct TimeSearchRow {
    static constexpr std::string_view kSection = "timesearch";
    std::vector<ItemInfo> RefreshList{};
    int32_t Probability = 50;
    int32_t Quantity = 1;
    int32_t ItemId = 0;
};

template <typename V>
void Fields(const TimeSearchRow& r, V& v) {
    v("RefreshList", r.RefreshList), v("Probability", r.Probability), v("Quantity", r.Quantity);
    v("ItemId", r.ItemId);
}

struct AttributeRow {
    static constexpr std::string_view kSection = "attribute";
    int32_t Id = 0;
    std::string Name = "Blood";
    std::string IconName = "blood";
    bool IsSpecify = false;
    int32_t Default = 100;
    int32_t MaxValue = 100;
    bool IsBeyond = false;
    int32_t WarningValue = 20;
    std::string Describe{};
    std::vector<ItemInfo> BaseChange{};
    std::vector<ExtraItemInfo> PunishList{};
};

template <typename V>
void Fields(const AttributeRow& r, V& v) {
    v("Id", r.Id), v("Name", r.Name), v("IconName", r.IconName), v("IsSpecify", r.IsSpecify);
    v("Default", r.Default), v("MaxValue", r.MaxValue), v("IsBeyond", r.IsBeyond);
    v("WarningValue", r.WarningValue), v("Describe", r.Describe), v("BaseChange", r.BaseChange);
    v("PunishList", r.PunishList);
}

struct CommonRow {
    static constexpr std::string_view kSection = "common";
    EnumField ID = 0;
    float NValue = 0.0f;
};

template <typename V>
void Fields(const CommonRow& r, V& v) {
    v("ID", r.ID), v("NValue", r.NValue);
}

// Name, IsDefalt and Duration default to non-zero values, so a row written from this source
// differs from the zero rows a reader adds when the row count is too large.
struct RestRow {
    static constexpr std::string_view kSection = "rest";
    int32_t ID = 0;
    std::string Name = "Nap";
    bool IsDefalt = true;
    int32_t Duration = 60;
    int32_t Param = 0;
    std::vector<ItemInfo> AttributeList{};
};

template <typename V>
void Fields(const RestRow& r, V& v) {
    v("ID", r.ID), v("Name", r.Name), v("IsDefalt", r.IsDefalt), v("Duration", r.Duration);
    v("Param", r.Param), v("AttributeList", r.AttributeList);
}

struct MaterialRow {
    EnumField Type = 2;
    int32_t Num = 1;
    std::vector<int32_t> CardList{};
};

template <typename V>
void Fields(const MaterialRow& r, V& v) {
    // Member and layout names differ here (Type fills CurType, Num fills NNum). Only the string
    // has to match the layout, so a member can be renamed freely.
    v("CurType", r.Type), v("NNum", r.Num), v("CardList", r.CardList);
}

struct BluePrintRow {
    static constexpr std::string_view kSection = "blueprint";
    int32_t ID = 0;
    int32_t CardId = 0;
    std::string Name = "Plan";
    EnumField Type = 1;
    std::string Describe{};
    std::string StudyDescribe{};
    ItemInfo UnlockInfo{1, 0};
    int32_t StudyTime = 0;
    int32_t MakeTime = 30;
    int32_t ProductNum = 1;
    std::vector<MaterialRow> MaterialList{};
};

template <typename V>
void Fields(const BluePrintRow& r, V& v) {
    v("CurId", r.ID), v("CardId", r.CardId), v("Name", r.Name), v("CurType", r.Type);
    v("Describe", r.Describe), v("StudyDescribe", r.StudyDescribe), v("UnlockInfo", r.UnlockInfo);
    v("NStudyTime", r.StudyTime), v("NMakeTime", r.MakeTime), v("ProductNum", r.ProductNum);
    v("MaterialList", r.MaterialList);
}

// A recipe; its effect (OriId, TargetId, ExtraList) is the nested EffectInfo of the layout.
struct CookingRow {
    static constexpr std::string_view kSection = "stove";
    int32_t CardId = 0;
    int32_t Temperature = 100;
    int32_t SpendTime = 30;
    int32_t OriId = 0;
    int32_t TargetId = 0;
    std::vector<int32_t> ExtraList{};
};

template <typename V>
void Fields(const CookingRow& r, V& v) {
    v("CardId", r.CardId), v("Temperature", r.Temperature), v("SpendTime", r.SpendTime);
    // The three members lie flat in the source but belong to the nested layout, so `e` looks their
    // names up there and not in the stove row.
    v.Struct("EffectInfo",
             [&r](auto& e) { e("OriId", r.OriId), e("TargetId", r.TargetId), e("ExtraList", r.ExtraList); });
}

struct GuideRow {
    // The layout is found by this string, not by the struct's name: guide rows belong to the
    // section "quest".
    static constexpr std::string_view kSection = "quest";
    int32_t Id = 0;
    int32_t SceneId = 0;
    bool IsForceTips = false;
    std::vector<int32_t> OrigialList{};
    int32_t TargetId = 0;
    int32_t Param = 0;
    std::string Title = "Quest";
    std::string Description{};
    std::string FinishTips{};
};

template <typename V>
void Fields(const GuideRow& r, V& v) {
    v("Id", r.Id), v("SceneId", r.SceneId), v("IsForceTips", r.IsForceTips), v("OrigialList", r.OrigialList);
    v("TargetId", r.TargetId), v("Param", r.Param), v("Title", r.Title), v("Description", r.Description);
    v("FinishTips", r.FinishTips);
}

// ---- From a row source to the compiler's row ------------------------------------------------

namespace table_writer {

// The layout of a section, found by its name ("card", "action", ...).
inline const tablec::RowSchema& SectionRow(std::string_view section) {
    // Searches the sections inside each table, since one table can have several: "action" and
    // "interaction" share a file.
    for (const auto& table : tablec::Tables())
        for (const auto& s : table.sections)
            if (s.tomlName == section) return *s.row;
    throw std::logic_error("no table section " + std::string(section));
}

// Fills the compiler's row from a row source's Fields list, checking each member against the
// field of the layout it names.
class Filler {
public:
    explicit Filler(const tablec::RowSchema& schema) : m_Row(tablec::DefaultRow(schema)) {
        // One flag per layout field, at the same index as the field in m_Row.
        m_Named.assign(schema.fields.size(), false);
    }

    // The exact C++ type picks the overload. Integers, enumerations, bytes and bools all end up in
    // `i`, so the encoding passed to Take is what tells a byte put in an integer field from a
    // correct one.
    void operator()(std::string_view name, int32_t v) { Take(name, {tablec::Enc::Int32}).i = v; }
    void operator()(std::string_view name, EnumField v) { Take(name, {tablec::Enc::Int32}).i = v.value; }
    void operator()(std::string_view name, uint8_t v) { Take(name, {tablec::Enc::Byte}).i = v; }
    void operator()(std::string_view name, bool v) { Take(name, {tablec::Enc::Bool}).i = v ? 1 : 0; }
    void operator()(std::string_view name, float v) { Take(name, {tablec::Enc::Float}).f = v; }
    void operator()(std::string_view name, const std::string& v) { Take(name, {tablec::Enc::String}).s = v; }
    void operator()(std::string_view name, const std::vector<int32_t>& v) {
        Take(name, {tablec::Enc::IntList}).ints = v;
    }
    void operator()(std::string_view name, const std::vector<uint8_t>& v) {
        // Byte lists share `ints` with the integer lists, each byte widened to the element type
        // there.
        Take(name, {tablec::Enc::ByteList}).ints.assign(v.begin(), v.end());
    }
    void operator()(std::string_view name, const ItemInfo& v) {
        // A single item is kept as a list of one, replacing the default. The trailing 0 fills a
        // member the row sources have no value for.
        Take(name, {tablec::Enc::Item}).items = {{v.Id, v.Value, 0}};
    }
    void operator()(std::string_view name, const std::vector<ItemInfo>& v) {
        // Appends to what is there, so it relies on the layout's default list being empty and on
        // Take refusing a second use of the name.
        auto& items = Take(name, {tablec::Enc::ItemList}).items;
        for (const ItemInfo& it : v) items.push_back({it.Id, it.Value, 0});
    }
    void operator()(std::string_view name, const ExtraItemInfo& v) {
        Take(name, {tablec::Enc::Extra}).extras = {{v.ID, v.Param, v.Value, 0}};
    }
    void operator()(std::string_view name, const std::vector<ExtraItemInfo>& v) {
        auto& extras = Take(name, {tablec::Enc::ExtraList}).extras;
        for (const ExtraItemInfo& e : v) extras.push_back({e.ID, e.Param, e.Value, 0});
    }
    // Nested rows, each a row source of its own.
    template <typename Nested>
    void operator()(std::string_view name, const std::vector<Nested>& v) {
        // The plain overloads above win for lists of int32_t, uint8_t, ItemInfo and ExtraItemInfo,
        // so this template gets the lists of row sources.
        tablec::Field& f = Take(name, {tablec::Enc::Rows});
        // Recurses through Fill with the field's own nested layout: a SearchRow fills its
        // SearchItemRows, and each of those its LimitRows.
        for (const Nested& nested : v) f.rows.push_back(Fill(nested, *Schema(name).nested));
    }
    // One nested row inline, its members named by `fields(filler)`.
    template <typename F>
    void Struct(std::string_view name, F fields) {
        tablec::Field& f = Take(name, {tablec::Enc::Struct});
        Filler inner(*Schema(name).nested);
        fields(inner);
        // Exactly one row is stored, replacing the default one.
        f.rows = {inner.Done()};
    }

    template <typename Source>
    static tablec::Row Fill(const Source& source, const tablec::RowSchema& schema) {
        Filler filler(schema);
        // Found through the source's own namespace, so a new row source needs its Fields overload
        // declared beside it.
        Fields(source, filler);
        return filler.Done();
    }

    // The row, the fields not named holding the layout's defaults.
    tablec::Row Done() {
        // Fields that were not named also count as given, with their defaults. This is why a
        // member forgotten in Fields raises no error.
        for (size_t i = 0; i < m_Named.size(); ++i) m_Row.fields[i].present = true;
        // The move is needed because a member, unlike a local, would be copied on return. The
        // filler is spent afterwards.
        return std::move(m_Row);
    }

private:
    const tablec::FieldSchema& Schema(std::string_view name) const {
        const tablec::FieldSchema* f = m_Row.schema->Field(name);
        if (!f)
            throw std::logic_error(std::string(m_Row.schema->name) + " has no field " + std::string(name));
        return *f;
    }
    tablec::Field& Take(std::string_view name, std::initializer_list<tablec::Enc> encodings) {
        // Throws on an unknown name, so the index looked up below belongs to a real field.
        const tablec::FieldSchema& fs = Schema(name);
        if (std::find(encodings.begin(), encodings.end(), fs.enc) == encodings.end())
            throw std::logic_error("the row source for " + std::string(m_Row.schema->name) + " holds " +
                                   std::string(name) + " as the wrong kind of value");
        const int index = m_Row.schema->FieldIndex(name);
        // Catches a name repeated in a Fields list, where the second value would overwrite the
        // first or, for lists, be added to it.
        if (m_Named[static_cast<size_t>(index)])
            throw std::logic_error("the row source for " + std::string(m_Row.schema->name) + " names " +
                                   std::string(name) + " twice");
        m_Named[static_cast<size_t>(index)] = true;
        tablec::Field& f = m_Row.fields[static_cast<size_t>(index)];
        f.present = true;
        return f;
    }

    tablec::Row m_Row;
    std::vector<bool> m_Named;
};

}  // namespace table_writer

// One row of a section, with the compiler's layout.
template <typename Row>
void WriteRow(TableWriter& w, const Row& r) {
    // Writes no count. A test that builds a section by hand writes the count itself before the
    // first row.
    w.Row(table_writer::Filler::Fill(r, table_writer::SectionRow(Row::kSection)));
}

// One table section: the row count, then the rows.
template <typename Row>
void WriteSection(TableWriter& w, const std::vector<Row>& rows) {
    // Taken from the list, so it agrees with the rows; tests that need a wrong count overwrite the
    // first four bytes afterwards.
    w.Int(static_cast<int32_t>(rows.size()));
    for (const Row& row : rows) WriteRow(w, row);
}

// Callers name the row type, as in TableBytes<RestRow>({{.ID = 1}}), since it cannot be deduced
// from braces. This writes a single section, so the action table needs ActTableBytes.
template <typename Row>
std::vector<uint8_t> TableBytes(const std::vector<Row>& rows) {
    TableWriter w;
    WriteSection(w, rows);
    return w.Bytes();
}

// The action table has two sections: the actions, then the interactions.
inline std::vector<uint8_t> ActTableBytes(const std::vector<ActionRow>& actions,
                                          const std::vector<InteractionRow>& interactions) {
    TableWriter w;
    WriteSection(w, actions);
    // Follows the last action directly. With no interactions the section is still there, as a
    // count of 0.
    WriteSection(w, interactions);
    return w.Bytes();
}

// Feeds the bytes to a manager's reader, as the file loader does.
template <typename Mgr>
void LoadBytes(Mgr& mgr, const std::vector<uint8_t>& bytes) {
    FileStreamEx fs;
    // If the stream does not open, the manager's Load is not called. The manager is not emptied
    // here either, so a test that needs a fresh one calls Destroy first.
    if (fs.Open(&bytes)) mgr.Load(fs);
}
