/*
 * Keeps scene rows by id, the first winning over repeats, and finds a scene's name through the
 * card table.
 */
#include "data/scene/SceneDataMgr.h"

#include "common/Log.h"
#include "data/StaticData.h"
#include "data/card/CardDataMgr.h"

void SceneDataMgr::Load(FileStreamEx& fs) {
    ReadRows<SceneInfo>(fs, [this](SceneInfo&& row) {
        const int32_t id = row.SceneId;
        if (!m_dicSceneMap.try_emplace(id, std::move(row)).second)
            Log::Error("SceneDataMgr Load  has the same scene Id , " + std::to_string(id));
    });
}

const SceneInfo* SceneDataMgr::GetSceneInfo(int32_t sceneId) const {
    auto it = m_dicSceneMap.find(sceneId);
    return it == m_dicSceneMap.end() ? nullptr : &it->second;
}

std::optional<std::string> SceneDataMgr::GetSceneName(int32_t sceneId) const {
    const SceneInfo* scene = GetSceneInfo(sceneId);
    if (!scene) return std::nullopt;
    // The card is looked up on each call, so the card table must be loaded by then. A card with an
    // empty name still gives a string, not nullopt.
    const CardInfo* card = StaticData::CardMgr().GetCardInfo(scene->MainId);
    if (!card) return std::nullopt;
    return card->Name;
}
