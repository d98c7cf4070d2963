/*
 * Keeps the player's attributes, carried weight and death state in static fields. Passing time
 * enters through CheckSpendTime: attributes drift, warmth follows, PunishEvent turns empty
 * attributes into health loss, and CheckDeath ends the life once Blood is gone. The losses handled
 * here note their cause in s_HealthTakenBy first, because CheckDeath copies that note as the
 * reason of the death. OnInit or ApplyRecord has to fill the attribute list beforehand; with an
 * empty list the lookups give null and changes do nothing.
 */
#include "logic/player/PlayerLogic.h"

#include <map>

#include "common/Log.h"
#include "common/MessengerEventDef.h"
#include "common/UIWindows.h"
#include "logic/player/WarmthRule.h"
#include "logic/run/RunLogic.h"
#include "logic/scene/TableAccess.h"
#include "logic/scene/WorldTypes.h"

std::vector<AttributeDataPtr> PlayerLogic::m_AttributeList;
float PlayerLogic::m_CurWeight = 0.0f;
int32_t PlayerLogic::m_NormalWeight = 0;
int32_t PlayerLogic::m_YellowWeight = 0;
int32_t PlayerLogic::m_RedWeight = 0;
BearingType PlayerLogic::s_eBearingType = BearingType::Normal;
std::shared_ptr<PlayerDataRecord> PlayerLogic::m_PlayerData;
bool PlayerLogic::s_IsDeath = false;
DeathCause PlayerLogic::s_HealthTakenBy;
DeathCause PlayerLogic::s_DeathCause;
std::deque<PlayerLogic::Drain> PlayerLogic::s_Drains;
int64_t PlayerLogic::s_DrainClock = 0;

// A fight is tested first because its attribute is Blood, which would otherwise come out as wounds
// through the default.
std::string DeathCause::Name() const {
    if (fight) return "fight";
    switch (attribute) {
        case AttributeType::None:
            return "";
        case AttributeType::Food:
            return "hunger";
        case AttributeType::Water:
            return "thirst";
        case AttributeType::Energy:
        case AttributeType::Strength:
            return "exhaustion";
        case AttributeType::Warmth:
            return "cold";
        default:
            return "wounds";
    }
}

// Each field is the exclusive upper bound of the bearing state it is named after, so the weight
// where red begins closes yellow. The casts drop fractions.
void PlayerLogic::ReadThresholds() {
    m_NormalWeight = static_cast<int32_t>(Tables::Common(CommonType::NormalBearing));
    m_YellowWeight = static_cast<int32_t>(Tables::Common(CommonType::RedBearing));
    m_RedWeight = static_cast<int32_t>(Tables::Common(CommonType::OverWeight));
}

void PlayerLogic::OnInit() {
    m_AttributeList.clear();
    for (const AttributeInfo* info : Tables::AllAttributes())
        m_AttributeList.push_back(std::make_shared<AttributeData>(info));
    m_PlayerData = std::make_shared<PlayerDataRecord>();
    s_IsDeath = false;
    s_HealthTakenBy = {};
    s_Drains.clear();
    s_DeathCause = {};
    ReadThresholds();
}

void PlayerLogic::ApplyRecord(std::shared_ptr<PlayerDataRecord> record) {
    m_PlayerData = record ? std::move(record) : std::make_shared<PlayerDataRecord>();
    m_AttributeList.clear();
    for (const auto& entry : m_PlayerData->m_List)
        if (entry) m_AttributeList.push_back(std::make_shared<AttributeData>(entry));
    // A save from before an attribute was added to the table (warmth) lacks it: it starts at
    // its start value, after the saved ones.
    for (const AttributeInfo* info : Tables::AllAttributes())
        if (info && !GetAttributeData(static_cast<AttributeType>(info->Id)))
            m_AttributeList.push_back(std::make_shared<AttributeData>(info));
    s_IsDeath = false;
    s_HealthTakenBy = {};
    s_Drains.clear();
    s_DeathCause = {};
    ReadThresholds();
}

std::shared_ptr<PlayerDataRecord> PlayerLogic::SaveRecord() {
    if (!m_PlayerData) m_PlayerData = std::make_shared<PlayerDataRecord>();
    m_PlayerData->m_List.clear();
    for (const auto& attribute : m_AttributeList) m_PlayerData->m_List.push_back(attribute->SaveRecord());
    return m_PlayerData;
}

