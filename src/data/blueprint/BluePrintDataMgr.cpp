/*
 * Stores blueprint rows once and indexes them twice, by id and in file order. The map and the list
 * point into the deque, so both are valid only while its rows live, and Destroy() empties all
 * three together.
 */
#include "data/blueprint/BluePrintDataMgr.h"

#include <string>

#include "common/Log.h"

void BluePrintDataMgr::Load(FileStreamEx& fs) {
    ReadRows<BluePrintInfo>(fs, [this](BluePrintInfo&& row) {
        // Read before the row is moved from, since the map needs it afterwards.
        const int32_t id = row.CurId();
        if (m_DicBluePrintMap.count(id)) {
            Log::Error("BluePrintDataMgr load has the same bluePrintId , " + std::to_string(id));
            // Skips just this row: the first one with the id stays, and reading goes on with the
            // next.
            return;
        }
        m_Rows.push_back(std::move(row));
        m_DicBluePrintMap.emplace(id, &m_Rows.back());
        m_BluePrintList.push_back(&m_Rows.back());
    });
}

void BluePrintDataMgr::Destroy() {
    m_DicBluePrintMap.clear();
    m_BluePrintList.clear();
    m_Rows.clear();
}

const BluePrintInfo* BluePrintDataMgr::GetBluePrintInfo(int32_t nId) const {
    auto it = m_DicBluePrintMap.find(nId);
    return it == m_DicBluePrintMap.end() ? nullptr : it->second;
}

std::vector<const BluePrintInfo*> BluePrintDataMgr::GetBluePrintList(BluePrintType eType) const {
    std::vector<const BluePrintInfo*> list;
    // An unmatched category gives an empty list.
    for (const BluePrintInfo* row : m_BluePrintList)
        if (row->CurType() == eType) list.push_back(row);
    return list;
}

std::vector<const BluePrintInfo*> BluePrintDataMgr::GetDefaultList() const {
    std::vector<const BluePrintInfo*> list;
    for (const BluePrintInfo* row : m_BluePrintList)
        if (row->IsDefault()) list.push_back(row);
    return list;
}
