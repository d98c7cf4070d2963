/*
 * Brings a loaded player's attribute list into line with the attribute table, editing the record
 * in place. Refusals that rest on what the file itself held come first, then unknown attributes
 * go, absent ones are added, and the values are held to range last. The later steps lean on the
 * earlier ones, so their order matters. A refusal can leave the record already changed and notes
 * already added.
 */
#include "logic/datarecord/SaveCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "common/GameEnums.h"
#include "data/StaticData.h"

namespace {

std::string Named(const AttributeInfo* info, int32_t id) {
    const std::string number = "attribute " + std::to_string(id);
    return info && !info->Name.empty() ? info->Name + " (" + number + ")" : number;
}

// Whole values print without decimals, 40 as "40"; others get nine significant digits, enough to
// tell any two floats apart.
std::string Number(float value) {
    char text[64];
    const double v = value;
    std::snprintf(text, sizeof text, v == std::trunc(v) && std::fabs(v) < 1e15 ? "%.0f" : "%.9g", v);
    return text;
}

}  // namespace

namespace SaveCheck {

bool Player(GameDataRecord& record, std::vector<std::string>& notes, std::string& error) {
    if (!record.m_PlayerData) record.m_PlayerData = std::make_shared<PlayerDataRecord>();
    auto& list = record.m_PlayerData->m_List;
    // Every loop below dereferences its entries, so the nulls go first.
    std::erase(list, nullptr);
    if (list.empty()) {
        error = "the save holds no player: the player record is missing or has no attributes";
        return false;
    }
    const AttributeDataMgr& table = StaticData::AttributeMgr();
    std::map<int32_t, int> seen;
    for (const auto& a : list) {
        // Runs before unknown ids are dropped, so a repeated id is refused even when the table
        // lacks it.
        if (++seen[a->m_AttributeId] == 2) {
            error = "the player's " + Named(table.GetAttribute(a->m_AttributeId), a->m_AttributeId) +
                    " is saved twice";
            return false;
        }
    }
    constexpr int32_t kHealth = static_cast<int32_t>(AttributeType::Blood);
    // Must come before the filling loop, which would otherwise supply the missing health at its
    // default.
    if (table.GetAttribute(kHealth) && !seen.count(kHealth)) {
        error = "the save has no " + Named(table.GetAttribute(kHealth), kHealth) + " for the player";
        return false;
    }
    // An attribute the tables no longer have has nothing to show it or to act on it.
    std::erase_if(list, [&](const AttributeDataRecordPtr& a) {
        if (table.GetAttribute(a->m_AttributeId)) return false;
        notes.push_back("the player's attribute " + std::to_string(a->m_AttributeId) +
                        " is not in the attribute table and is left out");
        return true;
    });
    // Reached only when the table has no health row; otherwise the health entry has survived.
    if (list.empty()) {
        error = "the save holds no player: none of its attributes is in the attribute table";
        return false;
    }
    // Added values pass through the range check below as well.
    for (const AttributeInfo* info : table.AllAttributes()) {
        if (seen.count(info->Id)) continue;
        auto added = std::make_shared<AttributeDataRecord>();
        added->m_AttributeId = info->Id;
        added->m_nValue = static_cast<float>(info->Default);
        list.push_back(added);
        seen[info->Id] = 1;
        notes.push_back("the save has no " + Named(info, info->Id) + " for the player; it starts at " +
                        std::to_string(info->Default));
    }
    for (const auto& a : list) {
        const AttributeInfo* info = table.GetAttribute(a->m_AttributeId);
        // A gain may carry an attribute that can go beyond its maximum past it, never twice over.
        const float most = static_cast<float>(std::max(0, info->MaxValue)) * (info->IsBeyond ? 2.0f : 1.0f);
        const float held = std::clamp(a->m_nValue, 0.0f, most);
        if (held == a->m_nValue) continue;
        notes.push_back("the player's " + Named(info, info->Id) + " " + Number(a->m_nValue) +
                        (a->m_nValue < 0.0f ? " is below 0" : " is above its maximum " + Number(most)) +
                        "; it is set to " + Number(held));
        a->m_nValue = held;
    }
    return true;
}

}  // namespace SaveCheck
