/*
 * Describes the row layouts of the game tables and answers lookups on them: tables and fields by
 * name, the smallest encoded size of a row, enum names and values, and the closest match for a
 * misspelt word. Both the schemas and the enum lists are built once, on first use, inside
 * function-local statics, and are only read after that. The public functions hand out pointers,
 * references and spans into those statics, so callers own nothing and the results stay valid while
 * the program runs normally. Rows can contain other rows through pointers between schemas, which
 * MinBytes follows for structs stored inline.
 */
#include "tablec/Schema.h"

#include <algorithm>
#include <cctype>

#include "common/GameEnums.h"

namespace tablec {

// Linear search with an exact, case-sensitive comparison; the first match wins if a name is
// repeated. The position returned is the field's place in declaration order, and -1 means there is
// no such field.
int RowSchema::FieldIndex(std::string_view fieldName) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName) return static_cast<int>(i);
    return -1;
}

// Builds on FieldIndex and turns its -1 into a null pointer, so callers must check before
// dereferencing. The pointer refers to an element of this schema's own vector and would dangle if
// fields were resized or the schema destroyed.
const FieldSchema* RowSchema::Field(std::string_view fieldName) const {
    int i = FieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[static_cast<size_t>(i)];
}

// Adds up a lower bound for one encoded row: fixed-size values count in full, while strings and
// lists count only a fixed part, because their contents may be empty. For the scene row this is 4
// + 4 + 4 + 4 + 1 = 17. A new encoding needs its own case here, or it would add nothing to the
// total.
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
            // Nested rows are not multiplied in: a Rows field may hold none, so it costs 4 like
            // the other lists and its nested schema is not visited.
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
                // A struct is always present in its row, so its own minimum is added by recursion.
                // This needs nested to be set, and structs must not contain themselves, or the
                // recursion would not end. For stove: three Int32 fields give 12, and effect adds
                // 4 + 4 + 4, making 24.
                total += f.nested->MinBytes();
                break;
        }
    }
    return total;
}

namespace {

// Holds every row schema together with the table list that points at them. The pointers refer to
// members of this same object, so a copy would still point into the original; keep it as the
// single instance made in Schemas().
struct AllSchemas {
    RowSchema card, scene, searchLimit, searchItem, search, timesearch, attribute, common, rest, action,
        interaction, material, blueprint, effect, stove, quest;
    std::vector<TableSchema> tables;

