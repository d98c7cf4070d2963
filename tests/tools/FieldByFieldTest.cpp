// Every field of every table lands where the game reads it: for each of the eleven tables the
// compiler's layout description gives rows whose every field holds a value no other field of the
// table holds; the rows are written as source, compiled, read by the game's manager and compared
// field by field. Two fields of one type read in each other's place fail it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <type_traits>

#include "TablecTestUtil.h"
#include "data/StaticData.h"

namespace {

using tablec::Enc;
using tablec::EnumKind;

// ---------------------------------------------------------------------------------------------
// Rows of distinct values, made by walking the layout

// Whole numbers come from one counter and byte-wide values (bytes, enumeration values, which
// the game keeps in eight bits for most kinds) from another, far below it; every text, every
// decimal number is unique too. Each row has one bool set (the last row none), so any two bools
// read in each other's place differ in some row.
class DistinctValues {
public:
    // Fills a default row field by field. The row's fields stand in the same order as the
    // schema's, so one index serves both. `rowIndex` only decides which bool is set; all other
    // values come from the counters, which run on from row to row.
    tablec::Row Row(const tablec::RowSchema& schema, size_t rowIndex) {
        tablec::Row row = tablec::DefaultRow(schema);
        size_t boolIndex = 0;
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            const tablec::FieldSchema& fs = schema.fields[i];
            tablec::Field& f = row.fields[i];
            f.present = true;
            // An enumeration counts as byte-wide even where the table stores it as int32. Kept in
            // eight bits, 1000 would come back as 232 and look like a misread field.
            const bool byteWide =
                fs.enc == Enc::Byte || fs.enc == Enc::ByteList || fs.enumKind != EnumKind::None;
            switch (fs.enc) {
                case Enc::Int32:
                case Enc::Byte:
                    f.i = byteWide ? NextByte() : NextInt();
                    break;
                case Enc::Bool:
                    // The index advances at each bool, matching or not. With the three bools of a
                    // card, row 0 sets the first, row 1 the second, row 2 the third, and row 3
                    // none.
                    f.i = boolIndex++ == rowIndex ? 1 : 0;
                    break;
                case Enc::Float:
                    // A quarter is exact in binary, so a value such as 1000.25 can be compared
                    // with plain equality after the trip through text. The fraction also shows up
                    // a float that was cut to a whole number.
                    f.f = static_cast<float>(NextInt()) + 0.25f;
                    break;
                case Enc::String:
                    f.s = "text " + std::to_string(NextInt());
                    break;
                case Enc::ByteList:
                case Enc::IntList:
                    // Braces evaluate their elements from left to right, so the first element gets
                    // the lower number. The two differ, which makes a reversed list visible.
                    f.ints = byteWide ? std::vector<int32_t>{NextByte(), NextByte()}
                                      : std::vector<int32_t>{NextInt(), NextInt()};
                    break;
                case Enc::Item:
                case Enc::ItemList:
                    // A single item is kept as a list of one. Real lists get two entries, so a
                    // wrong count or a wrong order can be seen.
                    f.items.assign(fs.enc == Enc::Item ? 1 : 2, {});
                    // Only the id can be an enumeration, so only it may need a byte-wide number;
                    // the value always comes from the large counter.
                    for (auto& item : f.items) item = {byteWide ? NextByte() : NextInt(), NextInt(), 0};
                    break;
                case Enc::Extra:
                case Enc::ExtraList:
                    f.extras.assign(fs.enc == Enc::Extra ? 1 : 2, {});
                    // As with items, the first of the three compared values may be byte-wide and
                    // the other two are large numbers.
                    for (auto& extra : f.extras)
                        extra = {byteWide ? NextByte() : NextInt(), NextInt(), NextInt(), 0};
                    break;
                case Enc::Rows:
                    // The recursion draws on the same counters, so nested values also differ from
                    // those of the enclosing row. Passing 0 and 1 sets the first bool in one
                    // nested row and the second in the other.
                    f.rows = {Row(*fs.nested, 0), Row(*fs.nested, 1)};
                    break;
                case Enc::Struct:
                    // A struct is held as exactly one nested row. It takes the outer index, so its
                    // bools would change along with those of the enclosing row.
                    f.rows = {Row(*fs.nested, rowIndex)};
                    break;
            }
        }
        return row;
    }

private:
    int32_t NextInt() { return m_Int++; }
    int32_t NextByte() {
        // The numbers handed out without a failure are 1 to 254. The check does not stop the run;
        // it makes the test fail when a table outgrows the supply.
        EXPECT_LT(m_Byte, 255) << "more byte-wide fields than distinct bytes";
        return m_Byte++;
    }
    // Starting at 1000 keeps these numbers clear of the byte-wide ones, which end below 255.
    int32_t m_Int = 1000;
    // Starting at 1 keeps out 0, the value a left-out field gets, so a field lost on the way
    // cannot pass for a written one.
    int32_t m_Byte = 1;
};

