#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "logic/datarecord/WorldRecords.h"
#include "logic/player/AttributeData.h"

class ItemInfo;

// Why the player's health ran out: the attribute whose emptiness wore it down (hunger `Food`,
// thirst `Water`, `Energy`, cold `Warmth`; of several, the one that took the most health over
// the last day), or `Blood` itself when health was taken at once (a fight, when `fight` is set,
// or a wound: a bad meal, a hard climb).
struct DeathCause {
    AttributeType attribute = AttributeType::None;
    bool fight = false;

    bool operator==(const DeathCause&) const = default;
    // "hunger", "thirst", "exhaustion", "cold", "fight", "wounds"; "" before any death.
    std::string Name() const;
};

// The player: five attributes that drift with time and actions, and the carried weight that
// sets the bearing state.
class PlayerLogic {
public:
    static void OnInit();
    static void ApplyRecord(std::shared_ptr<PlayerDataRecord> record);
    static std::shared_ptr<PlayerDataRecord> SaveRecord();
    static void OnDestroy();
    // What OnDestroy keeps (the weight bounds, the bearing, the death flag), back as a fresh
    // process has it. Only StartState::Restore calls it.
    static void RestoreStartState();

    static AttributeDataPtr GetAttributeData(AttributeType type);
    static void ReduceAttribute(AttributeType type, float value);
    static void ReduceAttribute(const std::vector<ItemInfo>& list);
    static void AddAttribute(AttributeType type, float value);
    static void AddAttribute(const std::vector<ItemInfo>& list);
    static void CheckSpendTime(int32_t minutes);
    static void PunishEvent(int32_t minutes);
    static void CheckDeath();
    static bool CheckBeatEvent(const std::vector<ItemInfo>& negativeList, int32_t minutes);
    static void Revive();
    // A fight takes health: as ReduceAttribute(Blood, wound), and a death by it is the fight's.
    static void WoundInFight(float wound);
    // Why the last death came (none while the player has not died since the game began).
    static const DeathCause& LastDeathCause() { return s_DeathCause; }

    static void ChangeBearing(float weight);
    static void AddBearing(float weight);
    static void ReduceBearing(float weight);

    static const std::vector<AttributeDataPtr>& AttributeList() { return m_AttributeList; }
    static float CurWeight() { return m_CurWeight; }
    static const std::shared_ptr<PlayerDataRecord>& PlayerData() { return m_PlayerData; }
    static bool IsDeath() { return s_IsDeath; }
    static BearingType CurBearingType() { return s_eBearingType; }

private:
    static void ReadThresholds();
    static void CheckBearingState();
    static void ReduceWithoutDeathCheck(AttributeType type, float value);

    static std::vector<AttributeDataPtr> m_AttributeList;
    static float m_CurWeight;
    static int32_t m_NormalWeight;
    static int32_t m_YellowWeight;
    static int32_t m_RedWeight;
    static BearingType s_eBearingType;
    static std::shared_ptr<PlayerDataRecord> m_PlayerData;
    static bool s_IsDeath;
    // What took health last, and what the death it brought was put down to.
    static DeathCause s_HealthTakenBy;
    static DeathCause s_DeathCause;
    // Health drained by exhausted attributes, by the minute of game time (counted by the ticks
    // since the game began) it was taken, for the last day.
    struct Drain {
        int64_t at = 0;
        AttributeType attribute = AttributeType::None;
        int64_t amount = 0;
    };
    static constexpr int64_t kDrainMemoryMinutes = 24 * 60;
    static std::deque<Drain> s_Drains;
    static int64_t s_DrainClock;
};
