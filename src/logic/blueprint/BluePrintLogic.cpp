/*
 * Builds the set of blueprints either from the table (OnInit) or from a save (ApplyRecord), and
 * moves each one through its study states. Locked blueprints are indexed by the card that unlocks
 * them, so a card report costs one lookup. At most one blueprint is held as current, and game time
 * goes to that one alone. The index and the current blueprint are not saved but worked out again
 * from each blueprint's progress.
 */
#include "logic/blueprint/BluePrintLogic.h"

#include "common/Log.h"
#include "data/StaticData.h"
#include "logic/scene/WorldTypes.h"

OrderedMap<int32_t, BluePrintDataPtr> BluePrintLogic::s_dicBluePrintMap;
// Several blueprints may wait for one card, hence a list per card id. The rows are borrowed
// pointers that nothing here frees, so the index has to be emptied before the tables are unloaded.
std::unordered_map<int32_t, std::vector<const BluePrintInfo*>> BluePrintLogic::s_dicUnlockMap;
BluePrintDataPtr BluePrintLogic::s_CurStudyingBluePrint;
BluePrintManagerRecordPtr BluePrintLogic::s_ManagerRecord;
std::vector<const BluePrintInfo*> BluePrintLogic::s_TempCheckUnlockList;

void BluePrintLogic::OnInit() {
    s_dicBluePrintMap.Clear();
    s_dicUnlockMap.clear();
    s_CurStudyingBluePrint.reset();
    for (const BluePrintInfo* info : StaticData::BluePrintMgr().BluePrintList()) {
        auto bp = std::make_shared<BluePrintData>(info);
        // These blueprints can be made from the start and wait for no card, so they stay out of
        // the index.
        if (info->UnlockInfo.Id == 1) {
            bp->ChangeStudyProgress(BluePrintStudyProgress::CanMake);
        } else {
            s_dicUnlockMap[info->UnlockInfo.Value].push_back(info);
        }
        if (!s_dicBluePrintMap.Add(info->CurId(), bp))
            Log::Error("BluePrintLogic OnInit has the same id, " + std::to_string(info->CurId()));
    }
    s_ManagerRecord = std::make_shared<BluePrintManagerRecord>();
    // SaveRecord returns the blueprint's own shared record, so the list and the blueprint hold one
    // object. Later saves can therefore refresh the records without rebuilding this list.
    for (const auto& [id, bp] : s_dicBluePrintMap) s_ManagerRecord->m_BlueList.push_back(bp->SaveRecord());
}

// Unlike OnInit, this takes its blueprints from the record and not from the table, so a null
// record leaves the set empty.
void BluePrintLogic::ApplyRecord(BluePrintManagerRecordPtr record) {
    s_dicBluePrintMap.Clear();
    s_dicUnlockMap.clear();
    s_CurStudyingBluePrint.reset();
    s_ManagerRecord = record ? std::move(record) : std::make_shared<BluePrintManagerRecord>();
    for (const auto& bpRecord : s_ManagerRecord->m_BlueList) {
        if (!bpRecord) continue;
        auto bp = std::make_shared<BluePrintData>(bpRecord);
        if (!s_dicBluePrintMap.Add(bp->NID(), bp))
            Log::Error("BluePrintLogic ApplyRecord has the same id, " + std::to_string(bp->NID()));
    }
    for (const auto& [id, bp] : s_dicBluePrintMap) {
        // Without a table row there is no unlock card to index under and no study time to reach.
        if (!bp->CurInfo()) continue;
        if (bp->CurProgress() == BluePrintStudyProgress::Lock) {
            s_dicUnlockMap[bp->CurInfo()->UnlockInfo.Value].push_back(bp->CurInfo());
        } else if (bp->CurProgress() == BluePrintStudyProgress::Studying) {
            s_CurStudyingBluePrint = bp;
        }
    }
}

void BluePrintLogic::OnDestroy() {
    s_dicBluePrintMap.Clear();
    s_dicUnlockMap.clear();
    s_CurStudyingBluePrint.reset();
    s_ManagerRecord.reset();
    s_TempCheckUnlockList.clear();
}