// Counts the bools of this layout only and does not descend into nested rows.
size_t BoolCount(const tablec::RowSchema& schema) {
    size_t n = 0;
    for (const auto& f : schema.fields) n += f.enc == Enc::Bool ? 1 : 0;
    return n;
}

// A table whose every section has one row per bool of its layout, and one more.
tablec::Table DistinctTable(const tablec::TableSchema& schema) {
    // One generator serves the whole table, so values stay distinct across rows and sections too.
    // That also makes the number keys unique, which the lookups by key depend on.
    DistinctValues values;
    tablec::Table table;
    // The table and its sections only point at their schemas, so the schema passed in has to
    // outlive the result.
    table.schema = &schema;
    table.file = std::string(schema.name) + ".toml";
    for (const auto& section : schema.sections) {
        tablec::Section s;
        s.schema = &section;
        // A card has three bools and gets four rows; a layout without bools gets a single row.
        const size_t rows = BoolCount(*section.row) + 1;
        for (size_t r = 0; r < rows; ++r) s.rows.push_back(values.Row(*section.row, r));
        table.sections.push_back(std::move(s));
    }
    return table;
}

// ---------------------------------------------------------------------------------------------
// Comparing a row the game read with the row it was written from

// Collects what differs; every field of the layout must be looked at exactly once.
class FieldCheck {
public:
    // Keeps a reference to the expected row, which must outlive the check. `where` is the prefix
    // of the messages: the schema's name at the top level, a longer path for nested rows.
    explicit FieldCheck(const tablec::Row& expected, std::string where = "")
        : m_Expected(expected),
          m_Where(where.empty() ? std::string(expected.schema->name) : std::move(where)) {}

    // Takes plain integers and enumerations alike. Both sides are widened to 64 bits, so the type
    // in which the game keeps a field does not affect the comparison.
    template <typename T>
    void Int(std::string_view name, T actual) {
        const tablec::Field* f = Take(name, {Enc::Int32, Enc::Byte});
        if (f && f->i != AsInt(actual)) Differ(name, std::to_string(f->i), std::to_string(AsInt(actual)));
    }
    void Bool(std::string_view name, bool actual) {
        const tablec::Field* f = Take(name, {Enc::Bool});
        if (f && (f->i != 0) != actual) Differ(name, f->i ? "true" : "false", actual ? "true" : "false");
    }
    void Float(std::string_view name, float actual) {
        const tablec::Field* f = Take(name, {Enc::Float});
        // Exact comparison is intended: the written values end in .25 and lose nothing as floats.
        if (f && f->f != actual) Differ(name, std::to_string(f->f), std::to_string(actual));
    }
    void Str(std::string_view name, const std::string& actual) {
        const tablec::Field* f = Take(name, {Enc::String});
        if (f && f->s != actual) Differ(name, f->s, actual);
    }
    template <typename T>
    void Ints(std::string_view name, const std::vector<T>& actual) {
        // Both list encodings are accepted, because the width in the file does not show in the
        // vector the game fills.
        const tablec::Field* f = Take(name, {Enc::IntList, Enc::ByteList});
        if (!f) return;
        std::vector<int64_t> got;
        for (const T& v : actual) got.push_back(AsInt(v));
        // Widened like the values read, so that both lists have one type for the comparison and
        // for the message.
        const std::vector<int64_t> want(f->ints.begin(), f->ints.end());
        if (got != want) Differ(name, List(want), List(got));
    }
    // Wraps the one item in a list to share the comparison below, but allows only the single-item
    // encoding. Checking a list field through this method is therefore reported.
    void Item(std::string_view name, const ItemInfo& actual) { Items(name, {actual}, {Enc::Item}); }
    void Items(std::string_view name, const std::vector<ItemInfo>& actual) {
        Items(name, actual, {Enc::ItemList});
    }
    void Extra(std::string_view name, const ExtraItemInfo& actual) { Extras(name, {actual}, {Enc::Extra}); }
    void Extras(std::string_view name, const std::vector<ExtraItemInfo>& actual) {
        Extras(name, actual, {Enc::ExtraList});
    }
    // Nested rows, each compared by `check`.
    template <typename G>
    void Rows(std::string_view name, const std::vector<G>& actual,
              const std::function<void(FieldCheck&, const G&)>& check) {
        // A struct passes as well, since it is stored as one row; the caller hands its single
        // value over as a list of one.
        const tablec::Field* f = Take(name, {Enc::Rows, Enc::Struct});
        if (!f) return;
        // Unequal counts end the comparison here, because the loop below indexes the expected rows
        // by the position of the actual ones.
        if (f->rows.size() != actual.size()) {
            Differ(name, std::to_string(f->rows.size()) + " rows", std::to_string(actual.size()) + " rows");
            return;
        }
        for (size_t i = 0; i < actual.size(); ++i) {
            // The nested check gets a path ending in, for example, ".SearchItemList[1]", so a
            // message names the exact nested row.
            FieldCheck inner(f->rows[i], m_Where + "." + std::string(name) + "[" + std::to_string(i) + "]");
            check(inner, actual[i]);
            // Must run before the problems are copied; otherwise nested fields that `check`
            // skipped would go unreported.
            inner.Finish();
            m_Problems.insert(m_Problems.end(), inner.m_Problems.begin(), inner.m_Problems.end());
        }
    }

