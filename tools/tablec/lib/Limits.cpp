// Values no row may hold, whatever the other tables say: counts and times below zero, a
// material needed zero times, a making longer than the clock can count, a card without a name.
// Each rule is its own small check, so a new one is a function and a line in CheckRowLimits.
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

void CheckSearchLimits(Diagnostics& diags, const Table& t) {
    for (const auto& row : t.sections.at(0).rows)
        for (const auto& item : row.Get("SearchItemList").rows)
            for (const auto& limit : item.Get("LimitSearch").rows)
                RefuseNegative(diags, t.file, limit, "MaxNum", "a limit allows 0 finds or more");
}

}  // namespace

void CheckRowLimits(const Table& table, Diagnostics& diags) {
    const std::string_view name = table.schema->name;
    if (name == "card") CheckCardNames(diags, table);
    if (name == "blueprint") CheckBlueprintNumbers(diags, table);
    if (name == "search") CheckSearchLimits(diags, table);
}

}  // namespace tablec
