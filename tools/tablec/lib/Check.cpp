// The checks across rows and tables.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "WorldIndex.h"
#include "common/GameEnums.h"
#include "data/card/TempData.h"
#include "logic/act/ActKinds.h"
#include "tablec/Model.h"

namespace tablec {

namespace {

// The ids one table defines, filled by Collect and asked by World::Expect. While `known` is false
// Expect stays silent, so a table that was not read does not turn every reference to it into an
// error.
struct IdSet {
    bool known = false;  // the table was read; otherwise its references are not checked
    std::string file;
    std::set<int32_t> ids;
    bool Has(int32_t id) const { return ids.count(id) > 0; }
};

// A reference to an id that no row has. Kept until the end, so that the ones that follow from
// an id written twice can be folded into that one message.
struct Missing {
    // The kind and id are kept beside the finished message so that ReportDuplicatesAndMissing can
    // group references to the same absent id.
    Ref ref = Ref::None;
    int32_t id = 0;
    std::string file;
    int line = 0;
    std::string message;
};

// A row whose key an earlier row already has.
struct Duplicate {
    // Ref::None when the table is not one that references can name; the report then makes no guess
    // about the intended id.
    Ref ref = Ref::None;
    int32_t key = 0;
    std::string file;
    int line = 0;
    std::string message;
    // The keys of the rows around it: a row meant to be another id usually sits among its
    // neighbours in number.
    std::optional<int32_t> before, after;
};

// The state shared by the checks of one Validate call. The id sets and `cardRows` are filled
// before the first check runs, while `missing` and `duplicates` grow during the checks and are
// reported at the end. `tables`, `diags` and the row pointers refer to the caller's objects, so
// those must outlive this.
struct World {
    const std::map<std::string, const Table*>& tables;
    Diagnostics& diags;
    IdSet card, scene, search, rest, blueprint;
    std::map<int32_t, const Row*> cardRows;
    std::vector<Missing> missing;
    std::vector<Duplicate> duplicates;

    // Ref::None would fall through to the blueprint set, so callers have to filter it out first,
    // as CheckFieldRefs does. The same goes for What and KeyOf.
    const IdSet& Of(Ref r) const {
        switch (r) {
            case Ref::Card:
                return card;
            case Ref::Scene:
                return scene;
            case Ref::Search:
                return search;
            case Ref::Rest:
                return rest;
            default:
                return blueprint;
        }
    }

    static const char* What(Ref r) {
        switch (r) {
            case Ref::Card:
                return "card";
            case Ref::Scene:
                return "scene";
            case Ref::Search:
                return "search row";
            case Ref::Rest:
                return "rest row";
            default:
                return "blueprint";
        }
    }

    // These spellings have to match the key names Validate passes to Collect, since the messages
    // tell the reader which key to look for.
    static const char* KeyOf(Ref r) {
        switch (r) {
            case Ref::Card:
                return "Id";
            case Ref::Scene:
                return "SceneId";
            case Ref::Search:
                return "SearchId";
            case Ref::Rest:
                return "ID";
            default:
                return "CurId";
        }
    }