    // Every field not looked at is a problem too.
    void Finish() {
        // Goes by the schema and not by the calls made, so a field added to the layout fails the
        // test until a check for it is written. Call it once, after the last comparison.
        for (const auto& field : m_Expected.schema->fields)
            if (!m_Seen.count(std::string(field.name)))
                m_Problems.push_back(m_Where + "." + std::string(field.name) + " was not checked");
    }
    const std::vector<std::string>& Problems() const { return m_Problems; }

private:
    template <typename T>
    static int64_t AsInt(T v) {
        // The branch is chosen at compile time, so EnumValue is only instantiated for
        // enumerations.
        if constexpr (std::is_enum_v<T>)
            return static_cast<int64_t>(EnumValue(v));
        else
            return static_cast<int64_t>(v);
    }
    template <typename V>
    static std::string List(const V& values) {
        // The opening bracket is one character, so a longer text means an element is already there
        // and a comma is due. Values 7 and 2 give "[7,2]".
        std::string out = "[";
        for (const auto& v : values) out += (out.size() > 1 ? "," : "") + std::to_string(v);
        return out + "]";
    }

    // All comparisons fetch their field here, which is what makes the bookkeeping complete. Only
    // an unknown name gives null; a repeated name or a wrong kind is noted, and the field is still
    // returned so that its value is compared too.
    const tablec::Field* Take(std::string_view name, std::initializer_list<Enc> encodings) {
        const tablec::FieldSchema* fs = m_Expected.schema->Field(name);
        if (!fs) {
            m_Problems.push_back(m_Where + " has no field " + std::string(name));
            return nullptr;
        }
        // The second part of the result of insert is false when the name was already in the set.
        if (!m_Seen.insert(std::string(name)).second)
            m_Problems.push_back(m_Where + "." + std::string(name) + " was checked twice");
        if (std::find(encodings.begin(), encodings.end(), fs->enc) == encodings.end())
            m_Problems.push_back(m_Where + "." + std::string(name) +
                                 " is checked as the wrong kind of field");
        return &m_Expected.Get(name);
    }
    void Differ(std::string_view name, const std::string& want, const std::string& got) {
        m_Problems.push_back(m_Where + "." + std::string(name) + ": written " + want + ", read " + got);
    }
    void Items(std::string_view name, const std::vector<ItemInfo>& actual, std::initializer_list<Enc> enc) {
        const tablec::Field* f = Take(name, enc);
        if (!f) return;
        std::vector<int64_t> want, got;
        // Pairs are flattened into one list: items (7, 2) and (8, 3) become [7,2,8,3]. A swapped
        // Id and Value, a changed order and a wrong count all show in a single comparison.
        for (const auto& it : f->items) want.insert(want.end(), {it.id, it.value});
        for (const auto& it : actual) got.insert(got.end(), {it.Id, it.Value});
        if (want != got) Differ(name, List(want), List(got));
    }
    void Extras(std::string_view name, const std::vector<ExtraItemInfo>& actual,
                std::initializer_list<Enc> enc) {
        const tablec::Field* f = Take(name, enc);
        if (!f) return;
        std::vector<int64_t> want, got;
        // The same flattening with three numbers per entry, in the order id, param, value.
        for (const auto& e : f->extras) want.insert(want.end(), {e.id, e.param, e.value});
        for (const auto& e : actual) got.insert(got.end(), {e.ID, e.Param, e.Value});
        if (want != got) Differ(name, List(want), List(got));
    }

