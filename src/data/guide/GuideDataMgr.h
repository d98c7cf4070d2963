#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "data/StaticDataMgrBase.h"
#include "data/guide/GuideInfo.h"

// The quest table, grouped by scene. Scenes keep the order in which the file first names them;
// each scene's quests keep file order.
class GuideDataMgr : public StaticDataMgrBase {
public:
    using GuideList = std::vector<const GuideInfo*>;

    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override;
    size_t RowCount() const override { return m_Rows.size(); }

    std::vector<int32_t> GetSceneList() const { return m_SceneOrder; }
    // The scene's quests, or nullptr when it has none.
    const GuideList* GetGuideMap(int32_t sceneId) const;
    // Every quest: the first scene's in file order, then the next scene's, and so on.
    GuideList GetAllGuide() const;
    // The first quest with that id in the order of GetAllGuide, or nullptr.
    const GuideInfo* GetGuideInfo(int32_t guideId) const;

private:
    std::deque<GuideInfo> m_Rows;
    std::unordered_map<int32_t, GuideList> m_GuideMap;
    std::vector<int32_t> m_SceneOrder;
};
