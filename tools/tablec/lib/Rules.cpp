// The rules of play the game relies on: what no single reference shows, but a player would
// meet as a dead button, a lost quarter hour, a recipe that vanishes when the fire is lit or a
// place nobody can walk to.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>

#include "WorldIndex.h"

namespace tablec {

namespace {

// Length in minutes of one step of game time. The duration checks below ask for a remainder of 0
// against it, a test that 0 and negative multiples pass as well, so a rule that needs time to
// really pass must ask for that separately, as the check on the collapse rest does.
constexpr int32_t kQuarter = 15;

// Takes 64 bits so that sums, products and a factor plus one can be printed without narrowing; the
// 32-bit ids and minutes widen on the way in.
std::string Str(int64_t v) {
    return std::to_string(v);
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Falls back to the bare number when the value has no name, so a message about a wrong Type still
// shows what was written. Names come out in quotes, ready to be copied into a table, and numbers
// without.
std::string NameOfType(CardType t) {
    std::string_view n = ::EnumName(t);
    return n.empty() ? Str(static_cast<int>(t)) : Quote(n);
}

// The numbered placeholders "{#N}" of a text, as N (-1 for a number too long to be one).
std::vector<std::pair<std::string, int>> Placeholders(std::string_view text) {
    // Hits are kept in text order, repeats included, so a caller reports a bad placeholder once
    // for each place it stands.
    std::vector<std::pair<std::string, int>> out;
    // The search resumes just behind the opening "{#", not behind the whole hit, so a broken
    // opening cannot hide a good placeholder after it: in "{#{#1}" the first opening is dropped
    // and {#1} is still found.
    for (size_t at = text.find("{#"); at != std::string_view::npos; at = text.find("{#", at + 2)) {
        size_t end = at + 2;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        // Skips an opening with no digits, one the text ends in, and one whose digits run into
        // something other than a closing brace: "{#}", "{#1" and "{#1a}" all count as plain text.
        if (end == at + 2 || end >= text.size() || text[end] != '}') continue;
        std::string digits(text.substr(at + 2, end - at - 2));
        // At most five digits go to std::stoi, which would throw on a number too large for an int.
        // Longer ones get -1, a value both callers treat as a placeholder that is not filled.
        out.emplace_back("{#" + digits + "}", digits.size() < 6 ? std::stoi(digits) : -1);
    }
    return out;
}

// An entry of a list may carry a line of its own; 0 means it has none, and the message then points
// at the line of the field that holds the list.
int ItemLine(const Item& it, const Field& f, const Row& row) {
    return it.line ? it.line : WorldIndex::Line(f, row);
}

// The result is a reference, so the answer for an absent table has to outlive the call. The static
// empty string provides that; returning a temporary would leave callers with a dangling reference.
const std::string& FileOf(const WorldIndex& w, std::string_view table) {
    static const std::string none;
    const Table* t = w.Get(table);
    return t ? t->file : none;
}

// ---------------------------------------------------------------- interactions

// Interactions start from the card in hand, and only the InHand action puts a card there.
void CheckHeldCards(const WorldIndex& w, Diagnostics& d) {
    if (!w.Has("card")) return;
    // Grouping by the held card gives one error for a missing InHand action instead of one for
    // each interaction. A card that starts three interactions is reported at its first, with "its
    // 2 other interactions" added to the message.
    std::map<int32_t, std::vector<const Row*>> byStart;
    for (const Row* i : w.Interactions()) byStart[i->Int("StartId")].push_back(i);
    for (const auto& [start, rows] : byStart) {
        // A StartId that names no card is passed over, since advice to add an action to a card
        // that does not exist would mislead.
        if (!w.Card(start) || w.HasAction(start, ActType::InHand)) continue;
        const Row& first = *rows.front();
        std::string others =
            rows.size() > 1
                ? " (nor use it in its " + Str(static_cast<int64_t>(rows.size()) - 1) + " other interactions)"
                : "";
        d.Error(FileOf(w, "act"), WorldIndex::Line(first.Get("StartId"), first),
                first.label + ": the held " + w.CardName(start) +
                    " has no InHand action, so the player can never take it in hand to use it" + others +
                    ": add an [[action]] with CardId = " + Str(start) +
                    " and ActItemInfo = { ID = \"InHand\" }");
    }
}

// The screen offers one button per target: a second row for the same pair is never seen.
void CheckInteractionPairs(const WorldIndex& w, Diagnostics& d) {
    // The key is ordered: card 5 on card 9 and card 9 on card 5 are different pairs and may both
    // have a row.
    std::map<std::pair<int32_t, int32_t>, const Row*> seen;
    for (const Row* i : w.Interactions()) {
        // emplace leaves an existing entry alone, so the map holds the first row of a pair. Every
        // later row of that pair is reported at its own line and refers back to that first one,
        // not to the copy before it.
        auto [it, fresh] = seen.emplace(std::make_pair(i->Int("StartId"), i->Int("TargetId")), i);
        if (fresh) continue;
        d.Error(FileOf(w, "act"), i->line,
                i->label + ": " + w.CardName(i->Int("StartId")) + " on " + w.CardName(i->Int("TargetId")) +
                    " is already written at line " + Str(it->second->line) +
                    "; the player is offered only one of them: keep one row per pair of cards");
    }
}

// ---------------------------------------------------------------- time

std::string QuarterAdvice(int64_t minutes) {
    // Rounds to the nearest multiple of 15 by adding 7 before the whole division: 20 gives 27 / 15
    // = 1, so 15, and 23 gives 30 / 15 = 2, so 30. The lower bound keeps 4 or a negative time from
    // producing the useless advice 0. With 64 bits the addition cannot overflow for any 32-bit
    // time.
    int64_t nearest = std::max<int64_t>(kQuarter, (minutes + kQuarter / 2) / kQuarter * kQuarter);
    return "time passes in steps of 15 minutes; use a multiple of 15, such as " + Str(nearest);
}

void CheckActionTimes(const WorldIndex& w, Diagnostics& d) {
    // Cards' own actions and card-on-card interactions obey the same rule, so both lists go
    // through one loop. It holds pointers to the index's own vectors and copies no rows.
    for (const std::vector<const Row*>* rows : {&w.Actions(), &w.Interactions()})
        for (const Row* r : *rows) {
            // A row without a SpendTime entry has nothing to check and passes. A negative time
            // such as -20 leaves a remainder of -5, which is not 0, so it is reported like any
            // other odd time.
            const Item* t = WorldIndex::SpendTimeEntry(*r);
            if (!t || t->value % kQuarter == 0) continue;
            d.Error(FileOf(w, "act"), ItemLine(*t, r->Get("NegativeList"), *r),
                    r->label + ": SpendTime " + Str(t->value) +
                        " is not a whole number of quarter hours: " + QuarterAdvice(t->value));
        }
}

// A load slows travel by the common factors, cut to whole numbers as the game does: a factor
// with a fraction slows less than its author meant, and the stretched time must still be whole
// quarter hours.
void CheckTravelSlowdowns(const WorldIndex& w, Diagnostics& d) {
    const Table* common = w.Get("common");
    if (!common) return;
    for (CommonType factor : {CommonType::YearSpeed, CommonType::RedSpeed}) {
        // The factor is fetched twice, as written and as the whole number used for travel;
        // comparing the two shows whether a fraction was lost. If either is missing there is
        // nothing to compare and the factor is skipped.
        auto value = w.Common(factor);
        auto whole = w.CommonWhole(factor);
        if (!value || !whole) continue;
        // The values above come without a place in the file, so the row is looked up again for the
        // message's line and label. The ID is cut to its low byte before the comparison, the way
        // the other byte-wide fields are read.
        const Row* row = nullptr;
        for (const auto& r : common->sections.front().rows)
            if (static_cast<uint8_t>(r.Int("ID")) == static_cast<int32_t>(factor)) {
                row = &r;
                break;
            }
        // A factor of 1.5 becomes 1 and is reported with the advice to write 1 or 2, while 2.0
        // equals its whole part and passes. The upper suggestion is worked out in 64 bits, so
        // adding one cannot overflow.
        if (row && static_cast<float>(*whole) != *value) {
            std::ostringstream v;
            // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000" and make
            // the message harder to match with the table.
            v << *value;
            d.Warning(common->file, WorldIndex::Line(row->Get("NValue"), *row),
                      row->label + ": NValue " + v.str() + " is cut to " + Str(*whole) +
                          " when travel is slowed (the game multiplies by whole factors only); write " +
                          Str(*whole) + " or " + Str(int64_t{*whole} + 1));
        }
        for (const Row* a : w.Actions()) {
            if (WorldIndex::KindOf(*a).id != static_cast<int32_t>(ActType::Goto)) continue;
            const Item* t = WorldIndex::SpendTimeEntry(*a);
            if (!t || t->value % kQuarter != 0) continue;  // reported as it stands
            int64_t slowed = int64_t{t->value} * *whole;
            if (slowed % kQuarter == 0) continue;
            d.Error(FileOf(w, "act"), ItemLine(*t, a->Get("NegativeList"), *a),
                    a->label + ": under a load " + std::string(::EnumName(factor)) + " makes this walk " +
                        Str(slowed) + " minutes, not a whole number of quarter hours");
        }
    }
}

// Covers the times kept outside the act table: rests, blueprints, stoves and attribute intervals.
// Each block stands behind its own table, so one that is absent does not stop the others from
// being checked.
void CheckOtherTimes(const WorldIndex& w, Diagnostics& d) {
    if (const Table* rest = w.Get("rest"))
        for (const auto& r : rest->sections.front().rows) {
            int32_t minutes = r.Int("Duration");
            int line = WorldIndex::Line(r.Get("Duration"), r);
            // A Duration of 50 runs 50 / 15 = 3 quarter hours and loses 5 minutes, and the advice
            // names 45. The branch for row 3 is reached only by multiples of 15, so what it
            // catches there is 0 or a negative Duration.
            if (minutes % kQuarter != 0)
                d.Error(rest->file, line,
                        r.label + ": Duration " + Str(minutes) +
                            " is not a whole number of quarter hours: the rest runs " +
                            Str(minutes / kQuarter) + " quarter hours and drops the rest; " +
                            QuarterAdvice(minutes));
            else if (r.Int("ID") == 3 && minutes < kQuarter)
                d.Error(
                    rest->file, line,
                    r.label + ": the collapse after exhaustion rests " + Str(minutes) +
                        " minutes, so the player would wake up exhausted at once: give it a Duration of at "
                        "least 15");
            // Checked apart from the Duration, so one row can earn both errors. The accepted
            // values are 0 to 23, which makes 24 an error: midnight cannot be written as an hour
            // here, because 0 already means that the Duration decides.
            if (int32_t until = r.Int("Param"); until < 0 || until > 23)
                d.Error(
                    rest->file, WorldIndex::Line(r.Get("Param"), r),
                    r.label + ": Param " + Str(until) +
                        " is no hour of the clock: use 0 for a rest of its Duration, or 1 to 23 for a rest "
                        "until that hour");
        }
    if (const Table* bp = w.Get("blueprint"))
        for (const auto& r : bp->sections.front().rows)
            for (const char* key : {"NStudyTime", "NMakeTime"}) {
                int32_t minutes = r.Int(key);
                // A time of 0 passes, so a blueprint that takes no time to study or make is not
                // reported.
                if (minutes % kQuarter == 0) continue;
                d.Error(bp->file, WorldIndex::Line(r.Get(key), r),
                        r.label + ": " + key + " " + Str(minutes) +
                            " is not a whole number of quarter hours: " + QuarterAdvice(minutes));
            }
    for (const Row* r : w.Stoves()) {
        int32_t minutes = r->Int("SpendTime");
        if (minutes % kQuarter == 0) continue;
        d.Error(FileOf(w, "stove"), WorldIndex::Line(r->Get("SpendTime"), *r),
                r->label + ": SpendTime " + Str(minutes) +
                    " is not a whole number of quarter hours: " + QuarterAdvice(minutes));
    }
    // A change counted in whole intervals: an interval that does not divide the quarter hour is
    // skipped by every 15-minute step of a rest.
    if (const Table* attrs = w.Get("attribute"))
        for (const auto& r : attrs->sections.front().rows) {
            // Shared by both lists below, which keep the interval in different members: the id of
            // a BaseChange entry and the param of a PunishList entry.
            auto check = [&](int32_t interval, int line, const std::string& what) {
                // The test is whether the interval divides 15, not whether it is a multiple of 15.
                // 5 passes; 10 leaves 5 and 30 leaves 15, so both are reported. Asking for an
                // interval above 0 first also keeps the remainder from dividing by zero.
                if (interval > 0 && kQuarter % interval == 0) return;
                d.Error(
                    attrs->file, line,
                    r.label + ": " + what + " counts every " + Str(interval) +
                        " minutes, but time passes in steps of 15 minutes and what is left of a step is "
                        "dropped, so it would hardly ever happen: use 15 (or 5, 3, 1) and scale the Value");
            };
            const Field& base = r.Get("BaseChange");
            for (const Item& it : base.items) check(it.id, ItemLine(it, base, r), "BaseChange");
            const Field& punish = r.Get("PunishList");
            // The list may be empty, and front() on an empty vector is undefined, so this test has
            // to come first.
            if (!punish.extras.empty()) {
                const Extra& p = punish.extras.front();  // the game reads the first entry only
                check(p.param, p.line ? p.line : WorldIndex::Line(punish, r), "PunishList");
            }
        }
}

// ---------------------------------------------------------------- cooking

void CheckCookingRanges(const WorldIndex& w, Diagnostics& d) {
    if (!w.Has("card")) return;
    const std::string& stoveFile = FileOf(w, "stove");
    for (const Row* r : w.Stoves()) {
        int32_t range = r->Int("CardId");
        // An id that names no card yields no type and is passed over; this check speaks only about
        // cards that exist but are of the wrong Type.
        auto type = w.TypeOf(range);
        if (type && *type != CardType::CookingRange)
            d.Error(stoveFile, WorldIndex::Line(r->Get("CardId"), *r),
                    r->label + ": CardId names " + w.CardName(range) + ", a card of Type " +
                        NameOfType(*type) +
                        ", not a cooking range: only a card of Type \"CookingRange\" cooks");
    }
    // Maps each ingredient of a range to the stove row that takes it, so that two ranges can be
    // compared by key and a message can still point at a row. The first recipe for an ingredient
    // stays if there are several. front() counts on every recipe having at least one EffectInfo
    // row.
    auto ingredients = [&](int32_t range) {
        std::map<int32_t, const Row*> out;
        for (const Row* r : w.RecipesOf(range))
            out.emplace(r->Get("EffectInfo").rows.front().Int("OriId"), r);
        return out;
    };
    // Lighting turns the unlit form into the lit one; the player loads the first and the second
    // cooks, so both must take the same ingredients.
    std::set<std::pair<int32_t, int32_t>> forms;
    for (const Row* i : w.Interactions()) {
        const Extra& k = WorldIndex::KindOf(*i);
        if (k.id != static_cast<int32_t>(ActType::Ignite) &&
            k.id != static_cast<int32_t>(ActType::IgniteSelf))
            continue;
        // In an ignition the target of the interaction is the card being lit, and the param of the
        // action kind is the id of the card it turns into.
        int32_t unlit = i->Int("TargetId"), lit = k.param;
        // Lighting something that is not a cooking range is no concern of this check. A missing
        // lit card has no recipes or attributes to look at, and a range that lights into itself
        // would only be compared with itself.
        if (w.TypeOf(unlit) != CardType::CookingRange || !w.Card(lit) || unlit == lit) continue;
        // Several tools may light the same range, each with a row of its own. Remembering the pair
        // of unlit and lit form keeps the same faults from being reported once for each tool.
        if (!forms.insert({unlit, lit}).second) continue;
        if (w.TypeOf(lit) != CardType::CookingRange) {
            d.Error(FileOf(w, "act"), k.line ? k.line : i->line,
                    i->label + ": lights the cooking range " + w.CardName(unlit) + " with " +
                        w.CardName(lit) +
                        ", which is not a cooking range: the burning form needs Type \"CookingRange\" too");
            // The recipe and heat checks below would add nothing but noise about a card that
            // cannot cook at all, so the pair ends here.
            continue;
        }
        auto a = ingredients(unlit), b = ingredients(lit);
        // The two lists are compared in both directions because each gap fails differently. If the
        // unlit range takes cards 10 and 12 and the lit one 10 and 14, then 12 is reported as
        // never cooking and 14 as impossible to put in, each at the stove row that does exist.
        for (const auto& [ori, recipe] : a)
            if (!b.count(ori))
                d.Error(stoveFile, recipe->line,
                        recipe->label + ": " + w.CardName(unlit) + " takes card " + Str(ori) +
                            ", but its lit form " + w.CardName(lit) +
                            " has no recipe for it, so it would never cook: add the same "
                            "[[stove]] row with CardId = " +
                            Str(lit));
        for (const auto& [ori, recipe] : b)
            if (!a.count(ori))
                d.Error(stoveFile, recipe->line,
                        recipe->label + ": the lit form " + w.CardName(lit) + " cooks card " + Str(ori) +
                            ", but the unlit " + w.CardName(unlit) +
                            " has no recipe for it, so it cannot be put in before lighting: add the same "
                            "[[stove]] row with CardId = " +
                            Str(unlit));
        // Cannot be null: pairs whose lit card is missing were skipped above.
        const Row* litRow = w.Card(lit);
        for (auto [attr, why] :
             {std::pair{ComAttributeType::FuelConsumption, "burns no fuel"},
              std::pair{ComAttributeType::TemperatureLimit, "never gets hot, so it cooks nothing"}}) {
            // An attribute that is absent and one of 0 or less come to the same thing here. Both
            // are warnings, not errors, and a lit form lacking both gets two of them.
            auto v = w.Attribute(lit, attr);
            if (v && *v > 0) continue;
            d.Warning(FileOf(w, "card"), litRow->line,
                      litRow->label + ": the lit form of " + w.CardName(unlit) + " has no " +
                          std::string(::EnumName(attr)) + " above 0, so it " + why);
        }
    }
}

// ---------------------------------------------------------------- texts

struct TipKey {
    std::string_view key;
    int params;  // how many values the game fills in: {#0} up to {#params-1}
};

// Every text the game looks up, with the number of values its caller passes.
constexpr TipKey kTipKeys[] = {
    {"Act_Fight_Fail", 1},
    {"Act_Fight_Suc", 1},
    {"Ad_Airdrop_Left_Content", 0},
    {"Ad_Airdrop_Left_Title", 0},
    {"Ad_Airdrop_Right_Content", 0},
    {"Ad_Airdrop_Right_Title", 0},
    {"Ad_DoubleDaily", 2},
    {"Attribute_Title", 2},
    {"Bearing_OverWeight", 0},
    {"Beat_Tips", 0},
    {"BluePrint_AdSpeed_CommonTips", 1},
    {"BluePrint_AdSpeed_Tips", 0},
    {"BluePrint_Lock", 1},
    {"BluePrint_Make_Time", 0},
    {"BluePrint_Material_Less", 0},
    {"BluePrint_Num", 2},
    {"BluePrint_Num_Less", 2},
    {"BluePrint_Stop_Tips", 2},
    {"BluePrint_Study_Finish", 1},
    {"BluePrint_Study_Progress", 0},
    {"BluePrint_Study_ProgressTips", 0},
    {"BluePrint_Study_StopTips", 0},
    {"BluePrint_UnLock", 1},
    {"Card_Attribute", 1},
    {"Card_Attribute_Temperature", 1},
    {"Common_Button", 0},
    {"Cooking_AdSpeed_Suc", 1},
    {"Cooking_Common_Ok", 0},
    {"Cooking_Hint", 0},
    {"Cooking_Make_Hour", 1},
    {"Cooking_Make_Second", 1},
    {"Cooking_NoFire", 1},
    {"Cooking_Temperature", 1},
    {"Detail_Bearing_OverWeight", 0},
    {"Duration_Less", 1},
    {"End_Dailgue", 0},
    {"End_Record", 6},
    {"Freshness_Less", 1},
    {"GameRecord_Save", 0},
    {"Home_Record", 2},
    {"Home_Record_Once", 1},
    {"Home_Saved", 2},
    {"Light_Daily", 1},
    {"Light_Night", 1},
    {"Light_NightFire", 1},
    {"Light_Hole", 1},
    {"Light_HoleFire", 1},
    {"Weight_Bubble_Title", 2},
    {"Weight_Bubble", 5},
    {"Light_Dark_Tips", 0},
    {"MainUI_Scene_Opreate", 0},
    {"MainUI_Time_Daily", 1},
    {"MainUI_Time_Date", 2},
    {"Monster_Close_Tips", 0},
    {"Operate_Cooking_PutIn", 0},
    {"Operate_Drink_Tips", 0},
    {"Operate_Drink_Empty_Tips", 0},
    {"Operate_Eat_Tips", 0},
    {"Operate_Hunt_Fail", 0},
    {"Operate_Hunt_SucPercent", 1},
    {"Operate_LootPick_Tips", 0},
    {"Operate_LootWater_Tips", 0},
    {"Operate_SearchFind_Tips", 0},
    {"Operate_Search_Finish", 0},
    {"Operate_Select", 0},
    {"Operate_Select_Tips", 1},
    {"Rest_Time_Hour", 1},
    {"Rest_Time_Second", 1},
    {"Rest_Tips", 0},
    {"SpendTime_Tips", 0},
    {"Start_Dailgue", 0},
    {"Stove_OverWeight", 0},
    {"Time_Hour", 1},
    {"Time_Second", 1},
    {"BluePrint_Material_2", 0},
    {"BluePrint_Material_3", 0},
    {"BluePrint_Type_1", 0},
    {"BluePrint_Type_2", 0},
    {"BluePrint_Type_3", 0},
    {"BluePrint_Type_4", 0},
    {"BluePrint_Type_5", 0},
    {"BluePrint_Type_6", 0},
    {"GameRecord_Save_Fail", 1},
    {"GameRecord_Delete_Fail", 1},
    {"GameRecord_Load_Fallback", 0},
    {"GameRecord_Reason_ReadOnly", 0},
    {"GameRecord_Reason_Full", 0},
    {"GameRecord_Reason_NotFolder", 0},
    {"GameRecord_Reason_NoFolder", 0},
    {"GameRecord_Reason_Key", 0},
    {"GameRecord_Reason_KeyEnv", 0},
    {"GameRecord_Reason_Other", 1},
    {"Ad_Button_Assist", 0},
    {"Lose_Cause_Food", 0},
    {"Lose_Cause_Water", 0},
    {"Lose_Cause_Energy", 0},
    {"Lose_Cause_Fight", 0},
    {"Lose_Cause_Wounds", 0},
    {"Lose_Choices", 0},
    {"Lose_Choices_Assist", 0},
    {"Setting_Assists", 0},
    {"Setting_Assists_Note", 0},
    {"Ad_Button_Watch", 0},
    {"BluePrint_Make_Btn", 0},
    {"BluePrint_Pause_Btn", 0},
    {"BluePrint_Resume_Btn", 0},
    {"BluePrint_Study_Btn", 0},
    {"Boot_Tables_Refused", 1},
    {"Boot_Quit", 0},
};

// The placeholders are numbered from 0, so the last one filled is one below the count: 2 values
// are described as {#0} to {#1}.
std::string Filled(int params) {
    if (params == 0) return "the game fills in no value for this text";
    if (params == 1) return "the game fills in {#0} only";
    return "the game fills in {#0} to {#" + Str(params - 1) + "} only";
}

// Works from the list of keys above and not from the file, so a line in the file with a key the
// list lacks is ignored. A new text in the game therefore needs an entry in kTipKeys before it is
// checked here.
void CheckTips(const Companions& c, Diagnostics& d) {
    if (c.tipsFile.empty()) return;
    // Holds the first line of each key; a repeated key further down is not looked at. The
    // transparent comparison lets the string_view keys of the list be searched without building a
    // std::string for each.
    std::map<std::string, const TipLine*, std::less<>> first;
    for (const TipLine& t : c.tips) first.emplace(t.key, &t);
    std::string missing;
    for (const TipKey& k : kTipKeys) {
        auto it = first.find(k.key);
        if (it == first.end()) {
            missing += (missing.empty() ? "" : ", ") + std::string(k.key);
            continue;
        }
        const TipLine& t = *it->second;
        if (t.text.empty()) {
            d.Error(c.tipsFile, t.line,
                    std::string(k.key) + " has no text: the player would see nothing there");
            continue;
        }
        for (const auto& [placeholder, n] : Placeholders(t.text)) {
            // With 2 values {#0} and {#1} pass and {#2} is reported, as is the -1 of an overlong
            // number. The opposite case, a text that leaves out a value it could show, is
            // accepted.
            if (n >= 0 && n < k.params) continue;
            d.Error(c.tipsFile, t.line,
                    std::string(k.key) + ": " + placeholder +
                        " is never filled and would show as it stands: " + Filled(k.params));
        }
    }
    if (!missing.empty())
        d.Error(c.tipsFile, 0,
                "the game shows these texts, but the file has no line for them, so the player would see the "
                "key itself: " +
                    missing + " (add a line Key=text for each)");
}

// A card's extra description is filled with its attribute lines; other numbers stay empty.
void CheckDescriptions(const WorldIndex& w, Diagnostics& d) {
    const Table* cards = w.Get("card");
    if (!cards) return;
    for (const auto& r : cards->sections.front().rows) {
        for (const auto& [placeholder, n] : Placeholders(r.Get("ExtraDescribe").s)) {
            // The numbers must agree with those listed in the message below. {#0}, {#3}, anything
            // from {#7} up and the -1 of an overlong number all end in the warning.
            if (n == 1 || n == 2 || n == 4 || n == 5 || n == 6) continue;
            d.Warning(cards->file, WorldIndex::Line(r.Get("ExtraDescribe"), r),
                      r.label + ": ExtraDescribe " + placeholder +
                          " is always left empty: the game fills {#1} freshness, {#2} durability, {#4} fuel, "
                          "{#5} water and {#6} temperature");
        }
    }
}

// Links in the texts the card detail and the ideas page show: "card=ID" and "blueprint=ID" must
// name a row, or the player taps a link that does nothing.
void CheckLinks(const WorldIndex& w, Diagnostics& d) {
    // Matches the start of a link in either notation, as in [url=card=12 or href='card=12, and
    // captures the kind and the number. It is static because building a std::regex is costly and
    // the pattern does not change between calls.
    static const std::regex link(R"((?:\[url=|href=["']?)([A-Za-z]+)=(-?\d+))");
    std::set<int32_t> blueprints;
    if (const Table* bp = w.Get("blueprint"))
        for (const auto& r : bp->sections.front().rows) blueprints.insert(r.Int("CurId"));
    const auto check = [&](const Table* t, const Row& r, const char* key) {
        const Field& f = r.Get(key);
        // The iterator walks the field's own string without copying it, which works because f
        // refers to the row and the text is not altered during the loop.
        for (std::sregex_iterator m(f.s.begin(), f.s.end(), link), end; m != end; ++m) {
            const std::string kind = (*m)[1];
            const std::string digits = (*m)[2];
            int32_t id = 0;
            // from_chars reports a number too large for 32 bits through its error code, where
            // std::stoi would throw. A link such as card=99999999999 thus counts as naming no row
            // and is reported, with the digits shown as they were written.
            const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
            const bool valid = error == std::errc() && stop == digits.data() + digits.size();
            // A table that could not be read has no rows to hold a link against.
            const bool known = kind == "card" ? !w.Has("card") || (valid && w.Card(id) != nullptr)
                               : kind == "blueprint"
                                   ? !w.Has("blueprint") || (valid && blueprints.count(id) > 0)
                                   : true;
            // Kinds other than "card" and "blueprint" count as known, so they are not reported.
            // The comparison is exact, which puts "Card" among those other kinds.
            if (!known)
                d.Error(t->file, WorldIndex::Line(f, r),
                        r.label + ": " + key + " links " + kind + " " + (*m)[2].str() +
                            ", which does not exist; a tap on it would do nothing");
        }
    };
    if (const Table* t = w.Get("card"))
        for (const auto& r : t->sections.front().rows) check(t, r, "Describe");
    if (const Table* t = w.Get("blueprint"))
        for (const auto& r : t->sections.front().rows)
            for (const char* key : {"Describe", "StudyDescribe"}) check(t, r, key);
}

// ---------------------------------------------------------------- searches

void CheckSearchItems(const WorldIndex& w, Diagnostics& d) {
    const Table* t = w.Get("search");
    if (!t) return;
    for (const auto& s : t->sections.front().rows) {
        int32_t id = s.Int("SearchId");
        const auto& items = s.Get("SearchItemList").rows;
        for (size_t k = 0; k < items.size(); ++k) {
            const Row& item = items[k];
            const Field& own = item.Get("SearchId");
            // A field that was left out still gives a value here, so it is compared like a written
            // one; the present flag only adds "(not written)" to the message, to tell an omission
            // from a wrong number.
            if (item.Int("SearchId") != id)
                d.Error(t->file, WorldIndex::Line(own, item),
                        item.label + ": SearchId is " + Str(item.Int("SearchId")) +
                            (own.present ? "" : " (not written)") + ", but the item is listed under search " +
                            Str(id) + ": write SearchId = " + Str(id) +
                            ", or move the item under its own search");
            const Field& progress = item.Get("Search");
            // CanTurnUp alone gives the verdict. The warning about a progress of 100 is considered
            // only for items that pass it, so an item does not get both messages.
            if (!CanTurnUp(s, item)) {
                std::string why;
                // Picks the explanation by elimination. If the search reaches at most 60, an item
                // needing 80 is told about the progress, while one needing 40 must have been shut
                // out by a limit. A further reason added to CanTurnUp would need its own branch
                // here, or it would be described as a limit.
                if (item.Int("Search") > MaxProgress(s))
                    why = "it needs exploring progress " + Str(item.Int("Search")) + ", but search " +
                          Str(id) + " reaches at most " + Str(MaxProgress(s)) + " (EachProgress " +
                          Str(s.Int("EachProgress")) + ")";
                else
                    why = "a limit with MaxNum 0 or less shuts it out";
                d.Error(t->file, WorldIndex::Line(progress, item), item.label + ": it never turns up: " + why,
                        Cause::FollowUp);
            } else if (!s.Get("IsLimit").i && item.Int("Search") >= 100) {
                d.Warning(t->file, WorldIndex::Line(progress, item),
                          item.label +
                              ": it can turn up only in the one search that completes the exploring, since "
                              "with IsLimit = false a fully explored place yields nothing more");
            }
        }
        // Summed in 64 bits because many large 32-bit weights could overflow an int. The sum
        // separates weights of 0, 5 and 5, where the first item is worth a warning, from a list in
        // which nothing has a weight. A list of one item is exempt, having no other item to
        // favour.
        int64_t weights = 0;
        for (const Row& item : items) weights += item.Int("Weight");
        // With no weight at all the row itself is refused (its limits check says so).
        if (items.size() > 1 && items.front().Int("Weight") <= 0 && weights > 0)
            d.Warning(
                t->file, WorldIndex::Line(items.front().Get("Weight"), items.front()),
                items.front().label +
                    ": the first item of a list is drawn even at weight 0 (when the draw comes out 0): give "
                    "it a weight, or move it further down");
    }
}

// ---------------------------------------------------------------- hunting

void CheckHunts(const WorldIndex& w, Diagnostics& d) {
    if (!w.Has("card")) return;
    // One tool may hunt many animals and one animal may be hunted with many tools. These sets
    // limit the reports to one for each tool and one for each prey, at the first interaction that
    // shows the lack.
    std::set<int32_t> tools, prey;
    for (const Row* i : w.Interactions()) {
        if (WorldIndex::KindOf(*i).id != static_cast<int32_t>(ActType::Hunt)) continue;
        int32_t start = i->Int("StartId"), target = i->Int("TargetId");
        auto hunting = w.Attribute(start, ComAttributeType::Hunting);
        // The insert stands last on purpose: it runs only when the card exists and its value is
        // missing, so the set holds just the cards already reported.
        if (w.Card(start) && !(hunting && *hunting > 0) && tools.insert(start).second)
            d.Error(FileOf(w, "act"), WorldIndex::Line(i->Get("StartId"), *i),
                    i->label + ": hunts with " + w.CardName(start) +
                        ", which has no Hunting value: give it an AttributeList entry { Id = \"Hunting\", "
                        "Value = "
                        "N } (the chance is (Hunting / 100 + 1) / (HuntingDifficult / 100 + 1))");
        // By the formula in the message above, a tool with Hunting 50 against a difficulty of 200
        // has a chance of 1.5 / 3 = 0.5. With a difficulty of 0 the divisor is 1 and the result is
        // 1.5, which is why such a hunt cannot fail.
        auto difficulty = w.Attribute(target, ComAttributeType::HuntingDifficult);
        if (w.Card(target) && !(difficulty && *difficulty > 0) && prey.insert(target).second)
            d.Error(FileOf(w, "act"), WorldIndex::Line(i->Get("TargetId"), *i),
                    i->label + ": hunts " + w.CardName(target) +
                        ", which has no HuntingDifficult value, so every hunt of it succeeds: give it an "
                        "AttributeList entry { Id = \"HuntingDifficult\", Value = N }");
    }
}

// ---------------------------------------------------------------- values

bool ByteWide(EnumKind kind) {
    // Decides how a number is compared with the names of its kind. For a byte-wide kind 257 is
    // read as 1 and passes if 1 has a name; for the three kinds listed it stays 257. A new kind
    // counts as byte-wide unless it is added to the list.
    switch (kind) {
        case EnumKind::AttributeType:
        case EnumKind::ActType:
        case EnumKind::TimeSearchType:
            return false;
        default:
            return true;
    }
}

std::string ValueList(EnumKind kind) {
    std::string out;
    for (const auto& e : EnumNames(kind))
        out += (out.empty() ? "" : ", ") + std::string(e.name) + " " + Str(e.value);
    return out;
}

// A number written where a name belongs must still name something; the game keeps the low byte
// of the plain byte-wide fields and compares list ids as they stand.
void CheckEnumValues(const std::string& file, const Row& row, Diagnostics& d) {
    // The fields of a row lie in the same order as those of its schema, so one index serves both.
    // A row whose fields did not match its schema would be judged by the wrong rules.
    for (size_t i = 0; i < row.schema->fields.size(); ++i) {
        const FieldSchema& fs = row.schema->fields[i];
        const Field& f = row.fields[i];
        // Nested rows bring their own schema and label, so the same function handles them at any
        // depth and the message names the inner row.
        if (fs.enc == Enc::Rows || fs.enc == Enc::Struct) {
            for (const Row& nested : f.rows) CheckEnumValues(file, nested, d);
            continue;
        }
        // Action kinds have their own message; a punishment's ID is never read.
        if (fs.enumKind == EnumKind::None || fs.enumKind == EnumKind::ActType) continue;
        // Receives the value as it was written and not its low byte, so the reader can find the
        // number from the message in the file.
        auto report = [&](int64_t value, int line, const std::string& what) {
            std::string type(EnumTypeName(fs.enumKind));
            d.Error(file, line,
                    row.label + ": " + what + " " + Str(value) + " is none of the " + type +
                        " values, so the game "
                        "does not know what it means; the " +
                        type + " values are: " + ValueList(fs.enumKind));
        };
        // Keeps the low byte where that is all that is used: 257 becomes 1 and -1 becomes 255. The
        // result only serves the comparison.
        auto plain = [&](int32_t v) {
            return ByteWide(fs.enumKind) ? static_cast<int32_t>(static_cast<uint8_t>(v)) : v;
        };
        auto known = [&](int32_t v) { return !EnumNameOf(fs.enumKind, v).empty(); };
        std::string name(fs.name);
        switch (fs.enc) {
            case Enc::Int32:
            case Enc::Byte:
                // There is no test for whether the field was written, so one that was left out is
                // judged by the value it holds by default.
                if (!known(plain(f.i))) report(f.i, WorldIndex::Line(f, row), name);
                break;
            case Enc::IntList:
            case Enc::ByteList:
                // An entry's own line is used only if one was recorded: the list of lines may be
                // shorter than the list of values or hold 0. Entries are counted from 1 in the
                // message.
                for (size_t k = 0; k < f.ints.size(); ++k)
                    if (!known(plain(f.ints[k])))
                        report(
                            f.ints[k],
                            k < f.intLines.size() && f.intLines[k] ? f.intLines[k] : WorldIndex::Line(f, row),
                            name + " entry " + Str(static_cast<int64_t>(k) + 1));
                break;
            case Enc::Item:
            case Enc::ItemList:
                // The ids go to the comparison without being cut to a byte, so 257 is not taken
                // for 1 here even if the kind is byte-wide elsewhere.
                for (size_t k = 0; k < f.items.size(); ++k)
                    if (!known(f.items[k].id))
                        report(f.items[k].id, ItemLine(f.items[k], f, row),
                               name + " entry " + Str(static_cast<int64_t>(k) + 1) + " Id");
                break;
            default:
                break;
        }
    }
}

void CheckValues(const WorldIndex& w, Diagnostics& d) {
    // Driven by the list of schemas, so a table added there is covered without a change here. All
    // sections of a table are walked, unlike in the checks that look at the first one only.
    for (const auto& schema : Tables()) {
        const Table* t = w.Get(schema.name);
        if (!t) continue;
        for (const auto& sec : t->sections)
            for (const auto& row : sec.rows) CheckEnumValues(t->file, row, d);
    }
    const Table* cards = w.Get("card");
    if (!cards) return;
    for (const auto& r : cards->sections.front().rows) {
        const Field& attrs = r.Get("AttributeList");
        std::set<int32_t> seen;
        for (const Item& it : attrs.items) {
            if (!seen.insert(it.id).second) continue;  // only the first entry counts
            // 0 to 4 pass. The message lists the liquids from 1 to 4, so 0 is accepted without
            // being offered as a choice.
            if (it.id == static_cast<int32_t>(ComAttributeType::ContainingWater) &&
                (it.value < 0 || it.value > 4))
                d.Error(cards->file, ItemLine(it, attrs, r),
                        r.label + ": ContainingWater " + Str(it.value) +
                            " is no kind of liquid: 1 water, 2 sea water, 3 dirty water, 4 oil");
            // Only a warning, since the card still works but simply does not burn. 0 and 2 pass; a
            // 1 is reported, because it is easily taken for "on".
            if (it.id == static_cast<int32_t>(ComAttributeType::CombustionStatus) && it.value != 0 &&
                it.value != 2)
                d.Warning(
                    cards->file, ItemLine(it, attrs, r),
                    r.label + ": CombustionStatus " + Str(it.value) +
                        " leaves the card unlit: only 2 means burning; write 0 for a card that starts unlit");
        }
    }
}

// ---------------------------------------------------------------- cards the game knows

void CheckFixedCards(const WorldIndex& w, Diagnostics& d) {
    const Table* cards = w.Get("card");
    if (!cards) return;
    struct Fixed {
        int32_t id;
        CardType type;
        const char* role;
    };
    // Ids that have a fixed meaning in the game, each with the Type that meaning requires. The
    // role is worded to fit into the middle of both messages below.
    static constexpr Fixed kFixed[] = {
        {350, CardType::Burner, "the torch that lights the dark"},
        {427, CardType::Burner, "the small torch that lights the dark"},
        {366, CardType::CookingRange, "the still, whose products the journal counts"},
        {411, CardType::Airdrop, "the supply crate that opens the airdrop offers"},
        {415, CardType::Guide, "the journal that opens the guide"},
    };
    for (const Fixed& f : kFixed) {
        const Row* r = w.Card(f.id);
        // A table without one of these cards is accepted; the rules bind a card only once it has a
        // row.
        if (!r) continue;
        int line = WorldIndex::Line(r->Get("Type"), *r);
        // The burning test is reached only when the Type is right, so a card gets one message at a
        // time. An absent CombustionStatus also differs from 2, so a torch with no such entry is
        // reported just like one with a wrong value.
        if (w.TypeOf(f.id) != f.type)
            d.Error(cards->file, line,
                    r->label + ": the game treats card " + Str(f.id) + " as " + f.role +
                        ", so its Type must be " + NameOfType(f.type) + ", not " +
                        NameOfType(*w.TypeOf(f.id)));
        else if (f.type == CardType::Burner && w.Attribute(f.id, ComAttributeType::CombustionStatus) != 2)
            d.Error(cards->file, line,
                    r->label + ": the game treats card " + Str(f.id) + " as " + f.role +
                        ", so it must burn: give it { Id = \"CombustionStatus\", Value = 2 }");
    }
}

// A container or a cooking range keeps its contents in a holder of its own, made when a new card
// of it starts a stack; a second one that joined the first one's stack would have none.
void CheckHolderCards(const WorldIndex& w, Diagnostics& d) {
    const Table* cards = w.Get("card");
    if (!cards) return;
    for (const auto& r : cards->sections.front().rows) {
        // The Type is cut to its low byte before it becomes an enum value, in line with how
        // CheckEnumValues compares byte-wide fields.
        auto type = static_cast<CardType>(static_cast<uint8_t>(r.Int("Type")));
        if (type != CardType::Cantainer && type != CardType::CookingRange) continue;
        // Mind the sense of this field: a value other than 0 makes each card lie apart, and 0 lets
        // a second card join the stack of the first.
        if (r.Int("IsPile") != 0) continue;
        d.Error(
            cards->file, WorldIndex::Line(r.Get("IsPile"), r),
            r.label + ": a card of Type " + NameOfType(type) +
                " holds cards of its own, so each one must lie apart: give it IsPile = true (a second one "
                "would join the first one's stack with nowhere to keep what is put in it)");
    }
}

// A monster or a forced card that turns up runs its first button by itself: the last of its
// [[action]] rows, since the game offers a card's actions in reverse file order.
void CheckSelfActingCards(const WorldIndex& w, Diagnostics& d) {
    const Table* cards = w.Get("card");
    if (!cards || !w.Has("act")) return;
    for (const auto& r : cards->sections.front().rows) {
        int32_t id = r.Int("Id");
        auto type = static_cast<CardType>(static_cast<uint8_t>(r.Int("Type")));
        if (type != CardType::Monster && type != CardType::ForceWindow) continue;
        // Compares addresses, not ids: the index hands out one row for an id, and any other row
        // with the same id is skipped, so its actions are not reported twice.
        if (w.Card(id) != &r) continue;  // a second row of the id
        const auto& actions = w.ActionsOf(id);
        // Besides being an error of its own, an empty list must stop here, because back() below
        // needs at least one action.
        if (actions.empty()) {
            d.Error(cards->file, WorldIndex::Line(r.Get("Type"), r),
                    r.label + ": a card of Type " + NameOfType(type) +
                        " runs its first action by itself when it turns up, but it has no [[action]]");
            continue;
        }
        // The list is in file order, so its last element is the card's first button. Appending
        // another action to a monster therefore changes what it does by itself.
        const Row& automatic = *actions.back();
        int32_t kind = WorldIndex::KindOf(automatic).id;
        // Only a monster has to fight. For a forced card any kind of action will do, as long as
        // there is one.
        if (type == CardType::Monster && kind != static_cast<int32_t>(ActType::Fight))
            d.Error(FileOf(w, "act"), automatic.line,
                    automatic.label + ": this is the action the monster " + w.CardName(id) +
                        " runs by itself (a card's last [[action]] is its first button), but it is " +
                        EnumNameOrNumber(static_cast<ActType>(kind)) +
                        ", not Fight: put the Fight action last");
    }
}

// ---------------------------------------------------------------- the journal

void CheckQuests(const WorldIndex& w, Diagnostics& d) {
    const Table* quests = w.Get("quest");
    if (!quests) return;
    // The same card that CheckFixedCards requires to be a cooking range; the two ids have to
    // change together.
    constexpr int32_t kStill = 366;
    for (const auto& q : quests->sections.front().rows) {
        int32_t param = q.Int("Param");
        int line = WorldIndex::Line(q.Get("Param"), q);
        if (param != 0 && param != kStill) {
            d.Error(quests->file, line,
                    q.label + ": Param " + Str(param) +
                        " is never reported, so the entry is never done: the game reports 0 (a card turns "
                        "up) and "
                        "366 (a card is taken out of the still)");
            continue;
        }
        // An entry with Param 0 needs no recipe and is finished here. Without the stove or act
        // table the recipes or the lit forms would be unknown, and a product that is made could
        // look as if it were not.
        if (param != kStill || !w.Has("stove") || !w.Has("act")) continue;
        // The still and the forms lighting turns it into.
        std::set<int32_t> stills{kStill};
        // Looks one step ahead: the forms the still itself is lit into are added, but not what
        // those might be lit into in turn.
        for (const Row* i : w.InteractionsOn(kStill)) {
            const Extra& k = WorldIndex::KindOf(*i);
            if (k.id == static_cast<int32_t>(ActType::Ignite) ||
                k.id == static_cast<int32_t>(ActType::IgniteSelf))
                stills.insert(k.param);
        }
        int32_t target = q.Int("TargetId");
        bool made = false;
        for (int32_t s : stills)
            for (const Row* r : w.RecipesOf(s)) {
                // Counts on every recipe having an EffectInfo row, as the ingredient lists of the
                // cooking check do; only the first of them is read.
                const Row& e = r->Get("EffectInfo").rows.front();
                const auto& extra = e.Get("ExtraList").ints;
                // Either the main product or a by-product will do: with TargetId 5 and ExtraList 7
                // and 8, an entry waiting for card 8 is satisfied. One such recipe among all forms
                // of the still is enough, hence the |= across both loops.
                made |= e.Int("TargetId") == target ||
                        std::find(extra.begin(), extra.end(), target) != extra.end();
            }
        if (!made)
            d.Error(quests->file, WorldIndex::Line(q.Get("TargetId"), q),
                    q.label + ": it is done when " + w.CardName(target) +
                        " is taken out of the still, but no recipe of the still makes it, so the entry is "
                        "never done");
    }
}

// ---------------------------------------------------------------- places

void CheckSceneRoads(const WorldIndex& w, Diagnostics& d) {
    // Roads come from what cards can turn up where: with any of the tables behind that unread,
    // a place could look cut off that is not.
    for (const char* t : {"card", "act", "search", "stove", "blueprint", "timesearch", "common"})
        if (!w.Has(t)) return;
    const Table* scenes = w.Get("scene");
    auto startValue = w.CommonWhole(CommonType::DefaultScene);
    if (!scenes || !startValue) return;
    int32_t start = *startValue;
    if (!w.Scene(start)) return;  // reported as a missing scene
    SceneMap map = MapScenes(w);
    // Everything a player can get to from the starting scene. Both halves of the check use it: the
    // first reports scenes outside it, the second looks only at roads that start inside it.
    std::set<int32_t> reach = map.Reachable(start);
    for (const auto& s : scenes->sections.front().rows) {
        int32_t id = s.Int("SceneId");
        // The address comparison leaves out further rows with the same id, so a scene is reported
        // once.
        if (reach.count(id) || w.Scene(id) != &s) continue;
        // Lists where the roads into the scene begin, without roads from the scene to itself.
        // Those starts must be out of reach too, or this scene would not be. With roads 1 to 2, 3
        // to 4 and 4 to 3 and a start in 1, scenes 3 and 4 are both reported, and each names the
        // other.
        std::string from;
        for (const Road& r : map.roads)
            if (r.to == id && r.from != id) from += (from.empty() ? "" : ", ") + Str(r.from);
        d.Error(
            scenes->file, s.line,
            s.label + " cannot be reached: no road from the start " + w.SceneName(start) + " leads to " +
                w.SceneName(id) +
                (from.empty()
                     ? ""
                     : " (the roads into it start in scenes that cannot be reached either: " + from + ")") +
                ". Give a scene the player can reach a road sign, a card with a Goto action to scene " +
                Str(id) + ", in its DefaultList or among its finds",
            Cause::FollowUp);
    }
    // Remembers the result for each destination, because many roads may lead to the same scene and
    // following the map anew for each would repeat the work.
    std::map<int32_t, std::set<int32_t>> back;  // scene -> scenes it leads back to
    std::set<std::pair<int32_t, int32_t>> told;
    for (const Road& r : map.roads) {
        // Leaves out roads the player cannot get to, roads to scenes without a row, and roads that
        // stay in their scene. None of them can trap anybody.
        if (!reach.count(r.from) || !w.Scene(r.to) || r.from == r.to) continue;
        auto it = back.find(r.to);
        if (it == back.end()) it = back.emplace(r.to, map.Reachable(r.to)).first;
        // A way back may take any number of steps: with roads 1 to 2, 2 to 3 and 3 to 1 none is
        // reported. The pair is remembered only once no way back was found, so two road signs from
        // 1 to 2 give one warning, at the first of them.
        if (it->second.count(r.from) || !told.insert({r.from, r.to}).second) continue;
        d.Warning(
            FileOf(w, "act"), r.action->line,
            r.action->label + ": the road from " + w.SceneName(r.from) + " to " + w.SceneName(r.to) +
                " is one way: nothing there leads back. If that is meant (an ending, a fall), leave it; "
                "otherwise give " +
                w.SceneName(r.to) + " a road sign back");
    }
}

// ---------------------------------------------------------------- pictures

void CheckIcons(const WorldIndex& w, const Companions& c, Diagnostics& d) {
    const Table* cards = w.Get("card");
    if (!cards || c.picturesFile.empty()) return;
    // These views point into the keys of the picture map. The loop below binds by reference for
    // that reason; with a copy they would dangle after each round.
    std::vector<std::string_view> names;
    for (const auto& [name, line] : c.pictures) names.push_back(name);
    for (const auto& r : cards->sections.front().rows) {
        const Field& icon = r.Get("Icon");
        int line = WorldIndex::Line(icon, r);
        // An empty Icon is only a warning, as the card merely stays without a picture. A name that
        // matches no picture is an error further down.
        if (icon.s.empty()) {
            d.Warning(cards->file, line, r.label + ": no Icon, so its face shows no picture");
            continue;
        }
        if (c.pictures.count(icon.s)) continue;
        std::string msg = r.label + ": Icon " + Quote(icon.s) + " is not a picture of the UI package (" +
                          c.picturesFile + ")";
        // A suggestion is added only if some picture name is close enough to what was written;
        // otherwise the message goes straight on to the advice.
        if (auto near = NearestWord(icon.s, names)) msg += "; did you mean " + Quote(*near) + "?";
        msg += "; add <picture name=" + Quote(icon.s) + " emoji=\"...\"/> there, or name one of its pictures";
        d.Error(cards->file, line, msg);
    }
}

}  // namespace

// The one entry point: the checks above are local to this file, so a new one has no effect until
// it is called here. They pass no results to one another and share only the index, the companion
// files and the list of messages, which fills in the order of these calls.
void CheckRules(const WorldIndex& w, const Companions& companions, Diagnostics& d) {
    CheckValues(w, d);
    CheckFixedCards(w, d);
    CheckDescriptions(w, d);
    CheckLinks(w, d);
    CheckIcons(w, companions, d);
    CheckHeldCards(w, d);
    CheckInteractionPairs(w, d);
    CheckSelfActingCards(w, d);
    CheckHolderCards(w, d);
    CheckHunts(w, d);
    CheckActionTimes(w, d);
    CheckTravelSlowdowns(w, d);
    CheckOtherTimes(w, d);
    CheckCookingRanges(w, d);
    CheckSearchItems(w, d);
    CheckQuests(w, d);
    CheckSceneRoads(w, d);
    CheckTips(companions, d);
}

}  // namespace tablec