    const tablec::Row& m_Expected;
    std::string m_Where;
    // Names of the fields asked for so far; Finish compares them with the schema.
    std::set<std::string> m_Seen;
    std::vector<std::string> m_Problems;
};

// ---------------------------------------------------------------------------------------------
// The game's rows, field by field

void CheckCard(FieldCheck& c, const CardInfo& r) {
    // In these functions the text is the layout's field name and the argument is the game's
    // member. Fields are found by name, so the order of the calls is free, and Finish reports one
    // that was forgotten.
    c.Int("Id", r.Id);
    c.Str("Name", r.Name);
    c.Str("Icon", r.Icon);
    c.Int("IconType", r.IconType);
    c.Str("Describe", r.Describe);
    c.Str("ExtraDescribe", r.ExtraDescribe);
    c.Int("Type", r.Type);
    c.Bool("IsDouble", r.IsDouble);
    c.Ints("ShowTypeList", r.ShowTypeList);
    c.Bool("IsPile", r.IsPile);
    c.Int("Duration", r.Duration);
    c.Items("DurationConsume", r.DurationConsume);
    c.Int("Weight", r.Weight);
    c.Int("DefaultTagId", r.DefaultTagId);
    c.Ints("TagList", r.TagList);
    c.Bool("NoDel", r.NoDel);
    c.Items("AttributeList", r.AttributeList);
    c.Items("ProductList", r.ProductList);
    c.Items("SpecifyProductList", r.SpecifyProductList);
}

void CheckScene(FieldCheck& c, const SceneInfo& r) {
    c.Int("SceneId", r.SceneId);
    c.Int("SceneType", r.SceneType);
    c.Int("MainId", r.MainId);
    c.Ints("DefaultList", r.DefaultList);
    c.Bool("IsSun", r.IsSun);
}

void CheckSearch(FieldCheck& c, const SearchInfo& r) {
    c.Int("SearchId", r.SearchId);
    c.Int("EachProgress", r.EachProgress);
    c.Ints("SearchParam", r.SearchParam);
    c.Bool("IsLimit", r.IsLimit);
    // The row type is spelled out because it cannot be deduced from a lambda passed where a
    // std::function is expected.
    c.Rows<SearchItemInfo>("SearchItemList", r.SearchItemList,
                           [](FieldCheck& ci, const SearchItemInfo& item) {
                               ci.Int("SearchId", item.SearchId);
                               ci.Int("ItemId", item.ItemId);
                               // The game keeps this list as an optional. An absent one is
                               // compared as an empty list, which differs from the two values
                               // written and so is reported instead of being dereferenced.
                               ci.Ints("IncreaseParam", item.IncreaseParam.value_or(std::vector<int32_t>{}));
                               ci.Int("Weight", item.Weight);
                               ci.Rows<SearchTypeInfo>("LimitSearch", item.LimitSearch,
                                                       [](FieldCheck& cl, const SearchTypeInfo& limit) {
                                                           cl.Int("SearchType", limit.SearchType);
                                                           cl.Int("MaxNum", limit.MaxNum);
                                                       });
                               ci.Int("Search", item.Search);
                               ci.Int("Scene", item.Scene);
                           });
}