    // Members are already constructed when this body runs, so taking the address of a schema is
    // valid even before it is filled in. Nothing may read through those pointers until the
    // constructor has finished.
    AllSchemas() {
        using E = EnumKind;
        // Each schema gives its name, the name of one field or an empty string, the fields in
        // order, and a list of field names that may be empty. Names in the second and last
        // positions repeat entries of the field list, so renaming a field means changing them too.
        // Field entries use designated initializers where the enum kind is skipped to reach a
        // later member such as ref or nested.
        card = {"card",
                "Id",
                {
                    {"Id", Enc::Int32},
                    {"Name", Enc::String},
                    {"Icon", Enc::String},
                    {"IconType", Enc::Byte, E::IconType},
                    {"Describe", Enc::String},
                    {"ExtraDescribe", Enc::String},
                    {"Type", Enc::Int32, E::CardType},
                    {"IsDouble", Enc::Bool},
                    {"ShowTypeList", Enc::ByteList, E::ShowAttributeType},
                    {"IsPile", Enc::Bool},
                    {"Duration", Enc::Int32},
                    {"DurationConsume", Enc::ItemList},
                    {"Weight", Enc::Int32},
                    {"DefaultTagId", Enc::Int32, E::TagType},
                    {"TagList", Enc::IntList, E::TagType},
                    {"NoDel", Enc::Bool},
                    {"AttributeList", Enc::ItemList, E::ComAttributeType},
                    {.name = "ProductList", .enc = Enc::ItemList, .ref = Ref::Card},
                    {.name = "SpecifyProductList", .enc = Enc::ItemList, .ref = Ref::Card},
                },
                {}};
        scene = {"scene",
                 "SceneId",
                 {
                     {"SceneId", Enc::Int32},
                     {"SceneType", Enc::Int32, E::SceneType},
                     {.name = "MainId", .enc = Enc::Int32, .ref = Ref::Card},
                     {.name = "DefaultList", .enc = Enc::IntList, .ref = Ref::Card},
                     {"IsSun", Enc::Bool},
                 },
                 {}};
        // Has no entry in the table list; it is reached only through LimitSearch in the item rows,
        // which makes search three levels deep: search, item, limit.
        searchLimit = {"limit",
                       "",
                       {
                           {"SearchType", Enc::Int32, E::SearchType},
                           {"MaxNum", Enc::Int32},
                       },
                       {"SearchType"}};
        searchItem = {"item",
                      "",
                      {
                          {"SearchId", Enc::Int32},
                          {.name = "ItemId", .enc = Enc::Int32, .ref = Ref::Card},
                          {"IncreaseParam", Enc::IntList},
                          {"Weight", Enc::Int32},
                          {.name = "LimitSearch", .enc = Enc::Rows, .nested = &searchLimit},
                          {"Search", Enc::Int32},
                          {.name = "Scene", .enc = Enc::Int32, .ref = Ref::Scene, .refZeroIsNone = true},
                      },
                      {"ItemId"}};
        // SearchItemList is a Rows field, so the item rows do not raise the minimum: 4 + 4 + 4 + 1
        // + 4 = 17.
        search = {"search",
                  "SearchId",
                  {
                      {"SearchId", Enc::Int32},
                      {"EachProgress", Enc::Int32},
                      {"SearchParam", Enc::IntList},
                      {"IsLimit", Enc::Bool},
                      {.name = "SearchItemList", .enc = Enc::Rows, .nested = &searchItem, .subTables = true},
                  },
                  {}};
        timesearch = {"timesearch",
                      "",
                      {
                          {"RefreshList", Enc::ItemList, E::TimeSearchType},
                          {"Probability", Enc::Int32},
                          {"Quantity", Enc::Int32},
                          {.name = "ItemId", .enc = Enc::Int32, .ref = Ref::Card},
                      },
                      {"ItemId"}};
        attribute = {"attribute",
                     "Id",
                     {
                         {"Id", Enc::Int32, E::AttributeType},
                         {"Name", Enc::String},
                         {"IconName", Enc::String},
                         {"IsSpecify", Enc::Bool},
                         {"Default", Enc::Int32},
                         {"MaxValue", Enc::Int32},
                         {"IsBeyond", Enc::Bool},
                         {"WarningValue", Enc::Int32},
                         {"Describe", Enc::String},
                         {"BaseChange", Enc::ItemList},
                         {"PunishList", Enc::ExtraList, E::AttributeType},
                     },
                     {}};
        common = {"common",
                  "ID",
                  {
                      {"ID", Enc::Int32, E::CommonType},
                      {"NValue", Enc::Float},
                  },
                  {}};
        rest = {"rest",
                "ID",
                {
                    {"ID", Enc::Int32},
                    {"Name", Enc::String},
                    {"IsDefalt", Enc::Bool},
                    {"Duration", Enc::Int32},
                    {"Param", Enc::Int32},
                    {"AttributeList", Enc::ItemList, E::AttributeType},
                },
                {}};
        action = {"action",
                  "",
                  {
                      {.name = "CardId", .enc = Enc::Int32, .ref = Ref::Card},
                      {"StrName", Enc::String},
                      {"ActItemInfo", Enc::Extra, E::ActType},
                      {"Brightness", Enc::IntList, E::DailySignType},
                      {"NegativeList", Enc::ItemList, E::AttributeType},
                      {"PostiveList", Enc::ItemList, E::AttributeType},
                  },
                  {"CardId"}};
        // Similar to action but identified by two cards, so both StartId and TargetId appear in
        // the final list. The extra Int32 makes its minimum 34 against 30 for action.
        interaction = {"interaction",
                       "",
                       {
                           {.name = "StartId", .enc = Enc::Int32, .ref = Ref::Card},
                           {.name = "TargetId", .enc = Enc::Int32, .ref = Ref::Card},
                           {"StrName", Enc::String},
                           {"ActInfo", Enc::Extra, E::ActType},
                           {"Brightness", Enc::IntList, E::DailySignType},
                           {"NegativeList", Enc::ItemList, E::AttributeType},
                           {"PostiveList", Enc::ItemList, E::AttributeType},
                       },
                       {"StartId", "TargetId"}};
        // Used only as the row type of MaterialList in blueprint, so it is not listed as a table.
        material = {"material",
                    "",
                    {
                        {"CurType", Enc::Int32, E::MaterialType},
                        {"NNum", Enc::Int32},
                        {.name = "CardList", .enc = Enc::IntList, .ref = Ref::Card},
                    },
                    {}};
        blueprint = {"blueprint",
                     "CurId",
                     {
                         {"CurId", Enc::Int32},
                         {.name = "CardId", .enc = Enc::Int32, .ref = Ref::Card},
                         {"Name", Enc::String},
                         {"CurType", Enc::Int32, E::BluePrintType},
                         {"Describe", Enc::String},
                         {"StudyDescribe", Enc::String},
                         {"UnlockInfo", Enc::Item},
                         {"NStudyTime", Enc::Int32},
                         {"NMakeTime", Enc::Int32},
                         {"ProductNum", Enc::Int32},
                         {.name = "MaterialList", .enc = Enc::Rows, .nested = &material},
                     },
                     {}};
        // Embedded in stove as a Struct rather than Rows, so exactly one is present per stove row
        // and its size counts towards that row's minimum.
        effect = {"effect",
                  "",
                  {
                      {.name = "OriId", .enc = Enc::Int32, .ref = Ref::Card},
                      {.name = "TargetId", .enc = Enc::Int32, .ref = Ref::Card},
                      {.name = "ExtraList", .enc = Enc::IntList, .ref = Ref::Card},
                  },
                  {}};
        stove = {"stove",
                 "",
                 {
                     {.name = "CardId", .enc = Enc::Int32, .ref = Ref::Card},
                     {"Temperature", Enc::Int32},
                     {"SpendTime", Enc::Int32},
                     {.name = "EffectInfo", .enc = Enc::Struct, .nested = &effect},
                 },
                 {"CardId"}};
        quest = {"quest",
                 "Id",
                 {
                     {"Id", Enc::Int32},
                     {.name = "SceneId", .enc = Enc::Int32, .ref = Ref::Scene},
                     {"IsForceTips", Enc::Bool},
                     {.name = "OrigialList", .enc = Enc::IntList, .ref = Ref::Card},
                     {.name = "TargetId", .enc = Enc::Int32, .ref = Ref::Card},
                     {"Param", Enc::Int32},
                     {"Title", Enc::String},
                     {"Description", Enc::String},
                     {"FinishTips", Enc::String},
                 },
                 {}};

        // Maps each table name to its named row schemas. Most tables have one, under the same
        // name; act has two, so FindTable("act") succeeds while FindTable("action") returns null.
        // Schemas used only as nested rows are left out.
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

// The local static is constructed in place on the first call, and the language makes that
// initialization thread-safe. Its address never changes, which keeps the internal pointers valid.
const AllSchemas& Schemas() {
    static const AllSchemas all;
    return all;
}

// Flattens the compile-time entries of one enum into a runtime list, keeping their order. Values
// are narrowed to int32_t, so enums of different types can share one lookup path.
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

// Uses the numeric value of the kind as an index, without a range check, so kind must be one of
// the 15 slots, 0 to 14.
const EnumTable& Enum(EnumKind kind) {
    // The order must match the declaration order of EnumKind: inserting or moving a row in only
    // one of the two would silently pair kinds with the wrong names. Slot 0 has an empty type name
    // and no entries, so value and name lookups on it find nothing.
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

// Levenshtein distance that ignores letter case, keeping two rows instead of the full matrix.
// Insertions, deletions and substitutions each cost 1, and a swap of neighbours counts as two:
// "Crad" to "Card" is 2, while "cardtype" to "CardType" is 0.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    // Row zero: turning an empty prefix of a into the first j characters of b takes j insertions.
    // If a is empty, the loop below is skipped and this row already holds the answer.
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The cast to unsigned char is required because std::tolower has undefined behaviour
            // for negative values other than EOF, which plain char can produce for non-ASCII
            // bytes.
            char ca = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i - 1])));
            char cb = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j - 1])));
            size_t sub = prev[j - 1] + (ca == cb ? 0 : 1);
            // The three choices are deleting a character of a, inserting one of b, or matching or
            // replacing the pair.
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
        }
        // The finished row becomes the previous one, which is why the result is read from prev
        // after the loop and not from cur.
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

}  // namespace

