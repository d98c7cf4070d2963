#include "logic/act/ActSummary.h"

#include <map>
#include <vector>

#include "common/GameEnums.h"
#include "common/GameFunc.h"
#include "common/GameValue.h"
#include "data/StaticData.h"
#include "data/attribute/AttributeDataMgr.h"
#include "data/attribute/AttributeInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"

namespace {

std::string CardName(int32_t id) {
    const CardInfo* info = StaticData::CardMgr().GetCardInfo(id);
    return info ? info->Name : std::string();
}

std::string AttributeName(int32_t id) {
    const AttributeInfo* info = StaticData::AttributeMgr().GetAttribute(id);
    return info ? info->Name : std::string();
}

// A whole number with its sign ("+2", "-3"); the minus is the typographic one.
std::string Signed(int64_t n) {
    return (n < 0 ? "\u2212" : "+") + std::to_string(n < 0 ? -n : n);
}

void Join(std::string& line, const std::string& part) {
    if (part.empty()) return;
    if (!line.empty()) line += "  ";
    line += part;
}

// "1 h 30 min", in the texts' own words for hours and minutes.
std::string TimeText(int32_t minutes) {
    std::string text = GameFunc::GetSpendTimeDetailTips(minutes);
    const size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

}  // namespace

namespace ActSummary {

std::string Line(const ActOutcome& out) {
    if (!out.Done()) return {};
    std::string line;

    // Cards, in the order they first took part; a card that came and went the same number of
    // times (a vessel emptied and put back) is not told.
    std::vector<int32_t> order;
    std::map<int32_t, int64_t> net;
    auto count = [&](int32_t id, int64_t n) {
        if (id == 0 || n == 0) return;
        if (!net.count(id)) order.push_back(id);
        net[id] += n;
    };
    for (const ActCardChanged& change : out.changed) {
        const std::string from = CardName(change.from);
        const std::string to = CardName(change.to);
        if (!from.empty() && !to.empty() && change.from != change.to) Join(line, from + " \u2192 " + to);
    }
    for (const TempData& card : out.gained) count(card.Id(), card.Num());
    for (const ActCardLost& card : out.lost) count(card.cardId, -static_cast<int64_t>(card.count));
    for (int32_t id : order) {
        const std::string name = CardName(id);
        if (net[id] != 0 && !name.empty()) Join(line, Signed(net[id]) + " " + name);
    }

    // The time: the action's own, and every quarter hour of a rest it began.
    int32_t minutes = 0;
    std::map<int32_t, int64_t> attributes;
    std::vector<int32_t> attributeOrder;
    auto attribute = [&](int32_t id, int64_t n) {
        if (id == static_cast<int32_t>(AttributeType::SpendTime) || n == 0) return;
        if (!attributes.count(id)) attributeOrder.push_back(id);
        attributes[id] += n;
    };
    for (const ActStep& step : out.steps) {
        if (step.kind == ActStepKind::SpendTime && step.minutes > 0) minutes += step.minutes;
        if (step.kind == ActStepKind::Rest) {
            minutes += step.count * GameValue::EACH_TIME;
            for (const ItemInfo& gain : step.gains)
                attribute(gain.Id, static_cast<int64_t>(gain.Value) * step.count);
        }
    }
    if (minutes > 0) Join(line, "\u2212" + TimeText(minutes));

    for (const ItemInfo& gain : out.gains) attribute(gain.Id, gain.Value);
    for (const ItemInfo& cost : out.costs) attribute(cost.Id, -static_cast<int64_t>(cost.Value));
    for (int32_t id : attributeOrder) {
        const std::string name = AttributeName(id);
        if (attributes[id] != 0 && !name.empty()) Join(line, Signed(attributes[id]) + " " + name);
    }
    return line;
}

}  // namespace ActSummary
