#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "common/GameEnums.h"
#include "logic/blueprint/BluePrintData.h"
#include "logic/datarecord/GameRecords.h"
#include "logic/scene/OrderedMap.h"

// Every blueprint of the game and the one being studied. A locked blueprint unlocks when its
// card first reaches the world; study advances with game time, one blueprint at a time.
class BluePrintLogic {
public:
    static void OnInit();
    static void OnDestroy();
    static BluePrintManagerRecordPtr SaveRecord();
    static void ApplyRecord(BluePrintManagerRecordPtr record);

    static void CheckUnlockBluePrint(int32_t cardId);
    static std::vector<BluePrintDataPtr> GetBluePrintListByType(BluePrintType type);
    static BluePrintDataPtr GetBluePrint(int32_t id);
    static void CheckBluePrintProgress(int32_t minutes);
    static void StartBluePrint(const BluePrintDataPtr& bp);
    static void StopBluePrint();

    static const BluePrintDataPtr& CurStudyingBluePrint() { return s_CurStudyingBluePrint; }
    static const OrderedMap<int32_t, BluePrintDataPtr>& BluePrintMap() { return s_dicBluePrintMap; }
    static const std::unordered_map<int32_t, std::vector<const BluePrintInfo*>>& UnlockMap() {
        return s_dicUnlockMap;
    }

    // Observer of the unlock reports, for the rules that follow them (and for tests).
    static inline std::function<void(int32_t)> s_OnCheckUnlock;

private:
    static OrderedMap<int32_t, BluePrintDataPtr> s_dicBluePrintMap;
    static std::unordered_map<int32_t, std::vector<const BluePrintInfo*>> s_dicUnlockMap;
    static BluePrintDataPtr s_CurStudyingBluePrint;
    static BluePrintManagerRecordPtr s_ManagerRecord;
    static std::vector<const BluePrintInfo*> s_TempCheckUnlockList;
};