void PlayerLogic::RestoreStartState() {
    OnDestroy();
    m_NormalWeight = 0;
    m_YellowWeight = 0;
    m_RedWeight = 0;
    s_eBearingType = BearingType::Normal;
    s_IsDeath = false;
    s_HealthTakenBy = {};
    s_Drains.clear();
    s_DeathCause = {};
}

void PlayerLogic::OnDestroy() {
    m_AttributeList.clear();
    m_PlayerData.reset();
    m_CurWeight = 0.0f;
}

AttributeDataPtr PlayerLogic::GetAttributeData(AttributeType type) {
    for (const auto& attribute : m_AttributeList)
        if (attribute->AttributeId() == type) return attribute;
    return nullptr;
}

// Notes a loss of Blood as a wound but leaves CheckDeath to the caller, so that WoundInFight can
// correct the cause and a list of losses ends in a single check.
void PlayerLogic::ReduceWithoutDeathCheck(AttributeType type, float value) {
    auto attribute = GetAttributeData(type);
    if (!attribute) return;
    if (type == AttributeType::Blood && value > 0.0f) s_HealthTakenBy = {AttributeType::Blood, false};
    attribute->ReduceValue(value);
}

void PlayerLogic::WoundInFight(float wound) {
    ReduceWithoutDeathCheck(AttributeType::Blood, wound);
    // Has to come after the reduction, which has just noted a plain wound, and before CheckDeath,
    // which copies the note.
    if (wound > 0.0f) s_HealthTakenBy = {AttributeType::Blood, true};
    CheckDeath();
}

void PlayerLogic::ReduceAttribute(AttributeType type, float value) {
    ReduceWithoutDeathCheck(type, value);
    CheckDeath();
}

void PlayerLogic::ReduceAttribute(const std::vector<ItemInfo>& list) {
    for (const auto& item : list)
        ReduceWithoutDeathCheck(static_cast<AttributeType>(item.Id), static_cast<float>(item.Value));
    CheckDeath();
}

void PlayerLogic::AddAttribute(AttributeType type, float value) {
    if (auto attribute = GetAttributeData(type)) attribute->AddValue(value);
}

void PlayerLogic::AddAttribute(const std::vector<ItemInfo>& list) {
    for (const auto& item : list)
        AddAttribute(static_cast<AttributeType>(item.Id), static_cast<float>(item.Value));
}

// Drift and warmth go first so that an attribute they empty is punished in the same call, for the
// full minutes. CheckDeath then sees the health left after all of it.
void PlayerLogic::CheckSpendTime(int32_t minutes) {
    for (const auto& attribute : m_AttributeList) attribute->CheckSpendTime(minutes);
    WarmthRule::CheckSpendTime(minutes);
    PunishEvent(minutes);
    CheckDeath();
}

// Sums the health change from attributes standing at 0, using the first entry of each PunishList.
// Param is a period in minutes and Value the change per whole period: with Value -2 and Param 15,
// 40 minutes hold 2 periods and give -4. The 10 minutes left over are not carried on.
void PlayerLogic::PunishEvent(int32_t minutes) {
    int32_t total = 0;
    s_DrainClock += minutes;
    for (const auto& attribute : m_AttributeList) {
        const AttributeInfo* info = attribute->CurAttributeInfo();
        if (attribute->CurValue() != 0.0f || !info || info->PunishList.empty()) continue;
        const auto& punish = info->PunishList.front();
        if (punish.Param == 0) continue;
        const int32_t drain = punish.Value * (minutes / punish.Param);
        total += drain;
        if (drain < 0) s_Drains.push_back({s_DrainClock, attribute->AttributeId(), -drain});
    }
    // What drained health over the last day: a death by exhaustion is put down to the most of it
    // (the night's cold that took most of it, not the hunger that took the last point).
    while (!s_Drains.empty() && s_Drains.front().at <= s_DrainClock - kDrainMemoryMinutes)
        s_Drains.pop_front();
    auto blood = GetAttributeData(AttributeType::Blood);
    if (!blood || total == 0) return;
    // The cause comes from the remembered drains, not from this call alone: with 30 taken by
    // Warmth and 12 by Food it is Warmth, even if only Food drained now. The strict comparison
    // leaves a tie with the type that comes first in the map.
    if (total < 0) {
        std::map<AttributeType, int64_t> taken;
        for (const Drain& d : s_Drains) taken[d.attribute] += d.amount;
        AttributeType most = AttributeType::None;
        for (const auto& [type, amount] : taken)
            if (most == AttributeType::None || amount > taken[most]) most = type;
        if (most != AttributeType::None) s_HealthTakenBy = {most, false};
    }
    // Applied directly to Blood, since ReduceWithoutDeathCheck would replace the cause just noted
    // with a plain wound.
    float value = blood->CurValue() + static_cast<float>(total);
    if (value < 0.0f) value = 0.0f;
    blood->ApplyData(value);
}

