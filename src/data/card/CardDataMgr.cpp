/*
 * Fills the id-keyed card map from the stream and answers lookups by id. When an id repeats, the
 * first row stays and the later one is only logged.
 */
#include "data/card/CardDataMgr.h"

#include <string>

#include "common/Log.h"

void CardDataMgr::Load(FileStreamEx& fs) {
    ReadRows<CardInfo>(fs, [this](CardInfo&& row) {
        const int32_t id = row.Id;
        if (!m_dicCardMap.try_emplace(id, std::move(row)).second)
            Log::Error("CardDataMgr Load has the same cardId , " + std::to_string(id));
    });
}

const CardInfo* CardDataMgr::GetCardInfo(int32_t cardId) const {
    auto it = m_dicCardMap.find(cardId);
    return it == m_dicCardMap.end() ? nullptr : &it->second;
}
