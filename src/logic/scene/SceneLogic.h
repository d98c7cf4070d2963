#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/GameEnums.h"
#include "logic/datarecord/WorldRecords.h"
#include "logic/scene/MaterialCardData.h"
#include "logic/scene/OrderedMap.h"
#include "logic/scene/WorldTypes.h"

// The world's places and the one entry point through which cards are added, removed and found:
// the rows of the current scene, the hand, containers and cooking ranges.
class SceneLogic {
public:
    // A new game, in the common value DefaultScene's scene or, for authors, in `startScene`.
    static void OnInit(std::optional<int32_t> startScene = std::nullopt);
    static void OnDestroy();
    static SceneManagerRecordPtr SaveRecord();
    static void ApplyRecord(SceneManagerRecordPtr record);
    static SceneDataPtr GetScene(int32_t sceneId);

    static int32_t CurSceneId() { return s_CurScene; }
    static const SceneDataPtr& CurSceneData() { return s_CurSceneData; }
    static const SceneManagerRecordPtr& CurSceneManagerRecord() { return s_SceneManagerRecord; }
    static const OrderedMap<int32_t, SceneDataPtr>& SceneMap() { return s_SceneMap; }
    static const OrderedMap<int64_t, SearchDataPtr>& SearchMap() { return s_dicSearchMap; }

    static void SwitchScene(int32_t targetId);
    static void CheckSpendEvent(int32_t nTime);
    static void NextDailyEvent();
    // The light of the night or the dark place: a torch or small torch anywhere about, or at
    // night a fire burning in the place (GameLogic.RefreshLightEvent).
    static void CheckTorchEvent();
    // A cooking range of the current scene is burning.
    static bool HasBurningFire();
    static void BackItem(int32_t itemId);
    static int32_t CaculateItemNumInScene(int32_t itemId);

    static SearchDataPtr AddSearch(int32_t searchId);
    static ExploreDataPtr AddExplore(int32_t searchId);
    static SearchDataPtr GetExploreData(int64_t key);

    static void AddCard(int32_t cardId) { AddCard(cardId, 1); }
    static void AddCard(int32_t cardId, int32_t nNum);
    static std::vector<CardDataPtr> AddNewCardList(const TempList& list);
    static void AddCard(const CardBasePtr& card);
    static void AddCard(const CardBaseList& cards);
    static void AddCard(const CardBasePtr& card, TagType eTagType, int64_t nFuncId);
    static void AddCard(const CardDataPtr& card, TagType eType, int64_t index);

    static std::optional<CardBaseList> RemoveCard(int32_t cardId, int32_t nNum, TagType eType,
                                                  int64_t nFuncId);
    static void RemoveCard(int32_t cardId, int32_t nNum, TagType eType) {
        RemoveCard(cardId, nNum, eType, 0);
    }
    static void RemoveCard(const CardBasePtr& baseData, TagType eType, int64_t nFuncId);
    static void RemoveCard(const CardBasePtr& baseData, TagType eType) { RemoveCard(baseData, eType, 0); }
    static void RemoveCard(const CardBaseList& cards, TagType eType, int64_t nFuncId);
    static void RemoveCard(int64_t nFuncId, TagType eType);
    static void RemoveCardFromCurScene(int64_t nFuncId, TagType eType);

    static CardDataPtr GetCard(int32_t cardId, TagType eTag, int64_t nFuncId);
    static CardBasePtr GetCard(int64_t nFuncId);
    static CardDataPtr GetCard(int32_t cardId);
    static CookingRangePtr GetCooking(int64_t key);
    static void RemoveCookingImmediately(int64_t key);
    static StoreDataPtr GetStoreFromCurScene(int64_t key);
    static StoreDataPtr AddStore(const StoreDataPtr& store);
    static StoreDataPtr RemoveStore(int64_t key);
    // A container by its key: the one standing in the current scene, else the one carried.
    static StoreDataPtr GetStore(int64_t key);

    static std::vector<MaterialCardData> FilterMaterial(int32_t cardId);
    static void AddMaterialCardFromStore(std::vector<MaterialCardData>& list, int64_t storeId,
                                         int32_t cardId);
    static MaterialCardData FilterCard();
    static CardBasePtr ChangeCardData(const CardBasePtr& curCard, TagType eTag, int64_t nFuncId,
                                      int32_t targetId);

    // Lays a stack that could not go where a rule sent it on the current scene's ground.
    static void PlaceOnGround(const CardDataPtr& stack);
    static void PlaceOnGround(const CardBasePtr& card);
    // New cards for a given scene (the current one when none is given), with the same holders
    // and checks as AddNewCardList.
    static void AddCardInScene(SceneData* scene, int32_t cardId, int32_t nNum);
    static void AddCardInScene(SceneData* scene, const CardBaseList& cards);

private:
    static std::vector<CardDataPtr> AddNewCardListIn(SceneData& scene, const TempList& list);
    static void CheckNewCard(int32_t cardId);

    static OrderedMap<int32_t, SceneDataPtr> s_SceneMap;
    static int32_t s_CurScene;
    static SceneDataPtr s_CurSceneData;
    static OrderedMap<int64_t, SearchDataPtr> s_dicSearchMap;
    static SceneManagerRecordPtr s_SceneManagerRecord;
};
