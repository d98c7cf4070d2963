#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "data/StaticDataMgrBase.h"
#include "data/scene/SceneInfo.h"

// The scene table, keyed by scene id.
class SceneDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override { m_dicSceneMap.clear(); }
    size_t RowCount() const override { return m_dicSceneMap.size(); }

    const SceneInfo* GetSceneInfo(int32_t sceneId) const;
    // The name of the card that stands for the scene; nothing when the scene or that card has
    // no row.
    std::optional<std::string> GetSceneName(int32_t sceneId) const;
    const std::map<int32_t, SceneInfo>& SceneMap() const { return m_dicSceneMap; }

private:
    std::map<int32_t, SceneInfo> m_dicSceneMap;
};
