#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The save records of the world: the player, the scenes with their rows, searches, containers
// and cooking ranges, and the hand. Plain public fields, shared by reference between the object
// that fills them and the save tree, so a save refreshes them in place. A record field that is
// absent (nullptr) is saved as a record with every field at its default.

struct AttributeDataRecord {
    int32_t m_AttributeId = 0;  // an AttributeType for the player, a ComAttributeType on a card
    float m_nValue = 0.0f;
};
using AttributeDataRecordPtr = std::shared_ptr<AttributeDataRecord>;

struct PlayerDataRecord {
    std::vector<AttributeDataRecordPtr> m_List;
    int32_t m_nWeight = 0;  // always written as 0 and never read
};

struct CardBaseDataRecord {
    int32_t m_ItemId = 0;  // 0: no card
    int64_t m_nFuncId = 0;
    std::vector<AttributeDataRecordPtr> m_AttributeList;
    int32_t m_CurDuration = 0;
    bool m_ObtainSpecifyProduct = false;
    bool m_Fire = false;
};
using CardBaseDataRecordPtr = std::shared_ptr<CardBaseDataRecord>;

struct CardDataRecord {
    int32_t m_ItemId = 0;  // 0: no stack (an empty hand slot)
    std::vector<CardBaseDataRecordPtr> m_CardList;
};
using CardDataRecordPtr = std::shared_ptr<CardDataRecord>;

struct SearchItemLimitRecord {
    int32_t m_eSearchType = 0;
    int32_t m_nTotalNum = 0;
    int32_t m_nCurNum = 0;
};
using SearchItemLimitRecordPtr = std::shared_ptr<SearchItemLimitRecord>;

struct SearchItemDataRecord {
    int32_t m_ItemId = 0;
    int32_t m_Weight = 0;
    std::vector<SearchItemLimitRecordPtr> m_LimitList;
};
using SearchItemDataRecordPtr = std::shared_ptr<SearchItemDataRecord>;

struct SearchDataRecord {
    int64_t m_nKeyId = 0;
    int32_t m_nSearchId = 0;
    int32_t m_CurExplore = 0;
    std::vector<SearchItemDataRecordPtr> m_SearchItemList;
};
using SearchDataRecordPtr = std::shared_ptr<SearchDataRecord>;

struct StoveDataRecord {
    int64_t m_nKeyId = 0;
    int32_t m_CardId = 0;
    std::vector<CardDataRecordPtr> m_CardList;
};
using StoveDataRecordPtr = std::shared_ptr<StoveDataRecord>;

struct CookingTempDataRecord {
    CardBaseDataRecordPtr m_CardBase;  // the card last put into the slot
    float m_SpendTime = 0.0f;
};
using CookingTempDataRecordPtr = std::shared_ptr<CookingTempDataRecord>;

struct CookingDataRecord {
    int64_t m_nKeyId = 0;
    CardBaseDataRecordPtr m_DefaultCard;  // written, not read
    CardBaseDataRecordPtr m_FireCard;     // item id 0: never lit
    bool m_IsFire = false;
    float m_Temperature = 0.0f;
    std::vector<CookingTempDataRecordPtr> m_CookingArray;
    std::vector<CardBaseDataRecordPtr> m_CardList;
};
using CookingDataRecordPtr = std::shared_ptr<CookingDataRecord>;

struct SceneDataRecord {
    int32_t m_MainCardId = 0;
    SearchDataRecordPtr m_SearchData;
    std::vector<CardDataRecordPtr> m_GroundList;
    std::vector<CardDataRecordPtr> m_SceneList;
    std::vector<StoveDataRecordPtr> m_StoveList;
    std::vector<CookingDataRecordPtr> m_CookingList;
};
using SceneDataRecordPtr = std::shared_ptr<SceneDataRecord>;

struct SceneManagerRecord {
    int32_t m_CurSceneId = 0;
    std::vector<SceneDataRecordPtr> m_sceneList;
    std::vector<SearchDataRecordPtr> m_searchList;
};
using SceneManagerRecordPtr = std::shared_ptr<SceneManagerRecord>;

struct StoveManagerRecord {
    std::array<CardDataRecordPtr, 6> m_CardArray;  // hand slots 0..5; item id 0 = empty
    std::vector<StoveDataRecordPtr> m_StoveList;
};
using StoveManagerRecordPtr = std::shared_ptr<StoveManagerRecord>;
