/*
 * Maps search ids to their rows. Load keeps the first row of an id and logs repeats; GetSearchInfo
 * gives nullptr for an unknown id.
 */
#include "data/search/SearchDataMgr.h"

#include <string>

#include "common/Log.h"

void SearchDataMgr::Load(FileStreamEx& fs) {
    ReadRows<SearchInfo>(fs, [this](SearchInfo&& row) {
        const int32_t id = row.SearchId;
        if (!m_dicSearchMap.try_emplace(id, std::move(row)).second)
            Log::Error("SearchDataMgr Load has the same searchId , " + std::to_string(id));
    });
}

const SearchInfo* SearchDataMgr::GetSearchInfo(int32_t searchId) const {
    auto it = m_dicSearchMap.find(searchId);
    return it == m_dicSearchMap.end() ? nullptr : &it->second;
}