void CheckTimeSearch(FieldCheck& c, const TimeSearchInfo& r) {
    c.Items("RefreshList", r.RefreshList);
    c.Int("Probability", r.Probability);
    c.Int("Quantity", r.Quantity);
    c.Int("ItemId", r.ItemId);
}

void CheckAttribute(FieldCheck& c, const AttributeInfo& r) {
    c.Int("Id", r.Id);
    c.Str("Name", r.Name);
    c.Str("IconName", r.IconName);
    c.Bool("IsSpecify", r.IsSpecify);
    c.Int("Default", r.Default);
    c.Int("MaxValue", r.MaxValue);
    c.Bool("IsBeyond", r.IsBeyond);
    c.Int("WarningValue", r.WarningValue);
    c.Str("Describe", r.Describe);
    c.Items("BaseChange", r.BaseChange);
    c.Extras("PunishList", r.PunishList);
}

void CheckCommon(FieldCheck& c, const CommonInfo& r) {
    c.Int("ID", r.ID);
    c.Float("NValue", r.NValue);
}

void CheckRest(FieldCheck& c, const RestInfo& r) {
    c.Int("ID", r.ID);
    c.Str("Name", r.Name);
    c.Bool("IsDefalt", r.IsDefalt);
    c.Int("Duration", r.Duration);
    c.Int("Param", r.Param);
    c.Items("AttributeList", r.AttributeList);
}

void CheckAction(FieldCheck& c, const ActionInfo& r) {
    c.Int("CardId", r.CardId);
    c.Str("StrName", r.StrName);
    c.Extra("ActItemInfo", r.ActItemInfo);
    c.Ints("Brightness", r.Brightness);
    c.Items("NegativeList", r.NegativeList);
    c.Items("PostiveList", r.PostiveList);
}

void CheckInteraction(FieldCheck& c, const InteractionInfo& r) {
    c.Int("StartId", r.StartId);
    c.Int("TargetId", r.TargetId);
    c.Str("StrName", r.StrName);
    c.Extra("ActInfo", r.ActInfo);
    c.Ints("Brightness", r.Brightness);
    c.Items("NegativeList", r.NegativeList);
    c.Items("PostiveList", r.PostiveList);
}

void CheckBluePrint(FieldCheck& c, const BluePrintInfo& r) {
    // CurId, CurType and the two times are read through methods here, so the comparison covers
    // what those methods return.
    c.Int("CurId", r.CurId());
    c.Int("CardId", r.CardId);
    c.Str("Name", r.Name);
    c.Int("CurType", r.CurType());
    c.Str("Describe", r.Describe);
    c.Str("StudyDescribe", r.StudyDescribe);
    c.Item("UnlockInfo", r.UnlockInfo);
    c.Int("NStudyTime", r.NStudyTime());
    c.Int("NMakeTime", r.NMakeTime());
    c.Int("ProductNum", r.ProductNum);
    c.Rows<MaterialInfo>("MaterialList", r.MaterialList, [](FieldCheck& cm, const MaterialInfo& m) {
        cm.Int("CurType", m.CurType());
        cm.Int("NNum", m.NNum());
        cm.Ints("CardList", m.CardList);
    });
}

void CheckStove(FieldCheck& c, const CookingInfo& r) {
    c.Int("CardId", r.CardId);
    c.Int("Temperature", r.Temperature);
    c.Int("SpendTime", r.SpendTime);
    // The braces turn the single effect into a list of one, the shape in which a struct is held on
    // the expected side.
    c.Rows<CookingEffectInfo>("EffectInfo", {r.EffectInfo}, [](FieldCheck& ce, const CookingEffectInfo& e) {
        ce.Int("OriId", e.OriId);
        ce.Int("TargetId", e.TargetId);
        ce.Ints("ExtraList", e.ExtraList);
    });
}

void CheckQuest(FieldCheck& c, const GuideInfo& r) {
    c.Int("Id", r.Id);
    c.Int("SceneId", r.SceneId);
    c.Bool("IsForceTips", r.IsForceTips);
    c.Ints("OrigialList", r.OrigialList);
    c.Int("TargetId", r.TargetId);
    c.Int("Param", r.Param);
    c.Str("Title", r.Title);
    c.Str("Description", r.Description);
    c.Str("FinishTips", r.FinishTips);
}

