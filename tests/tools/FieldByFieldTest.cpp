// Every field of every table lands where the game reads it: for each of the eleven tables the
// compiler's layout description gives rows whose every field holds a value no other field of the
// table holds; the rows are written as source, compiled, read by the game's manager and compared
// field by field, each member its record class's field list names against the field of that
// name. Two fields of one type read in each other's place fail it.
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
    // Schema fields and row fields run in step, so one index serves both. The row index does
    // nothing but choose which bool is set; every other value comes from the counters, which carry
    // on from one row to the next.
    tablec::Row Row(const tablec::RowSchema& schema, size_t rowIndex) {
        tablec::Row row = tablec::DefaultRow(schema);
        size_t boolIndex = 0;
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            const tablec::FieldSchema& fs = schema.fields[i];
            tablec::Field& f = row.fields[i];
            f.present = true;
            // An enumeration counts as byte-wide whatever its encoding, so an Int32 field or an
            // item id that holds one also draws from the small counter. A value from the large
            // counter would not fit the eight bits most kinds are kept in.
            const bool byteWide =
                fs.enc == Enc::Byte || fs.enc == Enc::ByteList || fs.enumKind != EnumKind::None;
            switch (fs.enc) {
                case Enc::Int32:
                case Enc::Byte:
                    f.i = byteWide ? NextByte() : NextInt();
                    break;
                case Enc::Bool:
                    // The index moves on for every bool met, set or not. With two bools, row 0
                    // holds 1 0, row 1 holds 0 1 and row 2 holds 0 0.
                    f.i = boolIndex++ == rowIndex ? 1 : 0;
                    break;
                case Enc::Float:
                    // A quarter is exact in binary, so a number such as 1000.25 can later be
                    // compared for equality, and a reader that dropped the fraction would be
                    // caught.
                    f.f = static_cast<float>(NextInt()) + 0.25f;
                    break;
                case Enc::String:
                    f.s = "text " + std::to_string(NextInt());
                    break;
                case Enc::ByteList:
                case Enc::IntList:
                    f.ints = byteWide ? std::vector<int32_t>{NextByte(), NextByte()}
                                      : std::vector<int32_t>{NextInt(), NextInt()};
                    break;
                case Enc::Item:
                case Enc::ItemList:
                    // Lists get two entries with different values, so a reader that swaps the
                    // entries or loses one of them is noticed. The last member, left at 0 in the
                    // next line, takes no part in the comparison.
                    f.items.assign(fs.enc == Enc::Item ? 1 : 2, {});
                    for (auto& item : f.items) item = {byteWide ? NextByte() : NextInt(), NextInt(), 0};
                    break;
                case Enc::Extra:
                case Enc::ExtraList:
                    f.extras.assign(fs.enc == Enc::Extra ? 1 : 2, {});
                    for (auto& extra : f.extras)
                        extra = {byteWide ? NextByte() : NextInt(), NextInt(), NextInt(), 0};
                    break;
                case Enc::Rows:
                    // Nested rows have bool patterns of their own, 0 and 1, whatever the outer
                    // row's index is.
                    f.rows = {Row(*fs.nested, 0), Row(*fs.nested, 1)};
                    break;
                case Enc::Struct:
                    // A struct is held as a list of exactly one row. It takes the outer row's
                    // index, so its bools change from one outer row to the next.
                    f.rows = {Row(*fs.nested, rowIndex)};
                    break;
            }
        }
        return row;
    }

private:
    int32_t NextInt() { return m_Int++; }
    int32_t NextByte() {
        // The last usable value is 254. Running past it only marks the test as failed and goes on,
        // so a table that outgrows this limit needs another way to make its values distinct.
        EXPECT_LT(m_Byte, 255) << "more byte-wide fields than distinct bytes";
        return m_Byte++;
    }
    // Starting at 1000 keeps this counter clear of the byte values, which end at 254. Neither
    // counter hands out 0, so a number the game left at zero cannot pass for one it has read.
    int32_t m_Int = 1000;
    int32_t m_Byte = 1;
};