    // Notes `id` when the table it must name was read and has no such row.
    void Expect(Ref r, int32_t id, const std::string& file, int line, const std::string& what) {
        const IdSet& set = Of(r);
        if (!set.known || set.Has(id)) return;
        // Only noted here, not sent to `diags`. With an absent card 250 the text ends in "names
        // card 250, but card.toml has no card with Id = 250".
        missing.push_back({r, id, file, line,
                           what + " names " + What(r) + " " + std::to_string(id) + ", but " + set.file +
                               " has no " + What(r) + " with " + KeyOf(r) + " = " + std::to_string(id)});
    }
};

// `srcDirFile` is only the name to show while the table is absent; a table that was read supplies
// its own. A null table pointer counts as absent. A table that lacks the section still counts as
// known, with no ids in it.
IdSet Collect(const std::map<std::string, const Table*>& tables, const char* name, const char* section,
              const char* key, const std::string& srcDirFile) {
    IdSet set;
    set.file = srcDirFile;
    auto it = tables.find(name);
    if (it == tables.end() || !it->second) return set;
    set.known = true;
    set.file = it->second->file;
    if (auto* sec = it->second->FindSection(section))
        for (const auto& row : sec->rows) set.ids.insert(row.Int(key));
    return set;
}

// A field left out of the file has no line of its own, so the message points at its row instead.
int LineOr(const Field& f, const Row& row) {
    return f.present ? f.line : row.line;
}

// Every field that carries a reference, in this row and the rows nested in it.
void CheckFieldRefs(World& w, const std::string& file, const Row& row) {
    // The schema's fields and the row's fields are parallel lists: index i must mean the same
    // field in both.
    for (size_t i = 0; i < row.schema->fields.size(); ++i) {
        const auto& fs = row.schema->fields[i];
        const auto& f = row.fields[i];
        std::string what = row.label + ": " + std::string(fs.name);
        // Nested rows bring their own schema, so the recursion checks their fields with it. The
        // enclosing field holds no id itself.
        if (fs.enc == Enc::Rows || fs.enc == Enc::Struct) {
            for (const auto& r : f.rows) CheckFieldRefs(w, file, r);
            continue;
        }
        if (fs.ref == Ref::None) continue;
        switch (fs.enc) {
            case Enc::Int32:
                // For fields marked this way 0 means "no reference"; without the test every row
                // that leaves it at 0 would be reported.
                if (fs.refZeroIsNone && f.i == 0) break;
                w.Expect(fs.ref, f.i, file, LineOr(f, row), what);
                break;
            case Enc::IntList:
                // Entries are counted from 1 in messages. `intLines` may be shorter than `ints`,
                // and entries beyond its end use the line of the field or the row.
                for (size_t k = 0; k < f.ints.size(); ++k)
                    w.Expect(fs.ref, f.ints[k], file, k < f.intLines.size() ? f.intLines[k] : LineOr(f, row),
                             what + " entry " + std::to_string(k + 1));
                break;
            case Enc::ItemList:
                // Only the id of an item is treated as the reference here. Item values that name
                // cards are handled by CheckCards and CheckBlueprints. A line of 0 means the item
                // has none of its own.
                for (size_t k = 0; k < f.items.size(); ++k)
                    w.Expect(fs.ref, f.items[k].id, file, f.items[k].line ? f.items[k].line : LineOr(f, row),
                             what + " entry " + std::to_string(k + 1));
                break;
            default:
                break;
        }
    }
}

// Maps a table name to the kind of reference that names its rows. A table missing from this list
// still has its duplicates reported, but without a suggested id.
Ref RefOfTable(std::string_view table) {
    if (table == "card") return Ref::Card;
    if (table == "scene") return Ref::Scene;
    if (table == "search") return Ref::Search;
    if (table == "rest") return Ref::Rest;
    if (table == "blueprint") return Ref::Blueprint;
    return Ref::None;
}

// Records each row whose key was already used in the same section; nothing is reported until
// ReportDuplicatesAndMissing. In a row list with keys 5, 7, 5, 5 the third and fourth rows are
// recorded, and both messages point at the line of the first.
void CheckDuplicates(World& w, const Table& table) {
    for (const auto& sec : table.sections) {
        const RowSchema& rs = *sec.schema->row;
        if (rs.key.empty()) continue;
        // A new map for each section, so the same key in two sections of one table is no
        // duplicate.
        std::map<int32_t, const Row*> seen;
        for (size_t i = 0; i < sec.rows.size(); ++i) {
            const Row& row = sec.rows[i];
            int32_t key = row.Int(rs.key);
            // The game keys common values by the enumeration's one byte.
            if (table.schema->name == "common") key = static_cast<uint8_t>(key);
            // emplace does not replace an existing entry, so `it` leads to the first row with this
            // key.
            auto [it, fresh] = seen.emplace(key, &row);
            if (fresh) continue;
            Duplicate d;
            d.ref = RefOfTable(table.schema->name);
            d.key = key;
            d.file = table.file;
            d.line = row.line;
            d.message = row.label + " is defined twice: the first " + std::string(rs.name) + " with " +
                        std::string(rs.key) + " " + std::to_string(key) + " is at line " +
                        std::to_string(it->second->line);
            // The neighbours are taken in file order and may be absent at either end of the
            // section. They bound the guess at the intended id later on.
            if (i > 0) d.before = sec.rows[i - 1].Int(rs.key);
            if (i + 1 < sec.rows.size()) d.after = sec.rows[i + 1].Int(rs.key);
            w.duplicates.push_back(std::move(d));
        }
    }
}

std::string ShortPlace(const Missing& m) {
    return std::filesystem::path(m.file).filename().string() +
           (m.line > 0 ? ":" + std::to_string(m.line) : "");
}

// A duplicate id comes first, with the references to the id the row was probably meant to have
// folded into it; the other missing references follow on their own.
void ReportDuplicatesAndMissing(World& w) {
    // Runs parallel to `w.missing`. A set flag means that reference was already explained by a
    // duplicate's message and must not be printed again or used for another duplicate.
    std::vector<bool> folded(w.missing.size(), false);
    for (const Duplicate& d : w.duplicates) {
        std::string message = d.message;
        if (d.ref != Ref::None) {
            // Candidates: ids of the same kind that references name and no row has, between the
            // keys of the neighbouring rows; with only one duplicate of the kind, any of them.
            size_t sameKind = 0;
            // Each comparison adds 0 or 1, and the duplicate itself is counted too, so 1 means it
            // is the only one of its kind.
            for (const Duplicate& o : w.duplicates) sameKind += o.ref == d.ref;
            auto between = [&](int32_t id) {
                // A missing neighbour leaves that side open, and rows listed in falling order have
                // their bounds swapped. Both bounds are excluded: between rows 204 and 206 only
                // 205 qualifies.
                int64_t lo = d.before ? *d.before : INT64_MIN, hi = d.after ? *d.after : INT64_MAX;
                if (lo > hi) std::swap(lo, hi);
                return id > lo && id < hi;
            };
            std::map<int32_t, int> refs;
            // The first pass takes only ids between the neighbours. The second takes any absent id
            // of the kind, but runs only when the first found nothing and no other duplicate could
            // claim the reference. As `refs` is empty at that point, no reference is counted
            // twice.
            for (bool anywhere : {false, true}) {
                if (anywhere && (!refs.empty() || sameKind != 1)) break;
                for (size_t k = 0; k < w.missing.size(); ++k)
                    if (!folded[k] && w.missing[k].ref == d.ref && (anywhere || between(w.missing[k].id)))
                        ++refs[w.missing[k].id];
            }
            std::optional<int32_t> meant;
            // The id with the most failing references wins, and a tie goes to the one nearer the
            // duplicated key. With key 204 and two references each to 205 and 209, the distances 1
            // and 5 pick 205. If the distances tie as well, the lower id stays, since the map runs
            // upwards and only a strictly better id replaces it.
            for (const auto& [id, n] : refs) {
                // Widened to 64 bits before subtracting, because the difference of two 32-bit ids
                // may not fit in 32 bits.
                auto distance = [&](int32_t v) { return std::abs(int64_t{v} - d.key); };
                if (!meant || n > refs[*meant] || (n == refs[*meant] && distance(id) < distance(*meant)))
                    meant = id;
            }
            if (meant) {
                std::string places;
                int n = 0;
                // Gathers every open reference to the chosen id, wherever it is, and marks it as
                // folded so the last loop leaves it out.
                for (size_t k = 0; k < w.missing.size(); ++k) {
                    if (folded[k] || w.missing[k].ref != d.ref || w.missing[k].id != *meant) continue;
                    folded[k] = true;
                    ++n;
                    places += (places.empty() ? "" : ", ") + ShortPlace(w.missing[k]);
                }
                std::string what = World::What(d.ref);
                message += ". Was this row meant to be " + what + " " + std::to_string(*meant) + "? No " +
                           what + " has " + World::KeyOf(d.ref) + " " + std::to_string(*meant) + ", and " +
                           std::to_string(n) +
                           (n == 1 ? " reference to it fails: " : " references to it fail: ") + places;
            } else {
                // No absent id fits, so the message can only ask for a new key.
                message += "; give this row a " + std::string(World::KeyOf(d.ref)) + " of its own";
            }
        } else {
            // Rows of these tables are not named by id from elsewhere, so the message does not
            // suggest another number.
            message += "; keep one of them";
        }
        w.diags.Error(d.file, d.line, message, Cause::Duplicate);
    }
    // What no duplicate accounted for is reported as a missing reference of its own, in the order
    // the checks found it.
    for (size_t k = 0; k < w.missing.size(); ++k)
        if (!folded[k]) w.diags.Error(w.missing[k].file, w.missing[k].line, w.missing[k].message);
}

// Counts that make cards are cut to TempData::kMaxNum by the game; say so here instead.
void CheckMadeCount(World& w, const std::string& file, int line, const std::string& what, int64_t count) {
    // A count equal to the limit passes. The parameter is 64 bits wide, so callers can pass a
    // computed count without cutting it first.
    if (count > TempData::kMaxNum)
        w.diags.Error(file, line,
                      what + " makes " + std::to_string(count) + " cards at once; the most is " +
                          std::to_string(TempData::kMaxNum));
}

// Checks what the generic field walk does not cover for a card: how many cards its product lists
// make, attributes named twice, and attribute values that are card ids.
void CheckCards(World& w, const Table& t) {
    const Section& sec = t.sections.at(0);
    for (const auto& row : sec.rows) {
        for (const char* list : {"ProductList", "SpecifyProductList"})
            for (const Item& it : row.Get(list).items)
                CheckMadeCount(w, t.file, it.line ? it.line : row.line,
                               row.label + ": " + list + " entry for card " + std::to_string(it.id),
                               it.value);
        const Field& attrs = row.Get("AttributeList");
        // Maps an attribute id to the index of its first entry, so that a repeat can name both
        // positions. Indices start at 0 and the message adds 1.
        std::map<int32_t, size_t> first;
        for (size_t k = 0; k < attrs.items.size(); ++k) {
            const Item& it = attrs.items[k];
            auto name = EnumNameOf(EnumKind::ComAttributeType, it.id);
            std::string attr = name.empty() ? std::to_string(it.id) : std::string(name);
            // An attribute given three times warns twice, each time against the first entry.
            auto [pos, fresh] = first.emplace(it.id, k);
            if (!fresh)
                w.diags.Warning(t.file, it.line ? it.line : row.line,
                                row.label + ": AttributeList names " + attr + " twice (entries " +
                                    std::to_string(pos->second + 1) + " and " + std::to_string(k + 1) +
                                    "); the game reads only the first");
            bool turnsInto = it.id == static_cast<int32_t>(ComAttributeType::NoWaterChange) ||
                             it.id == static_cast<int32_t>(ComAttributeType::NoFireChange);
            // For these two attributes the value is the card this one turns into, and 0 means it
            // has none. A repeated entry is left out because the game does not read it.
            if (turnsInto && it.value != 0 && fresh)
                w.Expect(Ref::Card, it.value, t.file, it.line ? it.line : row.line,
                         row.label + ": AttributeList " + attr);
        }
    }
}

// Tells whether the card's NoWaterChange attribute names another card. The first such entry
// decides, even if it is 0, in line with the game reading only the first. A card without a row
// gives false as well, so a caller that must tell the two apart checks the id beforehand.
bool HasEmptiedVariant(const World& w, int32_t cardId) {
    auto it = w.cardRows.find(cardId);
    if (it == w.cardRows.end()) return false;
    for (const auto& item : it->second->Get("AttributeList").items)
        if (item.id == static_cast<int32_t>(ComAttributeType::NoWaterChange)) return item.value != 0;
    return false;
}

// Warns about rows with no light state, then checks the act each action and interaction carries.
// What its Param and Value refer to depends on the kind of act, so that is looked up in ActKinds
// instead of the field's schema.
void CheckActs(World& w, const Table& t) {
    using A = ActType;
    auto kind = [](int32_t id) { return EnumNameOrNumber(static_cast<ActType>(id)); };
    for (const auto& sec : t.sections)
        for (const auto& row : sec.rows)
            if (row.Get("Brightness").ints.empty())
                w.diags.Warning(t.file, LineOr(row.Get("Brightness"), row),
                                row.label +
                                    ": Brightness is empty, so it is never allowed; list the light states "
                                    "in which it is, e.g. Brightness = [\"Daily\", \"NightByFire\"]");
    // What a Param or a Value must name is the game's own table of kinds.
    auto expect = [&w, &t](ActRef ref, int32_t id, int line, const std::string& what) {
        // Called for both Param and Value. Apart from None, each case ends in World::Expect, so a
        // bad id here takes part in the duplicate guess like any other reference.
        switch (ref) {
            case ActRef::Scene:
                w.Expect(Ref::Scene, id, t.file, line, what);
                break;
            case ActRef::Search:
            case ActRef::SceneOrSearch:
                // A scene id explores that place; the tables name search rows here.
                w.Expect(Ref::Search, id, t.file, line, what);
                break;
            case ActRef::Rest:
                w.Expect(Ref::Rest, id, t.file, line, what);
                break;
            case ActRef::Card:
                w.Expect(Ref::Card, id, t.file, line, what);
                break;
            // Here 0 stands for "no card"; under ActRef::Card a 0 is looked up like any other id.
            case ActRef::CardOrNone:
                if (id != 0) w.Expect(Ref::Card, id, t.file, line, what);
                break;
            case ActRef::None:
                break;
        }
    };
    // Builds the "first to last" part of a warning with both names and numbers. A bound that Find
    // does not know leaves its name blank but still shows its number.
    auto range = [](ActFamily family) {
        const ActKind* first = ActKinds::Find(ActKinds::FirstOf(family));
        const ActKind* last = ActKinds::Find(ActKinds::LastOf(family));
        return std::string(first ? first->name : "") + " to " + (last ? last->name : "") + ", " +
               std::to_string(ActKinds::FirstOf(family)) + " to " + std::to_string(ActKinds::LastOf(family));
    };
    if (const Section* actions = t.FindSection("action")) {
        for (const auto& row : actions->rows) {
            const Field& f = row.Get("ActItemInfo");
            // Only the first entry is looked at, and at(0) throws when there is none, so the field
            // must already hold one by the time the checks run.
            const Extra& ex = f.extras.at(0);
            int line = ex.line ? ex.line : LineOr(f, row);
            std::string what = row.label + ": ActItemInfo " + kind(ex.id) + " Param";
            // Looked up within the action family, so an act that is no action kind has no entry to
            // say what its numbers refer to. It gets a warning and its Param and Value stay
            // unchecked.
            const ActKind* k = ActKinds::Find(ex.id, ActFamily::Action);
            if (k) {
                expect(k->param, ex.param, line, what);
                expect(k->value, ex.value, line, row.label + ": ActItemInfo " + kind(ex.id) + " Value");
            } else {
                w.diags.Warning(t.file, line,
                                row.label + ": ActItemInfo ID " + kind(ex.id) + " is not an action kind (" +
                                    range(ActFamily::Action) + "): the action does nothing");
            }
        }
    }
    if (const Section* inters = t.FindSection("interaction")) {
        for (const auto& row : inters->rows) {
            const Field& f = row.Get("ActInfo");
            const Extra& ex = f.extras.at(0);
            int line = ex.line ? ex.line : LineOr(f, row);
            std::string param = row.label + ": ActInfo " + kind(ex.id) + " Param";
            const ActKind* k = ActKinds::Find(ex.id, ActFamily::Interaction);
            if (!k) {
                w.diags.Warning(t.file, line,
                                row.label + ": ActInfo ID " + kind(ex.id) + " is not an interaction kind (" +
                                    range(ActFamily::Interaction) + "): the interaction does nothing");
                // The code below reads `k`, so a row of unknown kind has to stop here.
                continue;
            }
            expect(k->param, ex.param, line, param);
            expect(k->value, ex.value, line, row.label + ": ActInfo " + kind(ex.id) + " Value");
            // UnloadChange turns the held card, StartId, into its emptied variant, so that card
            // has to name one.
            if (k->kind == A::UnloadChange) {
                int32_t start = row.Int("StartId");
                // Both card tests come first because HasEmptiedVariant is also false for an id
                // without a row, and the message would then ask for an attribute on a card that
                // does not exist.
                if (w.card.known && w.card.Has(start) && !HasEmptiedVariant(w, start))
                    w.diags.Error(
                        t.file, line,
                        row.label + ": UnloadChange empties the held card " + std::to_string(start) +
                            ", but that card has no emptied variant: give card " + std::to_string(start) +
                            " an AttributeList entry { Id = \"NoWaterChange\", Value = <card id> }");
            }
        }
    }
}

// UnlockInfo's Value is a card id unless its Id is 1. The meaning hangs on another part of the
// same item, which a reference mark on the field could not express.
void CheckBlueprints(World& w, const Table& t) {
    for (const auto& row : t.sections.at(0).rows) {
        const Field& f = row.Get("UnlockInfo");
        const Item& u = f.items.at(0);
        if (u.id != 1)
            w.Expect(Ref::Card, u.value, t.file, u.line ? u.line : LineOr(f, row),
                     row.label + ": UnlockInfo (Id " + std::to_string(u.id) +
                         ", locked until a card is found) Value");
    }
}

// A recipe is identified by its cooking range and the card put in, not by one key. Two ranges may
// each have a recipe for card 205, but one range may not have two. This pair is outside what
// CheckDuplicates compares, so the error is raised here directly.
void CheckStoves(World& w, const Table& t) {
    std::map<std::pair<int32_t, int32_t>, const Row*> seen;
    for (const auto& row : t.sections.at(0).rows) {
        int32_t range = row.Int("CardId");
        int32_t ori = row.Get("EffectInfo").rows.at(0).Int("OriId");
        auto [it, fresh] = seen.emplace(std::make_pair(range, ori), &row);
        if (!fresh)
            w.diags.Error(t.file, row.line,
                          row.label + ": cooking range " + std::to_string(range) +
                              " already has a recipe for card " + std::to_string(ori) + " at line " +
                              std::to_string(it->second->line) + "; keep one of them",
                          Cause::Duplicate);
    }
}

void CheckSearches(World& w, const Table& t) {
    for (const auto& row : t.sections.at(0).rows) {
        // A search draws 0 to 100 and walks SearchParam until the running sum reaches it; a
        // list that adds up to less than 100 can run out, and the draw itself becomes the
        // number of picks.
        const Field& param = row.Get("SearchParam");
        // Summed in 64 bits so that large entries cannot overflow.
        int64_t sum = 0;
        for (int32_t v : param.ints) sum += v;
        // With [50, 30] the sum is 80, and a draw of 90 is never reached. A sum of exactly 100
        // passes, and a row with no items to find is left alone.
        if (!row.Get("SearchItemList").rows.empty() && sum < 100)
            w.diags.Warning(
                t.file, LineOr(param, row),
                row.label + ": SearchParam adds up to " + std::to_string(sum) +
                    ", under 100: a search may then make as many picks as its random draw (up to 100)");
        for (const auto& item : row.Get("SearchItemList").rows) {
            const Field& inc = item.Get("IncreaseParam");
            int line = LineOr(inc, item);
            // An empty list is allowed and means the parameter was left out. Any other length than
            // two is an error, and the tests on the two bounds are then skipped.
            if (!inc.ints.empty() && inc.ints.size() != 2)
                w.diags.Error(
                    t.file, line,
                    item.label + ": IncreaseParam has " + std::to_string(inc.ints.size()) +
                        " values; write [low, high] (a count from low up to but not including high) "
                        "or leave it out");
            else if (inc.ints.size() == 2 && inc.ints[1] > 0)
                CheckMadeCount(w, t.file, line, item.label + ": IncreaseParam", int64_t{inc.ints[1]} - 1);
            // Tested apart from the count above, so one entry can get both messages. Equal bounds
            // are accepted.
            if (inc.ints.size() == 2 && inc.ints[0] > inc.ints[1])
                w.diags.Error(t.file, line,
                              item.label + ": IncreaseParam [" + std::to_string(inc.ints[0]) + ", " +
                                  std::to_string(inc.ints[1]) + "] has its low bound above its high bound");
        }
    }
}

void CheckTimeSearches(World& w, const Table& t) {
    // Quantity is the number of cards made in one go, so it falls under the same limit as product
    // lists and search picks.
    for (const auto& row : t.sections.at(0).rows)
        CheckMadeCount(w, t.file, LineOr(row.Get("Quantity"), row), row.label + ": Quantity",
                       row.Int("Quantity"));
}

void CheckScenes(World& w, const Table& t) {
    // Without the search table every scene would seem to lack its row.
    if (!w.search.known) return;
    for (const auto& row : t.sections.at(0).rows) {
        int32_t id = row.Int("SceneId");
        // A scene and its search row share the same number: scene 12 is explored through SearchId
        // 12. The set is asked directly instead of through Expect because a scene without a search
        // row is a warning, not an error.
        if (!w.search.Has(id))
            w.diags.Warning(t.file, row.line,
                            row.label + ": " + w.search.file + " has no search row with SearchId " +
                                std::to_string(id) + ", so exploring this scene finds nothing");
    }
}

void CheckCommon(World& w, const Table& t) {
    // This list has to follow the game: a common value the game starts to read is only missed here
    // if its name is added.
    static constexpr CommonType kRequired[] = {
        CommonType::DrinkMax,    CommonType::EachDrink,        CommonType::NormalBearing,
        CommonType::RedBearing,  CommonType::OverWeight,       CommonType::WeightMax,
        CommonType::YearSpeed,   CommonType::RedSpeed,         CommonType::WaterWeight,
        CommonType::SeaWeight,   CommonType::DirtyWaterWeight, CommonType::OilWeight,
        CommonType::StoveUse,    CommonType::FuelTemperature,  CommonType::WaterEvaportaion,
        CommonType::SuppleWater, CommonType::MudPitStop,       CommonType::MudPitAddWater,
        CommonType::Sunrise,     CommonType::DefaultScene,     CommonType::Revive,
        CommonType::DoubleDaily, CommonType::AirdropLeft,      CommonType::AirdropRight,
        CommonType::CutScene,
    };
    std::map<int32_t, const Row*> byId;
    // The key is cut to one byte as in CheckDuplicates, so both agree on which rows collide. For a
    // repeated key the first row is the one kept.
    for (const auto& row : t.sections.at(0).rows) byId.emplace(static_cast<uint8_t>(row.Int("ID")), &row);
    std::string missing;
    for (CommonType c : kRequired)
        if (!byId.count(static_cast<int32_t>(c)))
            missing += (missing.empty() ? "" : ", ") + std::string(::EnumName(c));
    if (!missing.empty())
        w.diags.Error(t.file, 1,
                      "the game reads these common values, but the file has no row for them: " + missing +
                          " (add a [[common]] row with ID = \"Name\" and NValue = ... for each)");

    // Gives null for a value without a row, which the message above has already covered, so
    // `check` simply returns.
    auto valueRow = [&](CommonType c) -> const Row* {
        auto it = byId.find(static_cast<int32_t>(c));
        return it == byId.end() ? nullptr : it->second;
    };
    auto check = [&](CommonType c, Ref r) {
        const Row* row = valueRow(c);
        if (!row) return;
        const Field& f = row->Get("NValue");
        // A value too large for a whole number names nothing the game could find.
        int32_t id = WholeOf(f.f).value_or(INT32_MIN);
        w.Expect(r, id, t.file, LineOr(f, *row), row->label + ": NValue");
    };
    // These three common values are ids of rows in other tables. NValue is stored as a plain
    // number for every row, so the reference has to be checked by name here.
    check(CommonType::DefaultScene, Ref::Scene);
    check(CommonType::AirdropLeft, Ref::Search);
    check(CommonType::AirdropRight, Ref::Search);
}

void CheckRest(World& w, const Table& t) {
    // Row 3 is asked for by number because the game uses it without any table naming it, so no
    // reference check would notice that it is gone.
    if (!w.rest.Has(3))
        w.diags.Error(t.file, 1,
                      "the game needs rest row 3 (the rest that follows a collapse from exhaustion), "
                      "but no [[rest]] row has ID = 3");
}

void CheckAttributes(World& w, const Table& t) {
    // Death watches blood, and the exhaustion check reads energy and strength on every action.
    std::set<int32_t> have;
    // Only the presence of the rows matters here; their contents are not looked at.
    for (const auto& row : t.sections.at(0).rows) have.insert(row.Int("Id"));
    std::string missing;
    for (AttributeType a : {AttributeType::Blood, AttributeType::Energy, AttributeType::Strength})
        if (!have.count(static_cast<int32_t>(a)))
            missing += (missing.empty() ? "" : ", ") + std::string(::EnumName(a));
    if (!missing.empty())
        w.diags.Error(
            t.file, 1,
            "the game needs [[attribute]] rows for Blood, Energy and Strength, but this file has none for: " +
                missing);
}

}  // namespace

// For callers without companion data: runs the same checks with an empty Companions.
void Validate(const std::map<std::string, const Table*>& tables, Diagnostics& diags) {
    Validate(tables, Companions{}, diags);
}

// Runs in three stages. The ids of all tables that can be referred to are collected first, so a
// table may name rows of one that loads later. Then each table that was read gets its checks, and
// last come the held-back duplicates and missing references, followed by CheckRules. A table that
// is absent or null is skipped and does not stop the rest.
void Validate(const std::map<std::string, const Table*>& tables, const Companions& companions,
              Diagnostics& diags) {
    // Filled by position, so a member added to World or moved within it needs the same change
    // here.
    World w{tables, diags, {}, {}, {}, {}, {}, {}, {}, {}};
    w.card = Collect(tables, "card", "card", "Id", "card.toml");
    w.scene = Collect(tables, "scene", "scene", "SceneId", "scene.toml");
    w.search = Collect(tables, "search", "search", "SearchId", "search.toml");
    w.rest = Collect(tables, "rest", "rest", "ID", "rest.toml");
    w.blueprint = Collect(tables, "blueprint", "blueprint", "CurId", "blueprint.toml");
    // emplace keeps the first row of a card id that is written twice, so lookups through
    // `cardRows` see that one.
    if (auto it = tables.find("card"); it != tables.end() && it->second)
        for (const auto& row : it->second->sections.at(0).rows) w.cardRows.emplace(row.Int("Id"), &row);

    // In the game's load order, so messages come out table by table.
    for (const auto& schema : Tables()) {
        auto it = tables.find(std::string(schema.name));
        if (it == tables.end() || !it->second) continue;
        const Table& t = *it->second;
        // Runs for every table, ahead of the checks chosen by name below. Sections whose rows have
        // no key are passed over inside it.
        CheckDuplicates(w, t);
        CheckRowLimits(t, diags);
        for (const auto& sec : t.sections)
            for (const auto& row : sec.rows) CheckFieldRefs(w, t.file, row);
        if (schema.name == "card") CheckCards(w, t);
        if (schema.name == "act") CheckActs(w, t);
        if (schema.name == "blueprint") CheckBlueprints(w, t);
        if (schema.name == "stove") CheckStoves(w, t);
        if (schema.name == "search") CheckSearches(w, t);
        if (schema.name == "scene") CheckScenes(w, t);
        if (schema.name == "timesearch") CheckTimeSearches(w, t);
        if (schema.name == "common") CheckCommon(w, t);
        if (schema.name == "rest") CheckRest(w, t);
        if (schema.name == "attribute") CheckAttributes(w, t);
    }
    // Has to wait until the loop is done: a duplicate card id may be explained by a reference in a
    // table checked much later.
    ReportDuplicatesAndMissing(w);
    // Runs whatever was found above, so a single call reports the broken references and the broken
    // rules together.
    CheckRules(WorldIndex(tables), companions, diags);
}

}  // namespace tablec