// Each table: its manager, and for one source row the row the game made of it (found by the
// row's key, or by its place for a table without one) and its check.
struct Readers {
    // One manager per table. The test makes a new set for each table, so no row loaded earlier can
    // answer a lookup.
    SceneDataMgr scenes;
    SearchDataMgr searches;
    CardDataMgr cards;
    RestDataMgr rests;
    CommonDataMgr commons;
    AttributeDataMgr attributes;
    ActDataMgr acts;
    BluePrintDataMgr blueprints;
    CookingDataMgr stoves;
    TimeSearchDataMgr timesearches;
    GuideDataMgr quests;

    // Hands out the common base, which is enough for loading. Names not listed fall through to the
    // quest manager; that is also how "quest" itself is reached.
    StaticDataMgrBase& Manager(std::string_view table) {
        if (table == "scene") return scenes;
        if (table == "search") return searches;
        if (table == "card") return cards;
        if (table == "rest") return rests;
        if (table == "common") return commons;
        if (table == "attribute") return attributes;
        if (table == "act") return acts;
        if (table == "blueprint") return blueprints;
        if (table == "stove") return stoves;
        if (table == "timesearch") return timesearches;
        return quests;
    }

    // Compares the game's row for `row` (the `index`th of its section); false when the game has none.
    bool Check(std::string_view section, const tablec::Row& row, size_t index, FieldCheck& c) {
        // Accepts a list only when it holds exactly one row. The keys are unique, so a null list,
        // an empty one or one with several rows means the row was not filed properly and counts as
        // not found.
        auto one = [](const auto* list) { return list && list->size() == 1 ? list->front() : nullptr; };
        // Compares only when the row exists and tells the caller which it was, so a missing row is
        // reported apart from a wrong field.
        auto run = [&c](const auto* info, auto check) {
            if (info) check(c, *info);
            return info != nullptr;
        };
        // Lookups use the key from the written row. If the game misread the key field, the row is
        // normally not found at all.
        if (section == "scene") return run(scenes.GetSceneInfo(row.Int("SceneId")), CheckScene);
        if (section == "search") return run(searches.GetSearchInfo(row.Int("SearchId")), CheckSearch);
        if (section == "card") return run(cards.GetCardInfo(row.Int("Id")), CheckCard);
        if (section == "rest") return run(rests.GetRestInfo(row.Int("ID")), CheckRest);
        // This getter takes the enumeration, so the number from the source row is converted first.
        if (section == "common")
            return run(commons.GetCommonInfo(EnumFromInt<CommonType>(row.Int("ID"))), CheckCommon);
        if (section == "attribute") return run(attributes.GetAttribute(row.Int("Id")), CheckAttribute);
        if (section == "action") return run(one(acts.GetActList(row.Int("CardId"))), CheckAction);
        if (section == "interaction")
            return run(one(acts.GetInteractionList(row.Int("StartId"))), CheckInteraction);
        if (section == "blueprint") return run(blueprints.GetBluePrintInfo(row.Int("CurId")), CheckBluePrint);
        // A recipe is identified by two values, the stove's CardId and the OriId inside its
        // effect, so the second one is fetched from the nested row.
        if (section == "stove")
            return run(
                stoves.GetCookingInfo(row.Int("CardId"), row.Get("EffectInfo").rows.at(0).Int("OriId")),
                CheckStove);
        if (section == "timesearch") {
            // Rows of this table have no key, so the lookup relies on the game keeping them in
            // file order. The bound check turns a list that is too short into a row not found.
            const auto& list = timesearches.TimeSearchList();
            return run(index < list.size() ? list[index] : nullptr, CheckTimeSearch);
        }
        if (section == "quest") return run(quests.GetGuideInfo(row.Int("Id")), CheckQuest);
        // Reached by a section that has no line above, which would otherwise only look like a
        // missing row.
        ADD_FAILURE() << "no reader for the section " << section;
        return false;
    }
};