BluePrintManagerRecordPtr BluePrintLogic::SaveRecord() {
    if (!s_ManagerRecord) s_ManagerRecord = std::make_shared<BluePrintManagerRecord>();
    // Every blueprint's record is already in the manager's list; refresh them in place.
    for (const auto& [id, bp] : s_dicBluePrintMap) bp->SaveRecord();
    return s_ManagerRecord;
}

void BluePrintLogic::CheckUnlockBluePrint(int32_t cardId) {
    // The observer runs before the lookup, so the iterator below is not exposed to changes it
    // might make to the index.
    if (s_OnCheckUnlock) s_OnCheckUnlock(cardId);
    auto found = s_dicUnlockMap.find(cardId);
    if (found == s_dicUnlockMap.end()) return;
    // The list is moved out before its entry is erased, as erasing destroys it. With the entry
    // gone, a later report of the same card finds nothing and unlocks nothing twice.
    s_TempCheckUnlockList = std::move(found->second);
    s_dicUnlockMap.erase(found);
    for (const BluePrintInfo* info : s_TempCheckUnlockList) {
        BluePrintDataPtr bp = s_dicBluePrintMap.Get(info->CurId());
        // An id listed twice is already unlocked on its second turn, so its tip shows once.
        if (!bp || bp->CurProgress() != BluePrintStudyProgress::Lock) continue;
        // A study time of 0 skips the study, and the blueprint can be made at once.
        bp->ChangeStudyProgress(info->NStudyTime() != 0 ? BluePrintStudyProgress::CanStudy
                                                        : BluePrintStudyProgress::CanMake);
        ShowWorldTip("BluePrint_UnLock", info->Name);
    }
    s_TempCheckUnlockList.clear();
}

std::vector<BluePrintDataPtr> BluePrintLogic::GetBluePrintListByType(BluePrintType type) {
    std::vector<BluePrintDataPtr> list;
    for (const auto& [id, bp] : s_dicBluePrintMap)
        if (bp->CurInfo() && bp->CurInfo()->CurType() == type) list.push_back(bp);
    return list;
}

BluePrintDataPtr BluePrintLogic::GetBluePrint(int32_t id) {
    return s_dicBluePrintMap.Get(id);
}

void BluePrintLogic::CheckBluePrintProgress(int32_t minutes) {
    if (!s_CurStudyingBluePrint) return;
    // Letting go of the finished blueprint leaves no current one, so later time is ignored until
    // another study starts.
    if (s_CurStudyingBluePrint->OnStudyEvent(minutes)) s_CurStudyingBluePrint.reset();
}

void BluePrintLogic::StartBluePrint(const BluePrintDataPtr& bp) {
    if (!bp) return;
    if (s_CurStudyingBluePrint) {
        if (s_CurStudyingBluePrint == bp) {
            if (bp->CurProgress() == BluePrintStudyProgress::PauseStudy)
                bp->ChangeStudyProgress(BluePrintStudyProgress::Studying);
            return;
        }
        // The blueprint that gives way keeps its studied minutes, because a change of progress
        // does not touch them, and can go on from there later.
        s_CurStudyingBluePrint->ChangeStudyProgress(BluePrintStudyProgress::PauseStudy);
        s_CurStudyingBluePrint = bp;
        bp->ChangeStudyProgress(BluePrintStudyProgress::Studying);
        return;
    }
    // With nothing being studied, a locked blueprint or one that can already be made is left as it
    // is.
    if (bp->CurProgress() == BluePrintStudyProgress::CanStudy ||
        bp->CurProgress() == BluePrintStudyProgress::PauseStudy) {
        s_CurStudyingBluePrint = bp;
        bp->ChangeStudyProgress(BluePrintStudyProgress::Studying);
    }
}

// The paused blueprint stays in the map, so StartBluePrint can take it up again with its minutes
// intact.
void BluePrintLogic::StopBluePrint() {
    if (!s_CurStudyingBluePrint) return;
    s_CurStudyingBluePrint->ChangeStudyProgress(BluePrintStudyProgress::PauseStudy);
    s_CurStudyingBluePrint.reset();
}
