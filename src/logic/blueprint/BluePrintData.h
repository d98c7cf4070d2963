#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "logic/datarecord/GameRecords.h"
#include "logic/scene/MaterialCardData.h"

class BluePrintInfo;

// The state of one blueprint: locked, ready to study, being studied, paused, or ready to make.
class BluePrintData {
public:
    explicit BluePrintData(const BluePrintInfo* info);
    explicit BluePrintData(BluePrintDataRecordPtr record);

    void ApplyRecord(BluePrintDataRecordPtr record);
    BluePrintDataRecordPtr SaveRecord();
    void ChangeStudyProgress(BluePrintStudyProgress state);
    // Adds study minutes; true when this step completes the study.
    bool OnStudyEvent(int32_t minutes);
    // An advertisement halves the minutes left; completion is seen at the next time step.
    void AdSpeedStudy();

    int32_t NID() const { return m_nID; }
    const BluePrintInfo* CurInfo() const { return m_CurInfo; }
    BluePrintStudyProgress CurProgress() const { return m_eProgress; }
    int32_t CurStudyTime() const { return m_CurStudyTime; }
    int32_t SubStudyTime() const { return m_NeedStudyTime - m_CurStudyTime; }
    // 1 once the blueprint has left the locked state (the window sorts these first).
    uint8_t IsLock() const { return m_IsLock; }
    int32_t CurAdNum() const { return m_CurAdNum; }
    int32_t NeedStudyTime() const { return m_NeedStudyTime; }
    const BluePrintDataRecordPtr& Record() const { return m_Record; }

private:
    int32_t m_nID = 0;
    const BluePrintInfo* m_CurInfo = nullptr;
    int32_t m_CurStudyTime = 0;
    int32_t m_CurAdNum = 0;
    int32_t m_NeedStudyTime = 0;
    BluePrintStudyProgress m_eProgress = BluePrintStudyProgress::Lock;
    uint8_t m_IsLock = 0;
    BluePrintDataRecordPtr m_Record;
};
using BluePrintDataPtr = std::shared_ptr<BluePrintData>;

// One alternative card of one material line, with the stacks it can be taken from in gathering
// order: the scene row, containers in the scene row, the ground, containers on the ground, the
// hand, containers carried in the hand.
class MaterialData {
public:
    MaterialData(int32_t cardId, MaterialType type);

    // Drops the sources that no longer exist; returns the count still available.
    int32_t CheckMaterial();
    // Uses up n (a material) or wears a tool n times, from the first sources on.
    void SpendMaterial(int32_t n);

    int32_t CardId() const { return m_CardId; }
    MaterialType CurType() const { return m_eType; }
    const std::vector<MaterialCardData>& CardList() const { return m_cardList; }
    // The count when gathered; not updated afterwards.
    int32_t CurNum() const { return m_nNum; }

private:
    int32_t m_CardId = 0;
    MaterialType m_eType = MaterialType::None;
    std::vector<MaterialCardData> m_cardList;
    int32_t m_nNum = 0;
};