// Compiles `table` the way content is compiled: its source text is read back and encoded.
std::vector<uint8_t> Compile(const tablec::Table& table) {
    // Goes through source text instead of encoding the table directly, so writing and parsing are
    // covered along with the layout.
    tablec::Diagnostics diags;
    std::optional<tablec::Table> parsed =
        tablec::ParseSource(*table.schema, tablec::Dump(table), table.file, diags);
    EXPECT_TRUE(parsed && !diags.HasErrors()) << diags.Text();
    return parsed ? tablec::Encode(*parsed) : std::vector<uint8_t>{};
}

}  // namespace

TEST(TablecGameReads, EveryFieldOfEveryTableLandsInItsOwnPlace) {
    size_t tables = 0;
    for (const tablec::TableSchema& schema : tablec::Tables()) {
        SCOPED_TRACE(std::string(schema.name));
        ++tables;
        // Lives through the whole pass, as the checks below hold references to its rows.
        const tablec::Table table = DistinctTable(schema);
        const std::vector<uint8_t> bytes = Compile(table);
        Readers readers;
        StaticDataMgrBase& mgr = readers.Manager(schema.name);
        FileStreamEx fs;
        ASSERT_TRUE(fs.Open(&bytes));
        mgr.Load(fs);
        EXPECT_FALSE(fs.IsCorrupt());
        // Bytes left over mean the manager read less than the compiler wrote, even when the fields
        // compared happen to agree.
        EXPECT_EQ(fs.Remaining(), 0u);
        for (const tablec::Section& section : table.sections) {
            for (size_t i = 0; i < section.rows.size(); ++i) {
                FieldCheck check(section.rows[i]);
                if (!readers.Check(section.schema->tomlName, section.rows[i], i, check)) {
                    ADD_FAILURE() << section.schema->tomlName << " row " << i << " is not found by its key";
                    // Skips Finish for this row; it would add a "was not checked" message for all
                    // its fields and bury the real cause.
                    continue;
                }
                // Has to come before the problems are read, because it adds the fields that were
                // left out.
                check.Finish();
                for (const std::string& problem : check.Problems()) ADD_FAILURE() << problem;
            }
        }
    }
    // Guards the loop itself: with no tables to walk it would pass without checking anything.
    EXPECT_EQ(tables, 11u);
}

TEST(TablecGameReads, TheFieldCheckCatchesTwoFieldsOfOneTypeReadInEachOthersPlace) {
    const tablec::Table table = DistinctTable(*tablec::FindTable("card"));
    const std::vector<uint8_t> bytes = Compile(table);
    CardDataMgr cards;
    FileStreamEx fs;
    ASSERT_TRUE(fs.Open(&bytes));
    cards.Load(fs);
    // Row 0 has its first bool set, IsDouble, and the others clear; the bool swap below builds on
    // that.
    const tablec::Row& row = table.sections.at(0).rows.at(0);
    // A copy, so the swaps do not touch the manager's own row.
    CardInfo read = *cards.GetCardInfo(row.Int("Id"));

    const auto problems = [&row](const CardInfo& info) {
        FieldCheck check(row);
        CheckCard(check, info);
        check.Finish();
        // The return type is deduced as a vector by value, so the result outlives the local check.
        return check.Problems();
    };
    // The baseline: without a swap there are no problems, so the counts below come from the swaps
    // alone.
    EXPECT_TRUE(problems(read).empty());
    CardInfo swapped = read;
    std::swap(swapped.Duration, swapped.Weight);
    // Two problems per swap, since both fields now differ from what was written for them.
    EXPECT_EQ(problems(swapped).size(), 2u);
    // Starts again from the row as read; otherwise the swaps would add up and the next count would
    // be four.
    swapped = read;
    std::swap(swapped.Describe, swapped.ExtraDescribe);
    EXPECT_EQ(problems(swapped).size(), 2u);
    swapped = read;
    // Both fields are wrong here because one is true and the other false. Swapping IsPile and
    // NoDel would change nothing in row 0, where both are false; rows 1 and 2 exist to tell those
    // apart.
    std::swap(swapped.IsDouble, swapped.IsPile);
    EXPECT_EQ(problems(swapped).size(), 2u) << "row 0 has only IsDouble set";
    swapped = read;
    // Lists of the same type are told apart as well, because their items were drawn from the
    // running counters.
    std::swap(swapped.ProductList, swapped.AttributeList);
    EXPECT_EQ(problems(swapped).size(), 2u);
}
