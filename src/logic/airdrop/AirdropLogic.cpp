/*
 * Keeps a doubling counter and the next allowed advertisement time in statics, and judges both
 * against values from the common table. OnInit starts them for a new game, while ApplyRecord and
 * SaveRecord move them from and to the saved record. The two offers share one draw that differs
 * only in the search id.
 */
#include "logic/airdrop/AirdropLogic.h"

#include <cmath>

#include "common/GameEnums.h"
#include "common/WallClock.h"
#include "logic/scene/SearchData.h"
#include "logic/scene/TableAccess.h"

namespace {

// Not-a-number, infinite or huge values become 0, since casting a float outside the integer's
// range is undefined. Other values lose their fraction: 2.9 gives 2.
int64_t CommonInt(CommonType type) {
    const float value = Tables::Common(type);
    if (!std::isfinite(value) || std::fabs(value) > 1.0e15f) return 0;
    return static_cast<int64_t>(value);
}

}  // namespace

// For -1 ms this gives -(1000 / 1000) = -1, where a plain division would give 0.
int64_t AirdropLogic::NowSeconds() {
    const int64_t ms = WallClock::NowMs();
    // Whole seconds, the fraction dropped (toward the past for times before 1970).
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void AirdropLogic::OnInit() {
    m_DoubleDaily = 0;
    m_DataRecord = std::make_shared<AdDataRecord>();
    SaveSwitchSceneTime();
}

void AirdropLogic::OnDestroy() {
    m_DoubleDaily = 0;
    m_DateTime = 0;
    m_DataRecord.reset();
}

// Hands out the shared record itself, not a copy, so the next call changes what an earlier caller
// holds.
AdDataRecordPtr AirdropLogic::SaveRecord() {
    if (!m_DataRecord) m_DataRecord = std::make_shared<AdDataRecord>();
    m_DataRecord->m_DoubleDaily = m_DoubleDaily;
    m_DataRecord->m_DateTime = m_DateTime;
    return m_DataRecord;
}

void AirdropLogic::ApplyRecord(AdDataRecordPtr record) {
    m_DataRecord = record ? std::move(record) : std::make_shared<AdDataRecord>();
    m_DoubleDaily = m_DataRecord->m_DoubleDaily;
    m_DateTime = m_DataRecord->m_DateTime;
}

bool AirdropLogic::CanDouble() {
    return m_DoubleDaily < CommonInt(CommonType::DoubleDaily);
}

TempList AirdropLogic::Generate(int32_t searchId) {
    SearchData search(searchId);
    auto found = search.OnExploreEvent(false);
    return found ? std::move(*found) : TempList{};
}

TempList AirdropLogic::GenerateLeft() {
    return Generate(static_cast<int32_t>(CommonInt(CommonType::AirdropLeft)));
}

TempList AirdropLogic::GenerateRight() {
    return Generate(static_cast<int32_t>(CommonInt(CommonType::AirdropRight)));
}

bool AirdropLogic::SwitchScene() {
    return NowSeconds() >= m_DateTime;
}

void AirdropLogic::SaveSwitchSceneTime() {
    m_DateTime = NowSeconds() + CommonInt(CommonType::CutScene);
}
