#include "data/act/ActDataMgr.h"

#include <algorithm>

void ActDataMgr::Load(FileStreamEx& fs) {
    // Each card's actions are offered last row first, so the lists of this load are built in
    // table order and turned round before they join the maps.
    std::map<int32_t, ActList> loaded;
    ReadRows<ActionInfo>(fs, [&](ActionInfo&& row) {
        m_Actions.push_back(std::move(row));
        loaded[m_Actions.back().CardId].push_back(&m_Actions.back());
    });
    for (auto& [cardId, list] : loaded) {
        std::reverse(list.begin(), list.end());
        ActList& target = m_dicActMap[cardId];
        target.insert(target.end(), list.begin(), list.end());
    }

    ReadRows<InteractionInfo>(fs, [this](InteractionInfo&& row) {
        m_Interactions.push_back(std::move(row));
        m_dicInteractionMap[m_Interactions.back().StartId].push_back(&m_Interactions.back());
    });
}

void ActDataMgr::Destroy() {
    m_dicActMap.clear();
    m_dicInteractionMap.clear();
    m_Actions.clear();
    m_Interactions.clear();
}

const ActDataMgr::ActList* ActDataMgr::GetActList(int32_t nCardId) const {
    auto it = m_dicActMap.find(nCardId);
    return it == m_dicActMap.end() ? nullptr : &it->second;
}

const ActDataMgr::InteractionList* ActDataMgr::GetInteractionList(int32_t nStartId) const {
    auto it = m_dicInteractionMap.find(nStartId);
    return it == m_dicInteractionMap.end() ? nullptr : &it->second;
}
