/*
 * Owns the rest rows in a deque and lists pointers to them in file order. Repeated ids are kept,
 * and GetRestInfo returns the earliest.
 */
#include "data/rest/RestDataMgr.h"

void RestDataMgr::Load(FileStreamEx& fs) {
    ReadRows<RestInfo>(fs, [this](RestInfo&& row) {
        m_Rows.push_back(std::move(row));
        // Stays valid as rows are added, because a deque does not move its elements on push_back.
        m_RestList.push_back(&m_Rows.back());
    });
}

void RestDataMgr::Destroy() {
    m_RestList.clear();
    m_Rows.clear();
}

const RestInfo* RestDataMgr::GetRestInfo(int32_t id) const {
    for (const RestInfo* row : m_RestList)
        if (row->ID == id) return row;
    return nullptr;
}

std::vector<const RestInfo*> RestDataMgr::GetDefaultList() const {
    std::vector<const RestInfo*> list;
    for (const RestInfo* row : m_RestList)
        if (row->IsDefalt) list.push_back(row);
    return list;
}
