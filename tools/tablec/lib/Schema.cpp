/*
 * Holds the description of the tables that the tools work from: the rows of each table, the
 * encoding of each field and the names of the enums. Field lists are not repeated here; each
 * record class names its own members through Fields, and a builder turns them into FieldSchema
 * entries. Layouts and enum names are each built once, on first use, and then stay at fixed
 * addresses, so pointers into them last for the whole run. A row class must be built before any
 * row that nests it. Lookups scan in order and report a miss by -1, null or an empty result.
 */
#include "tablec/Schema.h"

#include <algorithm>
#include <cctype>

#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "common/GameEnums.h"
#include "data/act/ActionInfo.h"
#include "data/attribute/AttributeInfo.h"
#include "data/blueprint/BluePrintInfo.h"
#include "data/card/CardInfo.h"
#include "data/card/CookingInfo.h"
#include "data/common/CommonInfo.h"
#include "data/guide/GuideInfo.h"
#include "data/rest/RestInfo.h"
#include "data/scene/SceneInfo.h"
#include "data/search/SearchInfo.h"
#include "data/timesearch/TimeSearchInfo.h"

namespace tablec {

// The match is exact, capitals included. The index follows the order in which the record class
// lists its fields; -1 means no such field.
int RowSchema::FieldIndex(std::string_view fieldName) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName) return static_cast<int>(i);
    return -1;
}

// Points into this schema's own list, so the pointer is good only while fields stays unchanged;
// null for an unknown name.
const FieldSchema* RowSchema::Field(std::string_view fieldName) const {
    int i = FieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[static_cast<size_t>(i)];
}

// A lower bound for the encoded size of one row, with each string (2 bytes) and list (4 bytes)
// counted as empty. A row of one Int32, one String and one Bool gives 4 + 2 + 1 = 7. A new Enc
// value needs a case here, or it adds nothing to the total.
size_t RowSchema::MinBytes() const {
    size_t total = 0;
    for (const auto& f : fields) {
        switch (f.enc) {
            case Enc::Bool:
            case Enc::Byte:
                total += 1;
                break;
            case Enc::String:
                total += 2;
                break;
            case Enc::Int32:
            case Enc::Float:
            case Enc::ByteList:
            case Enc::IntList:
            case Enc::ItemList:
            case Enc::ExtraList:
            case Enc::Rows:
                total += 4;
                break;
            case Enc::Item:
                total += 8;
                break;
            case Enc::Extra:
                total += 12;
                break;
            case Enc::Struct:
                // A single nested row cannot shrink to an empty count, so the minimum of its own
                // fields is added in full; nested must be set by then.
                total += f.nested->MinBytes();
                break;
        }
    }
    return total;
}

namespace {

// Builds a layout's fields from a record class's field list. A nested row's layout is one made
// before, found by its record class.
class LayoutBuilder {
public:
    using Known = std::vector<std::pair<std::type_index, const RowSchema*>>;
    LayoutBuilder(std::vector<FieldSchema>& out, const Known& known) : m_Out(out), m_Known(known) {}

    // Called by a class's Fields for each member it lists. The value is not read: its type and the
    // TableField options decide the encoding and the enum. Fields are appended in call order.
    template <typename T>
    void operator()(std::string_view name, const T&, const TableField& f = {}) {
        using M = std::remove_cvref_t<T>;
        FieldSchema field{name, TableEncOf<M>(f), TableEnumOf<M>(f), f.ref};
        field.refZeroIsNone = f.refZeroIsNone;
        field.subTables = f.subTables;
        // A vector needs the layout of its element only when it is encoded as Rows; a plain member
        // that is a row takes the layout of its own type.
        if constexpr (table_fields::IsVector<M>::value) {
            if (field.enc == Enc::Rows)
                field.nested = Nested(typeid(typename table_fields::IsVector<M>::Element));
        } else if constexpr (table_fields::IsRow<M>) {
            field.nested = Nested(typeid(M));
        }
        m_Out.push_back(field);
    }

private:
    const RowSchema* Nested(const std::type_info& type) const {
        for (const auto& [t, row] : m_Known)
            if (t == std::type_index(type)) return row;
        // Reached when the AllSchemas constructor makes a row ahead of one it nests. It shows at
        // the first use of the schemas, whichever table was asked for.
        throw std::logic_error(std::string("no layout is made yet for the nested row ") + type.name());
    }

    std::vector<FieldSchema>& m_Out;
    const Known& m_Known;
};

// Owns the layouts. Both tables and known hold addresses of the row members, so the object must
// stay where it was built.
struct AllSchemas {
    RowSchema card, scene, searchLimit, searchItem, search, timesearch, attribute, common, rest, action,
        interaction, material, blueprint, effect, stove, quest;
    std::vector<TableSchema> tables;
    LayoutBuilder::Known known;

    // The layout of a record class's rows; a class that other rows nest is made before them.
    template <typename Info>
    void Make(RowSchema& row, std::string_view name, std::string_view key,
              std::vector<std::string_view> labels = {}) {
        row = {name, key, {}, std::move(labels)};
        LayoutBuilder builder(row.fields, known);
        const Info info{};
        Info::Fields(info, builder);
        // A row becomes known only once its fields are complete, so a class that nested itself
        // would end in the throw of Nested.
        known.emplace_back(typeid(Info), &row);
    }

