#include "logic/player/PlayerLogic.h"

#include "common/Log.h"
#include "common/MessengerEventDef.h"
#include "common/UIWindows.h"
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
    ReadThresholds();
}

void PlayerLogic::ApplyRecord(std::shared_ptr<PlayerDataRecord> record) {
    m_PlayerData = record ? std::move(record) : std::make_shared<PlayerDataRecord>();
    m_AttributeList.clear();
    for (const auto& entry : m_PlayerData->m_List)
        if (entry) m_AttributeList.push_back(std::make_shared<AttributeData>(entry));
    s_IsDeath = false;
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

void PlayerLogic::ReduceWithoutDeathCheck(AttributeType type, float value) {
    if (auto attribute = GetAttributeData(type)) attribute->ReduceValue(value);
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

void PlayerLogic::CheckSpendTime(int32_t minutes) {
    for (const auto& attribute : m_AttributeList) attribute->CheckSpendTime(minutes);
    PunishEvent(minutes);
    CheckDeath();
}

void PlayerLogic::PunishEvent(int32_t minutes) {
    int32_t total = 0;
    for (const auto& attribute : m_AttributeList) {
        const AttributeInfo* info = attribute->CurAttributeInfo();
        if (attribute->CurValue() != 0.0f || !info || info->PunishList.empty()) continue;
        const auto& punish = info->PunishList.front();
        if (punish.Param == 0) continue;
        total += punish.Value * (minutes / punish.Param);
    }
    auto blood = GetAttributeData(AttributeType::Blood);
    if (!blood || total == 0) return;
    float value = blood->CurValue() + static_cast<float>(total);
    if (value < 0.0f) value = 0.0f;
    blood->ApplyData(value);
}

void PlayerLogic::CheckDeath() {
    auto blood = GetAttributeData(AttributeType::Blood);
    if (!blood || blood->CurValue() > 0.0f) return;
    s_IsDeath = true;
    Log::Error("death");
    RunLogic::OnDeath();
    BroadcastWorldEvent(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH);
    UIWindows::ShowLoseWindow();
}

namespace {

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

void PlayerLogic::Revive() {
    s_IsDeath = false;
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
