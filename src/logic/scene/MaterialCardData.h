#pragma once

#include <cstdint>

#include "common/GameEnums.h"
#include "logic/scene/WorldTypes.h"

// Where a stack was found for a blueprint material or a fight: the row, the holder id and the
// stack itself.
class MaterialCardData {
public:
    MaterialCardData() = default;
    MaterialCardData(TagType tag, int64_t funcId, CardDataPtr card)
        : m_CurTagType(tag), m_CurFuncId(funcId), m_CurCardData(std::move(card)) {}

    TagType CurTagType() const { return m_CurTagType; }
    int64_t CurFuncId() const { return m_CurFuncId; }
    const CardDataPtr& CurCardData() const { return m_CurCardData; }

private:
    TagType m_CurTagType = TagType::None;
    int64_t m_CurFuncId = 0;
    CardDataPtr m_CurCardData;
};
