#pragma once

#include <memory>

#include "logic/datarecord/GameRecords.h"
#include "logic/datarecord/WorldRecords.h"

// The root of a saved game: one branch per manager.
class GameDataRecord {
public:
    // Asks every manager for its record: clock, player, scenes, hand, blueprints, advertisement
    // counters, guide, and last the journal (its random source and ids as they are now).
    void SavePalyerData();
    // Hands the branches back: the journal first (the random source and the ids the others go
    // on from), then player, scenes, hand, clock, blueprints, advertisement counters, guide. The player's
    // weight limits exist before the hand adds its weight, and the scenes exist before the hand and the clock
    // look into them.
    void ApplyData();

    std::shared_ptr<PlayerDataRecord> m_PlayerData;
    GameTimeRecordPtr m_CurTime;
    SceneManagerRecordPtr m_SceneManagerData;
    StoveManagerRecordPtr m_StoveManagerData;
    BluePrintManagerRecordPtr m_BluePrintManagerData;
    GuideRecordPtr m_GuideManagerData;
    AdDataRecordPtr m_AdDataRecord;
    RunRecordPtr m_RunData;
};
using GameDataRecordPtr = std::shared_ptr<GameDataRecord>;
