/*
 * Forwards row lookups to the managers behind StaticData. A recipe takes three steps: the map of a
 * fire card, the row of an ingredient in that map, and the products of that row.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "data/StaticData.h"

using CookingInfoMap = CookingDataMgr::RecipeMap;

// Short lookups of the table rows that the world rules read all the time.
namespace Tables {

inline const CardInfo* Card(int32_t cardId) {
    return StaticData::CardMgr().GetCardInfo(cardId);
}
inline const SceneInfo* Scene(int32_t sceneId) {
    return StaticData::SceneMgr().GetSceneInfo(sceneId);
}
inline const SearchInfo* Search(int32_t searchId) {
    return StaticData::SearchMgr().GetSearchInfo(searchId);
}
inline float Common(CommonType type) {
    return StaticData::CommonMgr().GetCommonValue(type);
}
inline const AttributeInfo* Attribute(int32_t id) {
    return StaticData::AttributeMgr().GetAttribute(id);
}
inline const std::vector<const AttributeInfo*>& AllAttributes() {
    return StaticData::AttributeMgr().AllAttributes();
}

inline bool CookingCheckPutIn(int32_t cookingCardId, int32_t cardId) {
    return StaticData::CookingMgr().CheckPutIn(cookingCardId, cardId);
}
inline const CookingInfoMap* CookingMap(int32_t fireCardId) {
    return StaticData::CookingMgr().GetCookingInfoMap(fireCardId);
}
// A null map counts as a map without recipes, so callers may ask before any map is loaded. The
// result points into the map and must not outlive it.
inline const CookingInfo* FindRecipe(const CookingInfoMap* map, int32_t cardId) {
    if (!map) return nullptr;
    auto found = map->find(cardId);
    return found == map->end() ? nullptr : &found->second;
}
// The list is part of the recipe row and lives only as long as that row.
inline const std::vector<int32_t>& RecipeProducts(const CookingInfo& recipe) {
    return recipe.EffectInfo.ProductList;
}

}  // namespace Tables