    AllSchemas() {
        Make<CardInfo>(card, "card", "Id");
        Make<SceneInfo>(scene, "scene", "SceneId");
        Make<SearchTypeInfo>(searchLimit, "limit", "", {"SearchType"});
        Make<SearchItemInfo>(searchItem, "item", "", {"ItemId"});
        Make<SearchInfo>(search, "search", "SearchId");
        Make<TimeSearchInfo>(timesearch, "timesearch", "", {"ItemId"});
        Make<AttributeInfo>(attribute, "attribute", "Id");
        Make<CommonInfo>(common, "common", "ID");
        Make<RestInfo>(rest, "rest", "ID");
        Make<ActionInfo>(action, "action", "", {"CardId"});
        Make<InteractionInfo>(interaction, "interaction", "", {"StartId", "TargetId"});
        Make<MaterialInfo>(material, "material", "");
        Make<BluePrintInfo>(blueprint, "blueprint", "CurId");
        Make<CookingEffectInfo>(effect, "effect", "");
        Make<CookingInfo>(stove, "stove", "", {"CardId"});
        Make<GuideInfo>(quest, "quest", "Id");

        // The rows searchLimit, searchItem, material and effect belong to no table of their own
        // and are reached only as nested layouts. The act table is the one with two kinds of rows.
        tables = {
            {"scene", {{"scene", &scene}}},
            {"search", {{"search", &search}}},
            {"card", {{"card", &card}}},
            {"rest", {{"rest", &rest}}},
            {"attribute", {{"attribute", &attribute}}},
            {"common", {{"common", &common}}},
            {"act", {{"action", &action}, {"interaction", &interaction}}},
            {"blueprint", {{"blueprint", &blueprint}}},
            {"stove", {{"stove", &stove}}},
            {"timesearch", {{"timesearch", &timesearch}}},
            {"quest", {{"quest", &quest}}},
        };
    }
};

// The static is built on the first call, even when several threads arrive together, and is never
// moved.
const AllSchemas& Schemas() {
    static const AllSchemas all;
    return all;
}

// Keeps the order of the Entries, so when two names share a value EnumNameOf answers with the
// first.
template <typename E>
std::vector<EnumName> NamesOf() {
    std::vector<EnumName> out;
    for (const auto& entry : EnumTraits<E>::Entries)
        out.push_back({entry.name, static_cast<int32_t>(EnumValue(entry.value))});
    return out;
}

struct EnumTable {
    std::string_view typeName;
    std::vector<EnumName> names;
};

// The kind is used directly as an index, so this list must follow the order of EnumKind, with the
// empty entry at 0. An entry put in the wrong place would hand out another enum's names.
const EnumTable& Enum(EnumKind kind) {
    static const std::vector<EnumTable> tables = {
        {"", {}},
        {"SceneType", NamesOf<SceneType>()},
        {"IconType", NamesOf<IconType>()},
        {"CardType", NamesOf<CardType>()},
        {"TagType", NamesOf<TagType>()},
        {"ComAttributeType", NamesOf<ComAttributeType>()},
        {"AttributeType", NamesOf<AttributeType>()},
        {"SearchType", NamesOf<SearchType>()},
        {"CommonType", NamesOf<CommonType>()},
        {"ActType", NamesOf<ActType>()},
        {"BluePrintType", NamesOf<BluePrintType>()},
        {"MaterialType", NamesOf<MaterialType>()},
        {"ShowAttributeType", NamesOf<ShowAttributeType>()},
        {"DailySignType", NamesOf<DailySignType>()},
        {"TimeSearchType", NamesOf<TimeSearchType>()},
    };
    return tables[static_cast<size_t>(kind)];
}

// Levenshtein distance without regard to case, keeping two rows of the matrix instead of all.
// "Sceen" and "scene" are 2 apart: one letter dropped, one added.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The cast to unsigned char matters: std::tolower is undefined for a negative char, as
            // bytes above 127 can be.
            char ca = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i - 1])));
            char cb = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j - 1])));
            size_t sub = prev[j - 1] + (ca == cb ? 0 : 1);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
        }
        std::swap(prev, cur);
    }
    // The swap has left the newest row in prev. With an empty a the loop never ran, and this is
    // the first row's b.size().
    return prev[b.size()];
}

}  // namespace

const std::vector<TableSchema>& Tables() {
    return Schemas().tables;
}

const TableSchema* FindTable(std::string_view name) {
    for (const auto& t : Tables())
        if (t.name == name) return &t;
    return nullptr;
}

std::string_view EnumTypeName(EnumKind kind) {
    return Enum(kind).typeName;
}

std::span<const EnumName> EnumNames(EnumKind kind) {
    return Enum(kind).names;
}

std::optional<int32_t> EnumValueOf(EnumKind kind, std::string_view name) {
    for (const auto& e : Enum(kind).names)
        if (e.name == name) return e.value;
    return std::nullopt;
}

std::string_view EnumNameOf(EnumKind kind, int32_t value) {
    for (const auto& e : Enum(kind).names)
        if (e.value == value) return e.name;
    return {};
}

std::optional<std::string_view> NearestWord(std::string_view word,
                                            std::span<const std::string_view> candidates) {
    std::optional<std::string_view> best;
    size_t bestDistance = 0;
    for (auto c : candidates) {
        size_t d = EditDistance(word, c);
        // Strictly less, so on a tie the earlier candidate stays.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    // A typo, a wrong capital or a letter or two: not a different word altogether.
    size_t limit = std::max<size_t>(2, word.size() / 3);
    // The limit grows with the word: 5 letters allow 2 edits, 12 letters allow 4. With no
    // candidates best is still unset.
    if (best && bestDistance <= limit) return best;
    return std::nullopt;
}

}  // namespace tablec
