/*
 * Holds the study state of one blueprint and the spending of the cards that making it uses up.
 * BluePrintData works on its own fields and copies them to its record in SaveRecord, so the record
 * lags behind until then. MaterialData gathers its sources once, in its constructor; CheckMaterial
 * then prunes and recounts them, and SpendMaterial takes from the front of the same list.
 */
#include "logic/blueprint/BluePrintData.h"

#include <algorithm>
#include <limits>

#include "common/Log.h"
#include "data/StaticData.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/WorldTypes.h"

BluePrintData::BluePrintData(const BluePrintInfo* info)
    : m_nID(info ? info->CurId() : 0),
      m_CurInfo(info),
      m_NeedStudyTime(info ? info->NStudyTime() : 0),
      m_Record(std::make_shared<BluePrintDataRecord>()) {
    m_Record->m_nId = m_nID;
}

BluePrintData::BluePrintData(BluePrintDataRecordPtr record) {
    ApplyRecord(std::move(record));
}

// Adopts the given record as its own, so later saves write into that same object. The needed time
// is not saved but read from the table row again, and a missing row leaves it at 0.
void BluePrintData::ApplyRecord(BluePrintDataRecordPtr record) {
    m_Record = record ? std::move(record) : std::make_shared<BluePrintDataRecord>();
    m_nID = m_Record->m_nId;
    m_eProgress = static_cast<BluePrintStudyProgress>(m_Record->m_eState);
    m_CurStudyTime = m_Record->m_StudyTime;
    m_CurAdNum = m_Record->m_AdNum;
    m_CurInfo = StaticData::BluePrintMgr().GetBluePrintInfo(m_nID);
    if (!m_CurInfo)
        Log::Error("BluePrintData ApplyRecord has no blueprint row, id = " + std::to_string(m_nID));
    m_IsLock = m_eProgress != BluePrintStudyProgress::Lock ? 1 : 0;
    m_NeedStudyTime = m_CurInfo ? m_CurInfo->NStudyTime() : 0;
}

BluePrintDataRecordPtr BluePrintData::SaveRecord() {
    if (!m_Record) m_Record = std::make_shared<BluePrintDataRecord>();
    m_Record->m_nId = m_nID;
    m_Record->m_eState = static_cast<int32_t>(m_eProgress);
    m_Record->m_StudyTime = m_CurStudyTime;
    m_Record->m_AdNum = m_CurAdNum;
    return m_Record;
}

void BluePrintData::ChangeStudyProgress(BluePrintStudyProgress state) {
    m_eProgress = state;
    // The flag is only raised here, and ApplyRecord is what derives it both ways from the saved
    // state.
    if (state != BluePrintStudyProgress::Lock) m_IsLock = 1;
}

// With 60 minutes needed and 50 studied, a step of 30 makes 80, which completes the study and
// resets the counter to 0. A blueprint that is not being studied ignores the time.
bool BluePrintData::OnStudyEvent(int32_t minutes) {
    if (m_eProgress != BluePrintStudyProgress::Studying) return false;
    // Summed wide: a loaded study time near the top of the range must not wrap around.
    const int64_t studied = int64_t{m_CurStudyTime} + minutes;
    m_CurStudyTime = static_cast<int32_t>(std::clamp<int64_t>(studied, std::numeric_limits<int32_t>::min(),
                                                              std::numeric_limits<int32_t>::max()));
    if (m_CurStudyTime < m_NeedStudyTime) return false;
    // Whole steps count: the surplus of the finishing step is not kept.
    m_CurStudyTime = 0;
    ChangeStudyProgress(BluePrintStudyProgress::CanMake);
    ShowWorldTip("BluePrint_Study_Finish", m_CurInfo ? m_CurInfo->Name : std::string());
    return true;
}

// With 100 minutes needed and 40 studied, half of the remaining 60 is added, giving 70. The
// division rounds down, so with 1 minute left nothing is added and the study never completes here.
// The difference is taken in 64 bits because a loaded study time may be far below zero.
void BluePrintData::AdSpeedStudy() {
    m_CurStudyTime += static_cast<int32_t>((int64_t{m_NeedStudyTime} - m_CurStudyTime) / 2);
    m_CurAdNum += 1;
}

// ---------------------------------------------------------------------------------------------
// Materials

MaterialData::MaterialData(int32_t cardId, MaterialType type)
    : m_CardId(cardId), m_eType(type), m_cardList(SceneLogic::FilterMaterial(cardId)) {
    for (const auto& source : m_cardList) m_nNum += source.CurCardData()->CurNum();
}

int32_t MaterialData::CheckMaterial() {
    // Each source is looked up again by card, tag and function id, because the world may have
    // changed since gathering. Dead sources must go before the count, or their stacks would still
    // be added.
    std::erase_if(m_cardList, [this](const MaterialCardData& source) {
        return SceneLogic::GetCard(m_CardId, source.CurTagType(), source.CurFuncId()) == nullptr;
    });
    int32_t total = 0;
    for (const auto& source : m_cardList) total += source.CurCardData()->CurNum();
    return total;
}

void MaterialData::SpendMaterial(int32_t n) {
    if (m_eType == MaterialType::Tool) {
        for (int32_t i = 0; i < n; ++i) {
            if (m_cardList.empty()) {
                Log::Error("MaterialCardData SpendMaterial card is null");
                continue;
            }
            // This refers into the list, so an erase below has to be the last use of it in the
            // pass.
            const MaterialCardData& source = m_cardList.front();
            CardBasePtr tool = source.CurCardData()->GetDefaultCardBase();
            if (!tool) {
                m_cardList.erase(m_cardList.begin());
                continue;
            }
            tool->CheckHandCardEvent(source.CurFuncId(), source.CurTagType());
            // A worn-out tool leaves the list, and the next wear falls on the following source.
            if (tool->CurDuration() < 1) m_cardList.erase(m_cardList.begin());
        }
        return;
    }
    // To spend 5 from stacks of 3 and 4, the first stack goes whole and leaves n at 2, then 2 come
    // off the second. A stack that exactly matches n also goes whole and leaves the list. When the
    // sources run out the loop ends with the rest unspent, so the available count has to be
    // checked beforehand.
    while (n > 0 && !m_cardList.empty()) {
        const MaterialCardData source = m_cardList.front();
        const int32_t count = source.CurCardData()->CurNum();
        if (n < count) {
            SceneLogic::RemoveCard(m_CardId, n, source.CurTagType(), source.CurFuncId());
            return;
        }
        SceneLogic::RemoveCard(m_CardId, count, source.CurTagType(), source.CurFuncId());
        m_cardList.erase(m_cardList.begin());
        n -= count;
    }
}
