/*
 * Keeps the quest rows in m_Rows and indexes them by scene through pointers, with m_SceneOrder
 * recording the order of first appearance that the unordered map cannot keep.
 */
#include "data/guide/GuideDataMgr.h"

void GuideDataMgr::Load(FileStreamEx& fs) {
    ReadRows<GuideInfo>(fs, [this](GuideInfo&& row) {
        m_Rows.push_back(std::move(row));
        // Appending to a deque leaves earlier elements in place, so these pointers stay valid; a
        // vector could move the rows.
        const GuideInfo* quest = &m_Rows.back();
        auto [it, created] = m_GuideMap.try_emplace(quest->SceneId);
        if (created) m_SceneOrder.push_back(quest->SceneId);
        it->second.push_back(quest);
    });
}

void GuideDataMgr::Destroy() {
    m_GuideMap.clear();
    m_SceneOrder.clear();
    m_Rows.clear();
}

const GuideDataMgr::GuideList* GuideDataMgr::GetGuideMap(int32_t sceneId) const {
    auto it = m_GuideMap.find(sceneId);
    return it == m_GuideMap.end() ? nullptr : &it->second;
}

GuideDataMgr::GuideList GuideDataMgr::GetAllGuide() const {
    GuideList all;
    all.reserve(m_Rows.size());
    for (int32_t sceneId : m_SceneOrder) {
        // Load adds each scene to the map and the order together, so at() finds it. Rows of scenes
        // 2, 1, 2 come out as first, third, second.
        const GuideList& quests = m_GuideMap.at(sceneId);
        all.insert(all.end(), quests.begin(), quests.end());
    }
    return all;
}

const GuideInfo* GuideDataMgr::GetGuideInfo(int32_t guideId) const {
    for (int32_t sceneId : m_SceneOrder)
        for (const GuideInfo* quest : m_GuideMap.at(sceneId))
            if (quest->Id == guideId) return quest;
    return nullptr;
}