// Bools inside nested rows or structs are not counted, just those of the schema itself.
size_t BoolCount(const tablec::RowSchema& schema) {
    size_t n = 0;
    for (const auto& f : schema.fields) n += f.enc == Enc::Bool ? 1 : 0;
    return n;
}

// A table whose every section has one row per bool of its layout, and one more.
tablec::Table DistinctTable(const tablec::TableSchema& schema) {
    // One generator serves all sections of the table, so no number repeats between sections
    // either. The row keys come from it as well, which lets each row be found again by its key.
    DistinctValues values;
    tablec::Table table;
    // The table keeps pointers to the schema and its sections, so the schema has to outlive it.
    table.schema = &schema;
    table.file = std::string(schema.name) + ".toml";
    for (const auto& section : schema.sections) {
        tablec::Section s;
        s.schema = &section;
        // The extra row has no bool set, and it also gives a section without bools its one row.
        // Two bools make three rows: 1 0, 0 1 and 0 0.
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
    // The expected row is held by reference and must outlive the check. Without a given place, the
    // schema's name starts the path shown in the problem messages.
    explicit FieldCheck(const tablec::Row& expected, std::string where = "")
        : m_Expected(expected),
          m_Where(where.empty() ? std::string(expected.schema->name) : std::move(where)) {}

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
        // Exact equality is intended: the value was chosen to be exact, so any difference is an
        // error in the dump, the parser or the reader.
        const tablec::Field* f = Take(name, {Enc::Float});
        if (f && f->f != actual) Differ(name, std::to_string(f->f), std::to_string(actual));
    }
    void Str(std::string_view name, const std::string& actual) {
        const tablec::Field* f = Take(name, {Enc::String});
        if (f && f->s != actual) Differ(name, f->s, actual);
    }
    template <typename T>
    void Ints(std::string_view name, const std::vector<T>& actual) {
        const tablec::Field* f = Take(name, {Enc::IntList, Enc::ByteList});
        if (!f) return;
        // Both sides are widened to 64 bits first, so lists of bytes, enumerations and plain
        // integers can all be compared and printed in the same way.
        std::vector<int64_t> got;
        for (const T& v : actual) got.push_back(AsInt(v));
        const std::vector<int64_t> want(f->ints.begin(), f->ints.end());
        if (got != want) Differ(name, List(want), List(got));
    }
    // A single item is compared as a list of one, which matches the one entry its row was given.
    // Only the accepted encoding differs from that of a real list.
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
        const tablec::Field* f = Take(name, {Enc::Rows, Enc::Struct});
        if (!f) return;
        // A different number of rows ends the comparison here, since the loop below uses one index
        // for both lists.
        if (f->rows.size() != actual.size()) {
            Differ(name, std::to_string(f->rows.size()) + " rows", std::to_string(actual.size()) + " rows");
            return;
        }
        for (size_t i = 0; i < actual.size(); ++i) {
            // The path grows with each level, so a problem in the second nested row reads like
            // ".SearchItemList[1]" followed by the field's name.
            FieldCheck inner(f->rows[i], m_Where + "." + std::string(name) + "[" + std::to_string(i) + "]");
            check(inner, actual[i]);
            // The inner check has to be finished before its problems are copied out, or nested
            // fields that were never looked at would go unnoticed.
            inner.Finish();
            m_Problems.insert(m_Problems.end(), inner.m_Problems.begin(), inner.m_Problems.end());
        }
    }

    // Every field not looked at is a problem too.
    void Finish() {
        // This walks the layout and not the game's class, and so it catches a field the compiler
        // writes but the record class does not list. It has to be called once, after the last
        // comparison.
        for (const auto& field : m_Expected.schema->fields)
            if (!m_Seen.count(std::string(field.name)))
                m_Problems.push_back(m_Where + "." + std::string(field.name) + " was not checked");
    }
    const std::vector<std::string>& Problems() const { return m_Problems; }

