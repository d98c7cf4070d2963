// Values no row may hold, whatever the other tables say: counts and times below zero, a
// material needed zero times, a making longer than the clock can count, a card without a name.
// Each rule is its own small check, so a new one is a function and a line in CheckRowLimits.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/card/TempData.h"
#include "tablec/Model.h"

namespace tablec {

namespace {

int LineOf(const Field& f, const Row& row) {
    return f.present ? f.line : row.line;
}

void RefuseNegative(Diagnostics& diags, const std::string& file, const Row& row, const char* field,
                    const char* meaning) {
    const Field& f = row.Get(field);
    if (f.i >= 0) return;
    diags.Error(file, LineOf(f, row),
                row.label + ": " + field + " is " + std::to_string(f.i) + ", below 0; " + meaning);
}

// Every card shows its name on its face and in every message about it.
void CheckCardNames(Diagnostics& diags, const Table& t) {
    for (const auto& row : t.sections.at(0).rows) {
        const Field& name = row.Get("Name");
        if (!name.s.empty()) continue;
        diags.Error(t.file, LineOf(name, row),
                    row.label +
                        " has no Name; every card needs the name its face and its messages show, "
                        "e.g. Name = \"Torch\"");
    }
}

// One making may make up to TempData::kMaxNum items, and their minutes are counted together in
// 32 bits on their way to the clock: a longer make time would wrap around to a negative time.
constexpr int32_t kLongestMakeTime = std::numeric_limits<int32_t>::max() / TempData::kMaxNum;

void CheckMakeTime(Diagnostics& diags, const std::string& file, const Row& row) {
    const Field& f = row.Get("NMakeTime");
    if (f.i <= kLongestMakeTime) return;
    diags.Error(file, LineOf(f, row),
                row.label + ": NMakeTime is " + std::to_string(f.i) +
                    " minutes, which would overflow the game " + "clock when " +
                    std::to_string(TempData::kMaxNum) + " are made at once; the longest is " +
                    std::to_string(kLongestMakeTime) + " minutes (about four years)");
}

void CheckMaterialCount(Diagnostics& diags, const std::string& file, const Row& material) {
    const Field& f = material.Get("NNum");
    if (f.i > 0) return;
    diags.Error(file, LineOf(f, material),
                material.label + ": NNum is " + std::to_string(f.i) + (f.present ? "" : " (not written)") +
                    "; a material line needs 1 or more of its card, or the blueprint can never be made "
                    "(leave the line out when nothing is needed)");
}

// A making of no time, or of nothing, would let the ideas page make any number at once.
void CheckSomethingToMake(Diagnostics& diags, const std::string& file, const Row& row) {
    const Field& time = row.Get("NMakeTime");
    if (time.i == 0)
        diags.Error(file, LineOf(time, row),
                    row.label + ": NMakeTime is 0" + (time.present ? "" : " (not written)") +
                        "; a making takes time: 15 minutes or more");
    const Field& materials = row.Get("MaterialList");
    if (materials.rows.empty())
        diags.Error(file, LineOf(materials, row),
                    row.label + ": MaterialList is empty" + (materials.present ? "" : " (not written)") +
                        "; a blueprint is made from something: give it a material line at least");
}

void CheckBlueprintNumbers(Diagnostics& diags, const Table& t) {
    for (const auto& row : t.sections.at(0).rows) {
        RefuseNegative(diags, t.file, row, "NMakeTime", "a making takes 0 minutes or more");
        CheckMakeTime(diags, t.file, row);
        CheckSomethingToMake(diags, t.file, row);
        RefuseNegative(diags, t.file, row, "ProductNum", "a making makes 0 cards or more");
        for (const auto& material : row.Get("MaterialList").rows) CheckMaterialCount(diags, t.file, material);
    }
}

// A negative count of cards made would take cards away, or make nothing and still count as a
// thing made (a journal step done with nothing in hand).
void CheckCardCounts(Diagnostics& diags, const Table& t) {
    for (const auto& row : t.sections.at(0).rows)
        for (const char* list : {"ProductList", "SpecifyProductList"}) {
            const auto& items = row.Get(list).items;
            for (size_t k = 0; k < items.size(); ++k) {
                if (items[k].value >= 0) continue;
                diags.Error(t.file, items[k].line ? items[k].line : LineOf(row.Get(list), row),
                            row.label + ": " + list + " entry " + std::to_string(k + 1) + " (card " +
                                std::to_string(items[k].id) + ") makes " + std::to_string(items[k].value) +
                                " cards, below 0; write how many it makes, 1 or more");
            }
        }
}

void CheckSearchItems(Diagnostics& diags, const Table& t) {
    for (const auto& row : t.sections.at(0).rows) {
        const auto& items = row.Get("SearchItemList").rows;
        int64_t weights = 0;
        for (const auto& item : items) {
            weights += item.Int("Weight");
            for (const auto& limit : item.Get("LimitSearch").rows)
                RefuseNegative(diags, t.file, limit, "MaxNum", "a limit allows 0 finds or more");
            const Field& inc = item.Get("IncreaseParam");
            if (inc.ints.size() == 2 && (inc.ints[0] < 0 || inc.ints[1] < 0))
                diags.Error(t.file, LineOf(inc, item),
                            item.label + ": IncreaseParam [" + std::to_string(inc.ints[0]) + ", " +
                                std::to_string(inc.ints[1]) + "] finds " +
                                std::to_string(std::min(inc.ints[0], inc.ints[1])) +
                                " cards at the least, below 0; write [low, high] with 0 or more");
        }
        // The draw walks the weights until it passes a number below their sum: with no weight
        // at all it stops at the first item, every time.
        if (!items.empty() && weights <= 0)
            diags.Error(t.file, row.line,
                        row.label + ": every item of SearchItemList weighs 0" +
                            (weights < 0 ? " or less" : "") +
                            ", so a search would find its first item every time; give the items weights "
                            "(a Weight of 10 turns up twice as often as one of 5)");
    }
}

void CheckTimedFinds(Diagnostics& diags, const Table& t) {
    for (const auto& row : t.sections.at(0).rows)
        RefuseNegative(diags, t.file, row, "Quantity", "a timed find brings 0 cards or more");
}

}  // namespace

void CheckRowLimits(const Table& table, Diagnostics& diags) {
    const std::string_view name = table.schema->name;
    if (name == "card") {
        CheckCardNames(diags, table);
        CheckCardCounts(diags, table);
    }
    if (name == "blueprint") CheckBlueprintNumbers(diags, table);
    if (name == "search") CheckSearchItems(diags, table);
    if (name == "timesearch") CheckTimedFinds(diags, table);
}

}  // namespace tablec