// Does nothing while Blood is above 0 or missing. Flag and cause are set before the calls that
// announce the death, so IsDeath and LastDeathCause already answer for it.
void PlayerLogic::CheckDeath() {
    auto blood = GetAttributeData(AttributeType::Blood);
    if (!blood || blood->CurValue() > 0.0f) return;
    s_IsDeath = true;
    s_DeathCause = s_HealthTakenBy;
    Log::Error("death");
    RunLogic::OnDeath();
    BroadcastWorldEvent(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH);
    UIWindows::ShowLoseWindow();
}

namespace {

// Forecasts drift without changing the attribute. Id is the period in minutes: from 10, with Id 15
// and Value -2, 40 minutes give 6. The result is not held at 0, because CheckBeatEvent looks for
// values below it.
float ValueAfterTime(const AttributeDataPtr& attribute, int32_t minutes) {
    if (!attribute) return 0.0f;
    float value = attribute->CurValue();
    if (const AttributeInfo* info = attribute->CurAttributeInfo()) {
        for (const auto& change : info->BaseChange)
            if (change.Id != 0) value += static_cast<float>((minutes / change.Id) * change.Value);
    }
    return value;
}

}  // namespace

// Tells whether an action of this length and cost would push Strength or Energy below 0; nothing
// is spent. Reaching exactly 0 is allowed: 5 left after the drift covers a cost of 5 but not 6.
bool PlayerLogic::CheckBeatEvent(const std::vector<ItemInfo>& negativeList, int32_t minutes) {
    float strength = ValueAfterTime(GetAttributeData(AttributeType::Strength), minutes);
    if (strength < 0.0f) return true;
    float energy = ValueAfterTime(GetAttributeData(AttributeType::Energy), minutes);
    if (energy < 0.0f) return true;
    for (const auto& item : negativeList) {
        if (item.Id == static_cast<int32_t>(AttributeType::Strength)) {
            strength -= static_cast<float>(item.Value);
        } else if (item.Id == static_cast<int32_t>(AttributeType::Energy)) {
            energy -= static_cast<float>(item.Value);
        }
    }
    return strength < 0.0f || energy < 0.0f;
}

// Each attribute gets its table default times the common factor: 0.5 and a default of 100 give 50.
// Old drains are dropped so that they cannot be blamed for a later death.
void PlayerLogic::Revive() {
    s_IsDeath = false;
    s_Drains.clear();
    const float factor = Tables::Common(CommonType::Revive);
    for (const auto& attribute : m_AttributeList) {
        const AttributeInfo* info = attribute->CurAttributeInfo();
        attribute->ApplyData(factor * static_cast<float>(info ? info->Default : 0));
    }
    SaveRecord();
    BroadcastWorldEvent(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH);
}

void PlayerLogic::ChangeBearing(float weight) {
    m_CurWeight = weight;
    CheckBearingState();
    BroadcastWorldEvent(MessengerEventDef::PLAYER_BEARING_REFRESH);
}

void PlayerLogic::AddBearing(float weight) {
    m_CurWeight += weight;
    CheckBearingState();
    BroadcastWorldEvent(MessengerEventDef::PLAYER_BEARING_REFRESH);
}

void PlayerLogic::ReduceBearing(float weight) {
    if (m_CurWeight > 0.0f) {
        m_CurWeight -= weight;
    } else {
        m_CurWeight = 0.0f;
    }
    CheckBearingState();
    BroadcastWorldEvent(MessengerEventDef::PLAYER_BEARING_REFRESH);
}

// A weight equal to a bound belongs to the heavier state: with bounds 20, 30 and 40, a weight of
// 20 is Yellow and 40 is OverWeight.
void PlayerLogic::CheckBearingState() {
    const float w = m_CurWeight;
    if (w < static_cast<float>(m_NormalWeight)) {
        s_eBearingType = BearingType::Normal;
    } else if (w < static_cast<float>(m_YellowWeight)) {
        s_eBearingType = BearingType::Yellow;
    } else if (w < static_cast<float>(m_RedWeight)) {
        s_eBearingType = BearingType::Red;
    } else {
        s_eBearingType = BearingType::OverWeight;
    }
}