private:
    template <typename T>
    static int64_t AsInt(T v) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<int64_t>(EnumValue(v));
        else
            return static_cast<int64_t>(v);
    }
    // The text is longer than its opening bracket once a value has been added, which is how the
    // comma is left out before the first one: [5,6].
    template <typename V>
    static std::string List(const V& values) {
        std::string out = "[";
        for (const auto& v : values) out += (out.size() > 1 ? "," : "") + std::to_string(v);
        return out + "]";
    }

    // Every comparison goes through here, and this is where a field is marked as seen. Null comes
    // back only for a name the layout does not have. A field checked twice or as the wrong kind is
    // reported but still returned, so its value is compared as well.
    const tablec::Field* Take(std::string_view name, std::initializer_list<Enc> encodings) {
        const tablec::FieldSchema* fs = m_Expected.schema->Field(name);
        if (!fs) {
            m_Problems.push_back(m_Where + " has no field " + std::string(name));
            return nullptr;
        }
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
        // Items are flattened before they are compared: (5, 1000) and (6, 1001) become
        // [5,1000,6,1001]. An id and a value read in each other's place then show up as a
        // difference, and so does a missing entry.
        std::vector<int64_t> want, got;
        for (const auto& it : f->items) want.insert(want.end(), {it.id, it.value});
        for (const auto& it : actual) got.insert(got.end(), {it.Id, it.Value});
        if (want != got) Differ(name, List(want), List(got));
    }
    void Extras(std::string_view name, const std::vector<ExtraItemInfo>& actual,
                std::initializer_list<Enc> enc) {
        const tablec::Field* f = Take(name, enc);
        if (!f) return;
        // Three numbers go in for each entry, in the order id, param, value, so a mix-up between
        // any two of them is seen.
        std::vector<int64_t> want, got;
        for (const auto& e : f->extras) want.insert(want.end(), {e.id, e.param, e.value});
        for (const auto& e : actual) got.insert(got.end(), {e.ID, e.Param, e.Value});
        if (want != got) Differ(name, List(want), List(got));
    }

    const tablec::Row& m_Expected;
    std::string m_Where;
    std::set<std::string> m_Seen;
    std::vector<std::string> m_Problems;
};

// ---------------------------------------------------------------------------------------------
// The game's rows, field by field: each member its record class's field list names is compared
// with the field of that name in the row it was written from.

template <typename Info>
void CheckFields(FieldCheck& c, const Info& r);

// Handed to a record class's Fields, which calls it with the name and value of a member. The
// member's type, known at compile time, picks the comparison, so a new member of a known type
// needs no change here. Nested rows lead back into CheckFields, which is why that template is
// declared beforehand.
class FieldWalk {
public:
    explicit FieldWalk(FieldCheck& c) : m_Check(c) {}

    // The third argument, a TableField, is accepted so that the call fits, but it has no influence
    // on the comparison.
    template <typename T>
    void operator()(std::string_view name, const T& m, const TableField& = {}) {
        using M = std::remove_cvref_t<T>;
        // Whatever matches none of the branches is taken for a nested struct in the last one. A
        // member of a quite new type without a Fields function therefore stops the build and is
        // not skipped in silence.
        if constexpr (std::is_same_v<M, bool>) {
            m_Check.Bool(name, m);
        } else if constexpr (std::is_same_v<M, int32_t> || std::is_same_v<M, uint8_t> || std::is_enum_v<M>) {
            m_Check.Int(name, m);
        } else if constexpr (std::is_same_v<M, float>) {
            m_Check.Float(name, m);
        } else if constexpr (std::is_same_v<M, std::string>) {
            m_Check.Str(name, m);
        } else if constexpr (std::is_same_v<M, ItemInfo>) {
            m_Check.Item(name, m);
        } else if constexpr (std::is_same_v<M, ExtraItemInfo>) {
            m_Check.Extra(name, m);
        } else if constexpr (table_fields::IsOptional<M>::value) {
            // A list the game left unset is compared as an empty one. The rows written here have
            // two entries in every list of numbers, so an unset list is reported as a difference.
            m_Check.Ints(name, m.value_or(typename table_fields::IsOptional<M>::Value{}));
        } else if constexpr (table_fields::IsVector<M>::value) {
            using E = typename table_fields::IsVector<M>::Element;
            if constexpr (std::is_same_v<E, ItemInfo>)
                m_Check.Items(name, m);
            else if constexpr (std::is_same_v<E, ExtraItemInfo>)
                m_Check.Extras(name, m);
            else if constexpr (table_fields::IsRow<E>)
                m_Check.Rows<E>(name, m, [](FieldCheck& inner, const E& row) { CheckFields(inner, row); });
            else
                m_Check.Ints(name, m);
        } else {
            // A nested struct is put into a list of one, the shape in which the expected row holds
            // it, so Rows can serve both cases.
            m_Check.Rows<M>(name, {m}, [](FieldCheck& inner, const M& row) { CheckFields(inner, row); });
        }
    }

private:
    FieldCheck& m_Check;
};

