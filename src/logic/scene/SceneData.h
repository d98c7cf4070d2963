/*
 * Declares the state of one place and the calls that move cards through it. A tag picks one of two
 * rows of card stacks, while a 64-bit key picks a container or a cooking range from its map.
 * SceneLogic owns these objects, chooses the current one and sends most card traffic here. The
 * same state can be built from a scene id or from a saved record, and SaveSceneRecord gives a
 * record back.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "logic/datarecord/WorldRecords.h"
#include "logic/scene/CardData.h"
#include "logic/scene/OrderedMap.h"
#include "logic/scene/SearchData.h"
#include "logic/scene/WorldTypes.h"
#include "logic/store/StoreMap.h"

class SceneInfo;

using StackRow = std::vector<CardDataPtr>;

// One place of the world: its own card, the scene row of fixed features, the ground row of
// loose items, the containers and cooking ranges standing in it, and its own search.
class SceneData : public SearchData {
public:
    explicit SceneData(int32_t sceneId);
    explicit SceneData(SceneDataRecordPtr record);

    void OnInit() override;
    using SearchData::ApplyRecord;
    // An overload declared here would hide the base class's ApplyRecord, so the using-declaration
    // above keeps both callable.
    void ApplyRecord(SceneDataRecordPtr record);
    SceneDataRecordPtr SaveSceneRecord();

    const SceneInfo* CurSceneInfo() const { return m_CurSceneInfo; }
    const CardBasePtr& CurDardData() const { return m_CurDardData; }
    const StackRow& GroundList() const { return m_GroundList; }
    const StackRow& SceneList() const { return m_SceneList; }
    const OrderedMap<int64_t, StoreDataPtr>& CurStoreMap() const { return s_dicStoreMap; }
    const OrderedMap<int64_t, CookingRangePtr>& CurCookingMap() const { return s_dicCookingRangeMap; }

    // Rows. A card that belongs to neither row is laid on the ground rather than lost.
    void AddCard(const CardBasePtr& card);
    CardDataPtr AddCard(const CardDataPtr& card, TagType tag);
    // SceneLogic walks the returned stacks to attach cooking ranges and containers to new cards,
    // so the result must name the stacks the cards ended up in.
    std::vector<CardDataPtr> AddCard(const TempData& card, TagType tag, int32_t index);
    void AddCard(const TempData& card, TagType tag) { AddCard(card, tag, -1); }

    std::optional<CardBaseList> RemoveCard(int32_t cardId, int32_t nNum, TagType tag);
    void RemoveCard(int32_t cardId, TagType tag);
    void RemoveCard(const CardBaseList& cards, TagType tag);
    bool RemoveCard(const CardBasePtr& card, TagType tag);
    // Tag first, then key: the reverse of SceneLogic::RemoveCard(int64_t, TagType), which forwards
    // here.
    bool RemoveCard(TagType tag, int64_t nFuncId);
    bool RemoveCard(const CardBasePtr& card);

    // Static, with the row passed in, so one search serves both rows; the 64-bit overload below
    // looks up a card by key instead of by card id.
    static CardDataPtr GetCard(const StackRow& row, int32_t cardId);
    static std::vector<CardDataPtr> GetCards(const StackRow& row, int32_t cardId);
    CardBasePtr GetCard(int64_t nFuncId) const;
    StackRow* Row(TagType tag);
    const StackRow* Row(TagType tag) const;

    // Containers.
    StoreDataPtr AddStore(const CardBasePtr& card);
    StoreDataPtr AddStore(const StoreDataPtr& store);
    StoreDataPtr RemoveStore(int64_t key);
    // Looks in this place only; SceneLogic::GetStore also tries the containers being carried.
    StoreDataPtr GetStore(int64_t key) const { return s_dicStoreMap.Get(key); }
    CardDataPtr GetCardFromStore(int32_t cardId, int64_t storeId) const;
    CardDataPtr GetCardFromStore(int32_t cardId) const;
    std::optional<CardBaseList> RemoveCardFromStore(int32_t cardId, int32_t nNum, int64_t storeId);
    bool RemoveCardFromStore(const CardBaseList& cards, int64_t storeId);
    bool RemoveCardFromStore(const CardBasePtr& card, int64_t storeId);
    // False (after the log line) when there is no such container.
    bool AddCardToStore(const CardDataPtr& card, int64_t storeId);
    bool AddCardToStore(const CardBasePtr& card, int64_t storeId);

    // Cooking ranges.
    CookingRangePtr AddCookingRange(const CardBasePtr& card);
    CookingRangePtr GetCooking(int64_t key) const { return s_dicCookingRangeMap.Get(key); }
    void RemoveCooking(int64_t key);
    void RemoveCookingImmediately(int64_t key);
    void RemoveCardFromCooking(const CardBasePtr& card, int64_t key);
    void RemoveCardFromCooking(const CardBaseList& cards, int64_t key);
    bool AddCardToCooking(const CardDataPtr& card, int64_t key);
    bool AddCardToCooking(const CardBasePtr& card, int64_t key);

    void CheckSpendEvent(int32_t nTime);
    void AddDestroyTips(const std::string& name);

private:
    static bool IsRow(TagType tag) { return tag == TagType::Scene || tag == TagType::Ground; }
    // Maps a tag onto a row that exists: Scene stays Scene, Ground stays Ground, and Hand,
    // Container or Cooking become Ground.
    TagType PlaceRow(TagType tag) const { return IsRow(tag) ? tag : TagType::Ground; }

    // A plain pointer that this class does not own through a smart pointer; null until it is set.
    const SceneInfo* m_CurSceneInfo = nullptr;
    CardBasePtr m_CurDardData;
    StackRow m_GroundList;
    StackRow m_SceneList;
    // Despite the s_ prefix, the members below are per object, so each place has its own
    // containers and ranges.
    StoreMap s_dicStoreMap;
    OrderedMap<int64_t, CookingRangePtr> s_dicCookingRangeMap;
    std::vector<int64_t> s_WaitingDestroyList;
    CardBaseQueue m_WaitingDestroyList;
    std::vector<std::string> m_DestroyNameList;
    TempQueue m_WaitAddQueue;
    SceneDataRecordPtr m_SceneRecord;
};
