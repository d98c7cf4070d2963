/*
 * Stores recipes in two levels, cooking range card first and ingredient second. Lookups go down
 * the same way: CheckPutIn asks GetCookingInfo, which asks GetCookingInfoMap, and a miss at either
 * level gives nullptr.
 */
#include "data/card/CookingDataMgr.h"

#include <string>

#include "common/Log.h"

void CookingDataMgr::Load(FileStreamEx& fs) {
    ReadRows<CookingInfo>(fs, [this](CookingInfo&& row) {
        const int32_t oriId = row.EffectInfo.OriId;
        // Creates the inner map on a card's first row. The same ingredient may appear under
        // several cooking ranges; only a repeated pair is dropped.
        RecipeMap& recipes = m_dicCookingMap[row.CardId];
        if (!recipes.try_emplace(oriId, std::move(row)).second)
            Log::Dev("CookingDataMgr load has the same effectId, " + std::to_string(oriId));
    });
}

bool CookingDataMgr::CheckPutIn(int32_t cardId, int32_t targetId) const {
    return GetCookingInfo(cardId, targetId) != nullptr;
}

const CookingInfo* CookingDataMgr::GetCookingInfo(int32_t cookingId, int32_t targetId) const {
    const RecipeMap* recipes = GetCookingInfoMap(cookingId);
    if (!recipes) return nullptr;
    auto it = recipes->find(targetId);
    return it == recipes->end() ? nullptr : &it->second;
}

const CookingDataMgr::RecipeMap* CookingDataMgr::GetCookingInfoMap(int32_t cookingId) const {
    auto it = m_dicCookingMap.find(cookingId);
    return it == m_dicCookingMap.end() ? nullptr : &it->second;
}

// Sums the inner maps, so repeated recipes dropped by Load are not counted.
size_t CookingDataMgr::RowCount() const {
    size_t count = 0;
    for (const auto& [cardId, recipes] : m_dicCookingMap) count += recipes.size();
    return count;
}