// Finish is left to the caller. Rows calls it for nested rows and the tests call it for outer
// ones; without it, fields missing from the class's list would not be reported.
template <typename Info>
void CheckFields(FieldCheck& c, const Info& r) {
    FieldWalk walk(c);
    Info::Fields(r, walk);
}

// Each table: its manager, and for one source row the row the game made of it (found by the
// row's key, or by its place for a table without one) and its check.
struct Readers {
    // A Readers object is made afresh for each table, and only the manager of that table is
    // loaded; the others stay empty.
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

    // A name that is not listed falls through to the quests, so a new table needs its own line
    // here as well as a branch in Check.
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
        // Actions and interactions are looked up as lists under a card's id. The keys are
        // distinct, so just one entry may be there; none or several give null, which counts as not
        // found.
        auto one = [](const auto* list) { return list && list->size() == 1 ? list->front() : nullptr; };
        // The fields are compared only when the game has the row. The result says whether it was
        // found, not whether it matched; mismatches are kept in the FieldCheck.
        auto run = [&c](const auto* info, auto check) {
            if (info) check(c, *info);
            return info != nullptr;
        };
        if (section == "scene") return run(scenes.GetSceneInfo(row.Int("SceneId")), CheckFields<SceneInfo>);
        if (section == "search")
            return run(searches.GetSearchInfo(row.Int("SearchId")), CheckFields<SearchInfo>);
        if (section == "card") return run(cards.GetCardInfo(row.Int("Id")), CheckFields<CardInfo>);
        if (section == "rest") return run(rests.GetRestInfo(row.Int("ID")), CheckFields<RestInfo>);
        if (section == "common")
            return run(commons.GetCommonInfo(EnumFromInt<CommonType>(row.Int("ID"))),
                       CheckFields<CommonInfo>);
        if (section == "attribute")
            return run(attributes.GetAttribute(row.Int("Id")), CheckFields<AttributeInfo>);
        // The branches go by section and not by table, since the act table holds two sections,
        // actions and interactions, and both are read by one manager.
        if (section == "action") return run(one(acts.GetActList(row.Int("CardId"))), CheckFields<ActionInfo>);
        if (section == "interaction")
            return run(one(acts.GetInteractionList(row.Int("StartId"))), CheckFields<InteractionInfo>);
        if (section == "blueprint")
            return run(blueprints.GetBluePrintInfo(row.Int("CurId")), CheckFields<BluePrintInfo>);
        // A recipe is found by two values together, its card and the OriId in the first row of
        // EffectInfo.
        if (section == "stove")
            return run(
                stoves.GetCookingInfo(row.Int("CardId"), row.Get("EffectInfo").rows.at(0).Int("OriId")),
                CheckFields<CookingInfo>);
        if (section == "timesearch") {
            // Without a key the row is matched by its position, so the manager has to keep the
            // order of the source. The bounds test turns a list that is too short into a row not
            // found.
            const auto& list = timesearches.TimeSearchList();
            return run(index < list.size() ? list[index] : nullptr, CheckFields<TimeSearchInfo>);
        }
        if (section == "quest") return run(quests.GetGuideInfo(row.Int("Id")), CheckFields<GuideInfo>);
        ADD_FAILURE() << "no reader for the section " << section;
        return false;
    }
};