const std::vector<TableSchema>& Tables() {
    return Schemas().tables;
}

// Matches the name exactly and returns null for an unknown table. NearestWord can then be used to
// find a suggestion, since this lookup forgives nothing.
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

// Returns an optional because no integer could serve as a failure marker: zero and negative
// numbers may be real enum values. The comparison is case-sensitive.
std::optional<int32_t> EnumValueOf(EnumKind kind, std::string_view name) {
    for (const auto& e : Enum(kind).names)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The reverse lookup. If several names share a value, the one listed first is returned; an unknown
// value gives an empty view.
std::string_view EnumNameOf(EnumKind kind, int32_t value) {
    for (const auto& e : Enum(kind).names)
        if (e.value == value) return e.name;
    return {};
}

// Returns the candidate with the smallest edit distance, or nothing if the list is empty or even
// the best is too far off. The view returned is the candidate's own, so it lives only as long as
// the text behind that candidate.
std::optional<std::string_view> NearestWord(std::string_view word,
                                            std::span<const std::string_view> candidates) {
    std::optional<std::string_view> best;
    size_t bestDistance = 0;
    for (auto c : candidates) {
        size_t d = EditDistance(word, c);
        // Testing best first makes the initial zero in bestDistance harmless. The strict
        // comparison keeps the earlier candidate on a tie, so the order of candidates matters.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    // A typo, a wrong capital or a letter or two: not a different word altogether.
    size_t limit = std::max<size_t>(2, word.size() / 3);
    if (best && bestDistance <= limit) return best;
    return std::nullopt;
}

}  // namespace tablec