// Compiles `table` the way content is compiled: its source text is read back and encoded.
std::vector<uint8_t> Compile(const tablec::Table& table) {
    // Going through Dump and ParseSource brings the source text into the test: a field that the
    // text loses or misnames ends up as a difference in the game's row. A failed parse gives empty
    // bytes.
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
        const tablec::Table table = DistinctTable(schema);
        const std::vector<uint8_t> bytes = Compile(table);
        Readers readers;
        StaticDataMgrBase& mgr = readers.Manager(schema.name);
        FileStreamEx fs;
        ASSERT_TRUE(fs.Open(&bytes));
        mgr.Load(fs);
        EXPECT_FALSE(fs.IsCorrupt());
        // Nothing may be left over: the manager has to consume exactly as many bytes as the
        // compiler wrote. Together with the corrupt flag this catches a layout that is too long or
        // too short on either side.
        EXPECT_EQ(fs.Remaining(), 0u);
        for (const tablec::Section& section : table.sections) {
            for (size_t i = 0; i < section.rows.size(); ++i) {
                FieldCheck check(section.rows[i]);
                if (!readers.Check(section.schema->tomlName, section.rows[i], i, check)) {
                    // One failure is enough for a missing row. Going on to Finish would add
                    // another for each of its fields, as none of them was looked at.
                    ADD_FAILURE() << section.schema->tomlName << " row " << i << " is not found by its key";
                    continue;
                }
                check.Finish();
                for (const std::string& problem : check.Problems()) ADD_FAILURE() << problem;
            }
        }
    }
    // The count is fixed on purpose, so that a table added to or dropped from the compiler's list
    // makes someone look at this test again.
    EXPECT_EQ(tables, 11u);
}

// This tests the check itself. It swaps two members of one type in a record that was read
// correctly, and expects the comparison to report both.
TEST(TablecGameReads, TheFieldCheckCatchesTwoFieldsOfOneTypeReadInEachOthersPlace) {
    const tablec::Table table = DistinctTable(*tablec::FindTable("card"));
    const std::vector<uint8_t> bytes = Compile(table);
    CardDataMgr cards;
    FileStreamEx fs;
    ASSERT_TRUE(fs.Open(&bytes));
    cards.Load(fs);
    const tablec::Row& row = table.sections.at(0).rows.at(0);
    // A copy, so that members can be swapped without touching the manager's own record.
    CardInfo read = *cards.GetCardInfo(row.Int("Id"));

    // Follows the same steps as the main test, Finish included, so what is proved here holds for
    // the comparison used there.
    const auto problems = [&row](const CardInfo& info) {
        FieldCheck check(row);
        CheckFields(check, info);
        check.Finish();
        return check.Problems();
    };
    // The untouched record must give no problems at all. Otherwise the counts below could not be
    // put down to the swaps.
    EXPECT_TRUE(problems(read).empty());
    CardInfo swapped = read;
    std::swap(swapped.Duration, swapped.Weight);
    // One swap gives two problems, since each of the two fields now holds the other's value.
    EXPECT_EQ(problems(swapped).size(), 2u);
    swapped = read;
    std::swap(swapped.Describe, swapped.ExtraDescribe);
    EXPECT_EQ(problems(swapped).size(), 2u);
    swapped = read;
    std::swap(swapped.IsDouble, swapped.IsPile);
    // The swap can be seen because the two bools differ in this row. In a row where both are false
    // it would change nothing, which is why DistinctTable makes a row for each bool.
    EXPECT_EQ(problems(swapped).size(), 2u) << "row 0 has only IsDouble set";
    swapped = read;
    std::swap(swapped.ProductList, swapped.AttributeList);
    EXPECT_EQ(problems(swapped).size(), 2u);
}
