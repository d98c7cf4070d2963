/*
 * Holds the places created so far, marks one as current, and routes cards between rows, hand,
 * containers and cooking ranges. All state is static, and OnInit or ApplyRecord must run before
 * there is a current scene; without one, most calls do nothing or return an empty result.
 * Additions and removals that name a tag and a key go through PlaceCard and TakeCards, which turn
 * the pair into a concrete holder. The search functions walk the same holders in a fixed order,
 * and ChangeCardData combines adding and removing to swap one card for another. Travel creates
 * places on first visit, while time and daily resets reach all of them.
 */
#include "logic/scene/SceneLogic.h"

#include <algorithm>
#include <type_traits>

#include "common/Log.h"
#include "common/MessengerEventDef.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/TableAccess.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "thirdtool/SDKMain.h"

OrderedMap<int32_t, SceneDataPtr> SceneLogic::s_SceneMap;
int32_t SceneLogic::s_CurScene = 0;
// Shares ownership with the s_SceneMap entry for s_CurScene. The two are set together in OnInit,
// SwitchScene and ApplyRecord, and this one is null when a loaded record names a scene it does not
// contain.
SceneDataPtr SceneLogic::s_CurSceneData;
OrderedMap<int64_t, SearchDataPtr> SceneLogic::s_dicSearchMap;
// Kept between saves and refilled by SaveRecord.
SceneManagerRecordPtr SceneLogic::s_SceneManagerRecord;

// ---------------------------------------------------------------------------------------------
// Life cycle

void SceneLogic::OnInit(std::optional<int32_t> startScene) {
    s_SceneMap.Clear();
    s_dicSearchMap.Clear();
    // With no argument the start scene id comes from the common table.
    s_CurScene = startScene.value_or(static_cast<int32_t>(Tables::Common(CommonType::DefaultScene)));
    // A missing table row is only logged here and the scene object is still created, whereas
    // SwitchScene refuses to travel to such an id.
    if (!Tables::Scene(s_CurScene))
        Log::Error("SceneLogic OnInit has no scene row, sceneId = " + std::to_string(s_CurScene));
    s_CurSceneData = std::make_shared<SceneData>(s_CurScene);
    s_SceneMap.Add(s_CurScene, s_CurSceneData);
    s_SceneManagerRecord = std::make_shared<SceneManagerRecord>();
}

void SceneLogic::OnDestroy() {
    s_SceneMap.Clear();
    s_dicSearchMap.Clear();
    // The map and this pointer each hold a reference to the current scene, so both must let go
    // before it can be freed.
    s_CurSceneData.reset();
    s_CurScene = 0;
    s_SceneManagerRecord.reset();
}

SceneManagerRecordPtr SceneLogic::SaveRecord() {
    // The record object is reused, so a pointer returned by an earlier save shows the newer
    // contents after the next one.
    if (!s_SceneManagerRecord) s_SceneManagerRecord = std::make_shared<SceneManagerRecord>();
    s_SceneManagerRecord->m_CurSceneId = s_CurScene;
    // Without the clear, a second save would append to the first: three scenes saved twice would
    // leave six entries.
    s_SceneManagerRecord->m_sceneList.clear();
    for (const auto& [id, scene] : s_SceneMap)
        s_SceneManagerRecord->m_sceneList.push_back(scene->SaveSceneRecord());
    s_SceneManagerRecord->m_searchList.clear();
    for (const auto& [key, search] : s_dicSearchMap)
        s_SceneManagerRecord->m_searchList.push_back(search->SaveRecrod());
    return s_SceneManagerRecord;
}

void SceneLogic::ApplyRecord(SceneManagerRecordPtr record) {
    // The record is taken over and becomes the one SaveRecord refills. A null record turns into an
    // empty one, which leaves no scenes and ends in the error at the bottom.
    s_SceneManagerRecord = record ? std::move(record) : std::make_shared<SceneManagerRecord>();
    s_SceneMap.Clear();
    s_dicSearchMap.Clear();
    s_CurScene = s_SceneManagerRecord->m_CurSceneId;
    for (const auto& sceneRecord : s_SceneManagerRecord->m_sceneList) {
        if (!sceneRecord) continue;
        auto scene = std::make_shared<SceneData>(sceneRecord);
        // Add returns false for a scene id already in the map; the duplicate is logged and loading
        // goes on with the next record.
        if (!s_SceneMap.Add(scene->SceneId(), scene))
            Log::Error("SceneLogic ApplyRecord has the same sceneId, " + std::to_string(scene->SceneId()));
    }
    for (const auto& searchRecord : s_SceneManagerRecord->m_searchList) {
        if (!searchRecord) continue;
        auto search = std::make_shared<SearchData>();
        // The record goes in before Add, because the map key is read from the restored search
        // through KeyId().
        search->ApplyRecord(searchRecord);
        s_dicSearchMap.Add(search->KeyId(), search);
    }
    // Must follow the scene loop, since the current scene is looked up among the places just
    // loaded. If it is not there the pointer stays null, and later calls have to cope with that.
    s_CurSceneData = s_SceneMap.Get(s_CurScene);
    if (!s_CurSceneData)
        Log::Error("SceneLogic ApplyRecord has no current scene, sceneId = " + std::to_string(s_CurScene));
}

SceneDataPtr SceneLogic::GetScene(int32_t sceneId) {
    // Does not create anything: a place that was neither loaded nor visited gives null.
    return s_SceneMap.Get(sceneId);
}

// ---------------------------------------------------------------------------------------------
// Travel and the tick

void SceneLogic::SwitchScene(int32_t targetId) {
    // A place visited before is found in the map and comes back with its rows and holders as they
    // were left.
    SceneDataPtr scene = s_SceneMap.Get(targetId);
    if (!scene) {
        // An unknown id returns before any state changes, so the player stays in the old scene and
        // no switch is broadcast.
        if (!Tables::Scene(targetId)) {
            Log::Error("SceneLogic SwitchScene has no scene row, sceneId = " + std::to_string(targetId));
            return;
        }
        scene = std::make_shared<SceneData>(targetId);
        s_SceneMap.Add(targetId, scene);
    }
    // Id and pointer change before the light check and the broadcast, so anything that asks for
    // the current scene during those calls gets the new one.
    s_CurScene = targetId;
    s_CurSceneData = scene;
    GameLogic::CheckLight();
    BroadcastWorldEvent(MessengerEventDef::SCENE_SWITCH);
    if (AirdropLogic::SwitchScene()) {
        // The switch time is saved inside the callback, when the ad screen reports back, and not
        // at the moment the ad is requested.
        SDKMain::ShowFullScreen([] {
            Log::Dev("切换场景广告观看点击完成");
            AirdropLogic::SaveSwitchSceneTime();
        });
    }
}

void SceneLogic::CheckSpendEvent(int32_t nTime) {
    // Runs over all places, not just the current one, so time also passes where the player is not.
    for (const auto& [id, scene] : s_SceneMap) scene->CheckSpendEvent(nTime);
}

void SceneLogic::NextDailyEvent() {
    // Resets the search each scene carries itself; the separate entries in s_dicSearchMap are not
    // touched.
    for (const auto& [id, scene] : s_SceneMap) scene->ResetSearch();
}

void SceneLogic::CheckTorchEvent() {
    // The cast settles the overload: a 32-bit argument searches by card id, a 64-bit one by holder
    // key.
    CardDataPtr found = GetCard(static_cast<int32_t>(350));
    if (!found) found = GetCard(static_cast<int32_t>(427));
    // A fire burning in the place lights the camp around it at night, as a torch does. It does
    // not light a place without sun: the passages of a cave need a torch carried into them.
    const bool byFire = GameLogic::CurLightType() == DailySignType::Night && HasBurningFire();
    // Called with false as well, so the light is also updated when the last source has gone.
    GameLogic::RefreshLightEvent(found != nullptr || byFire);
}

bool SceneLogic::HasBurningFire() {
    if (!s_CurSceneData) return false;
    for (const auto& [key, range] : s_CurSceneData->CurCookingMap())
        if (range && range->IsFire()) return true;
    return false;
}

void SceneLogic::BackItem(int32_t itemId) {
    if (s_CurSceneData) s_CurSceneData->BackItem(itemId);
}

int32_t SceneLogic::CaculateItemNumInScene(int32_t itemId) {
    if (!s_CurSceneData) return 0;
    int32_t total = 0;
    // Counts the fixed row only, leaving out ground, hand and containers. Stacks of 3 and 2 of the
    // same item give 5.
    for (const auto& stack : s_CurSceneData->SceneList())
        if (stack->ItemId() == itemId) total += stack->CurNum();
    return total;
}

// ---------------------------------------------------------------------------------------------
// Search records

SearchDataPtr SceneLogic::AddSearch(int32_t searchId) {
    auto search = std::make_shared<SearchData>(searchId);
    // The map key is the search's own KeyId(), not searchId, so a caller needs that key to find
    // the search again through GetExploreData.
    s_dicSearchMap.Add(search->KeyId(), search);
    return search;
}

ExploreDataPtr SceneLogic::AddExplore(int32_t searchId) {
    auto explore = std::make_shared<ExploreData>(searchId);
    // Explore data shares the map with plain searches and is handed back as a SearchDataPtr.
    s_dicSearchMap.Add(explore->KeyId(), explore);
    return explore;
}

SearchDataPtr SceneLogic::GetExploreData(int64_t key) {
    return s_dicSearchMap.Get(key);
}

// ---------------------------------------------------------------------------------------------
// Where a tag sends a card

namespace {

// Puts one card, or a whole stack, where a tag and a holder key send it: a row of the scene, a
// hand slot (the key is the slot), a container standing in the scene or carried, or a cooking
// range. What has no place there (a missing holder, any other tag) goes on the ground.
template <typename Card>
void PlaceCard(SceneData& scene, const Card& card, TagType tag, int64_t key) {
    // Decides at compile time which calls are built. The branches need if constexpr because some
    // calls exist for one card form only, such as SceneData::AddCard with a tag, which takes a
    // stack.
    constexpr bool kStack = std::is_same_v<Card, CardDataPtr>;
    switch (tag) {
        case TagType::Scene:
        case TagType::Ground:
            // A single card goes to the row its kind names; a stack to the row asked for.
            if constexpr (kStack) {
                scene.AddCard(card, tag);
            } else {
                scene.AddCard(card);
            }
            return;
        case TagType::Hand: {
            // The range is tested on the 64-bit key before narrowing, so a large container key
            // cannot be cut down to a valid slot number. With a s_BagNum of 5, key 4 gives slot 4,
            // while 5 or -3 gives -1.
            const int32_t slot = key >= 0 && key < StoreLogic::s_BagNum ? static_cast<int32_t>(key) : -1;
            if constexpr (kStack) {
                StoreLogic::OnBagAddCard(slot, card);
            } else {
                // Hand slots hold stacks, so a single card is wrapped in a new one first.
                StoreLogic::OnBagAddCard(slot, std::make_shared<CardData>(card));
            }
            return;
        }
        case TagType::Container:
            // A container carried in the hand takes cards like one standing in the scene.
            if (StoreDataPtr store = SceneLogic::GetStore(key)) {
                store->InputCard(card);
            } else {
                Log::Error("StoreLogic AddCardToStore store is null, " + std::to_string(key));
                SceneLogic::PlaceOnGround(card);
            }
            return;
        case TagType::Cooking:
            // A false result means the range did not take the card, and the ground keeps it from
            // being lost.
            if (!scene.AddCardToCooking(card, key)) SceneLogic::PlaceOnGround(card);
            return;
        default:
            // PlaceOnGround uses the current scene, not the scene parameter. The two agree because
            // both callers pass the current scene; a caller passing another place would see its
            // leftovers land in the wrong one.
            SceneLogic::PlaceOnGround(card);
            return;
    }
}

// Takes one card, or a list of them, out of the holder a tag and a key name; cards that are not
// there are left alone.
template <typename Cards>
void TakeCards(SceneData& scene, const Cards& cards, TagType tag, int64_t key) {
    // The counterpart of PlaceCard, but with no fallback: a missing container or an unhandled tag
    // leaves everything as it is, without a log line.
    switch (tag) {
        case TagType::Scene:
        case TagType::Ground:
            scene.RemoveCard(cards, tag);
            return;
        case TagType::Hand:
            // The key is not used for the hand; the cards themselves say what to remove, whichever
            // slot they are in.
            StoreLogic::RemoveCardFromBag(cards);
            return;
        case TagType::Container:
            if (StoreDataPtr store = SceneLogic::GetStore(key)) store->RemoveCard(cards);
            return;
        case TagType::Cooking:
            scene.RemoveCardFromCooking(cards, key);
            return;
        default:
            return;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adding cards

void SceneLogic::CheckNewCard(int32_t cardId) {
    BluePrintLogic::CheckUnlockBluePrint(cardId);
    GuideLogic::CheckFinishGuide(cardId);
}

void SceneLogic::AddCard(int32_t cardId, int32_t nNum) {
    // Goes through the list form so that a single new card also gets its cooking range or
    // container.
    AddNewCardList({TempData(cardId, nNum)});
}

std::vector<CardDataPtr> SceneLogic::AddNewCardList(const TempList& list) {
    if (!s_CurSceneData) {
        // With no scene nothing is created, yet the blueprint and guide checks still run for each
        // card id.
        for (const auto& card : list) CheckNewCard(card.Id());
        return {};
    }
    return AddNewCardListIn(*s_CurSceneData, list);
}

std::vector<CardDataPtr> SceneLogic::AddNewCardListIn(SceneData& scene, const TempList& list) {
    std::vector<CardDataPtr> result;
    for (const auto& card : list) {
        const std::vector<CardDataPtr> stacks = scene.AddCard(card, card.DefaultTag(), card.Index());
        const CardInfo* info = card.CurCardInfo();
        for (const auto& stack : stacks) {
            // Two list entries can end up in the same stack, for instance when the second adds to
            // the one the first made; the result lists that stack once.
            if (std::find(result.begin(), result.end(), stack) == result.end()) result.push_back(stack);
            if (!info) continue;
            CardBasePtr first = stack->GetDefaultCardBase();
            if (!first) continue;
            // A stack that grew keeps the holder its front card already has; a second holder would
            // re-key the card and strand the first one's contents.
            const int64_t key = first->CurFuncId();
            if (info->Type == CardType::CookingRange) {
                // Key 0 marks a card without a holder, and a key this scene does not know counts
                // the same. The range receives a raw pointer to its scene, so it must not be used
                // after that scene is gone.
                if (key == 0 || !scene.GetCooking(key)) scene.AddCookingRange(first)->SetOwner(&scene);
            } else if (info->Type == CardType::Cantainer) {
                if (key == 0 || !scene.GetStore(key)) scene.AddStore(first);
            }
        }
        // Runs once for each list entry, however many stacks it was spread over.
        CheckNewCard(card.Id());
    }
    return result;
}

void SceneLogic::AddCard(const CardBasePtr& card) {
    if (!card || !s_CurSceneData) return;
    // No tag is given, so SceneData chooses the row from the card.
    s_CurSceneData->AddCard(card);
    CheckNewCard(card->ItemId());
}

void SceneLogic::AddCard(const CardBaseList& cards) {
    // Null entries are skipped by the single-card overload, and without a current scene the whole
    // list is dropped.
    for (const auto& card : cards) AddCard(card);
}

void SceneLogic::PlaceOnGround(const CardDataPtr& stack) {
    if (!stack) return;
    // This is the last fallback for a card, so with no scene to lay it in the stack is logged and
    // not placed.
    if (!s_CurSceneData) {
        Log::Error("SceneLogic PlaceOnGround has no current scene, cardId = " +
                   std::to_string(stack->ItemId()));
        return;
    }
    s_CurSceneData->AddCard(stack, TagType::Ground);
}

void SceneLogic::PlaceOnGround(const CardBasePtr& card) {
    if (card) PlaceOnGround(std::make_shared<CardData>(card));
}

void SceneLogic::AddCard(const CardBasePtr& card, TagType eTagType, int64_t nFuncId) {
    if (!card || !s_CurSceneData) return;
    // Unlike the stack overload below, this one does not run CheckNewCard; a caller that needs the
    // blueprint or guide checks has to start them itself, as ChangeCardData does for the guide.
    PlaceCard(*s_CurSceneData, card, eTagType, nFuncId);
}

void SceneLogic::AddCard(const CardDataPtr& card, TagType eType, int64_t index) {
    if (!card || !s_CurSceneData) return;
    // The index serves as the holder key: a slot number for Hand, a container key for Container, a
    // range key for Cooking. For the rows it is ignored.
    PlaceCard(*s_CurSceneData, card, eType, index);
    CheckNewCard(card->ItemId());
}

void SceneLogic::AddCardInScene(SceneData* scene, int32_t cardId, int32_t nNum) {
    // No scene, or the current one, takes the ordinary path; any other place is filled directly
    // without making it current.
    if (!scene || scene == s_CurSceneData.get()) {
        AddCard(cardId, nNum);
        return;
    }
    AddNewCardListIn(*scene, {TempData(cardId, nNum)});
}

void SceneLogic::AddCardInScene(SceneData* scene, const CardBaseList& cards) {
    if (!scene || scene == s_CurSceneData.get()) {
        AddCard(cards);
        return;
    }
    for (const auto& card : cards) {
        if (!card) continue;
        scene->AddCard(card);
        CheckNewCard(card->ItemId());
    }
}

// ---------------------------------------------------------------------------------------------
// Removing cards

std::optional<CardBaseList> SceneLogic::RemoveCard(int32_t cardId, int32_t nNum, TagType eType,
                                                   int64_t nFuncId) {
    // The guard covers the hand too, so nothing is removed by count while there is no current
    // scene.
    if (!s_CurSceneData) return std::nullopt;
    switch (eType) {
        case TagType::Scene:
        case TagType::Ground:
            return s_CurSceneData->RemoveCard(cardId, nNum, eType);
        case TagType::Hand:
            return StoreLogic::RemoveCardFromBag(cardId, nNum);
        case TagType::Container: {
            StoreDataPtr store = GetStore(nFuncId);
            return store ? store->RemoveCard(cardId, nNum) : std::nullopt;
        }
        // Cooking ends up here: removal by count is not offered for ranges, only removal of given
        // cards through TakeCards. A caller sees the same nullopt as for a missing container.
        default:
            return std::nullopt;
    }
}

void SceneLogic::RemoveCard(const CardBasePtr& baseData, TagType eType, int64_t nFuncId) {
    if (!baseData || !s_CurSceneData) return;
    TakeCards(*s_CurSceneData, baseData, eType, nFuncId);
}

void SceneLogic::RemoveCard(const CardBaseList& cards, TagType eType, int64_t nFuncId) {
    if (!s_CurSceneData) return;
    TakeCards(*s_CurSceneData, cards, eType, nFuncId);
}

void SceneLogic::RemoveCard(int64_t nFuncId, TagType eType) {
    // Asks every place, because the key alone does not tell which one the card lies in.
    for (const auto& [id, scene] : s_SceneMap) scene->RemoveCard(eType, nFuncId);
}

void SceneLogic::RemoveCardFromCurScene(int64_t nFuncId, TagType eType) {
    if (!s_CurSceneData) return;
    s_CurSceneData->RemoveCard(eType, nFuncId);
    // A range is stored under its card's key, so removing the card by key has to take the range
    // along or it would remain without a card.
    s_CurSceneData->RemoveCooking(nFuncId);
}

// ---------------------------------------------------------------------------------------------
// Finding cards

CardDataPtr SceneLogic::GetCard(int32_t cardId, TagType eTag, int64_t nFuncId) {
    // There is no early return for a missing scene, unlike in RemoveCard, so the hand and carried
    // containers can still be searched.
    switch (eTag) {
        case TagType::Scene:
            return s_CurSceneData ? SceneData::GetCard(s_CurSceneData->SceneList(), cardId) : nullptr;
        case TagType::Ground:
            return s_CurSceneData ? SceneData::GetCard(s_CurSceneData->GroundList(), cardId) : nullptr;
        case TagType::Hand:
            return StoreLogic::GetCardFromBag(cardId);
        case TagType::Container: {
            StoreDataPtr store = GetStore(nFuncId);
            return store ? store->GetCard(cardId) : nullptr;
        }
        default:
            return nullptr;
    }
}

CardBasePtr SceneLogic::GetCard(int64_t nFuncId) {
    // The first scene holding the key wins, and the hand is tried only after all scenes have
    // failed.
    for (const auto& [id, scene] : s_SceneMap)
        if (CardBasePtr card = scene->GetCard(nFuncId)) return card;
    return StoreLogic::GetCardFromBag(nFuncId);
}

CardDataPtr SceneLogic::GetCard(int32_t cardId) {
    if (s_CurSceneData) {
        // The nearest find wins: ground, fixed row, hand, containers in the scene, then carried
        // containers. The result is one stack, not the total of that card.
        if (CardDataPtr stack = SceneData::GetCard(s_CurSceneData->GroundList(), cardId)) return stack;
        if (CardDataPtr stack = SceneData::GetCard(s_CurSceneData->SceneList(), cardId)) return stack;
    }
    if (CardDataPtr stack = StoreLogic::GetCardFromBag(cardId)) return stack;
    // The scene is tested a second time because the hand, which needs no scene, comes between the
    // rows and the scene's containers.
    if (s_CurSceneData)
        if (CardDataPtr stack = s_CurSceneData->GetCardFromStore(cardId)) return stack;
    return StoreLogic::GetCardFromStore(cardId);
}

CookingRangePtr SceneLogic::GetCooking(int64_t key) {
    return s_CurSceneData ? s_CurSceneData->GetCooking(key) : nullptr;
}

void SceneLogic::RemoveCookingImmediately(int64_t key) {
    if (s_CurSceneData) s_CurSceneData->RemoveCookingImmediately(key);
}

StoreDataPtr SceneLogic::GetStoreFromCurScene(int64_t key) {
    return s_CurSceneData ? s_CurSceneData->GetStore(key) : nullptr;
}

StoreDataPtr SceneLogic::AddStore(const StoreDataPtr& store) {
    // Without a scene the container is not stored and null comes back, so the caller must check
    // the result before dropping its own pointer.
    return s_CurSceneData ? s_CurSceneData->AddStore(store) : nullptr;
}

StoreDataPtr SceneLogic::RemoveStore(int64_t key) {
    return s_CurSceneData ? s_CurSceneData->RemoveStore(key) : nullptr;
}

// Every rule that reaches a container by its key comes through here.
StoreDataPtr SceneLogic::GetStore(int64_t key) {
    if (StoreDataPtr store = GetStoreFromCurScene(key)) return store;
    return StoreLogic::GetStore(key);
}

// ---------------------------------------------------------------------------------------------
// Materials, weapons and changes

void SceneLogic::AddMaterialCardFromStore(std::vector<MaterialCardData>& list, int64_t storeId,
                                          int32_t cardId) {
    // Key 0 belongs to cards that have no holder, so there is nothing to look up.
    if (storeId == 0) return;
    StoreDataPtr store = GetStore(storeId);
    if (CardDataPtr stack = store ? store->GetCard(cardId) : nullptr)
        list.emplace_back(TagType::Container, storeId, stack);
}

std::vector<MaterialCardData> SceneLogic::FilterMaterial(int32_t cardId) {
    std::vector<MaterialCardData> list;
    if (!s_CurSceneData) return list;
    // Each row gives at most one stack of its own, then one from each container standing in it.
    // Keys that belong to no container, such as a cooking range's, add nothing.
    const auto gatherRow = [&list, cardId](const StackRow& row, TagType tag) {
        if (CardDataPtr stack = SceneData::GetCard(row, cardId)) list.emplace_back(tag, 0, stack);
        for (const auto& stack : row) AddMaterialCardFromStore(list, stack->CurFuncId(), cardId);
    };
    gatherRow(s_CurSceneData->SceneList(), TagType::Scene);
    gatherRow(s_CurSceneData->GroundList(), TagType::Ground);
    // The list order is fixed row, ground, hand, carried containers. Hand entries carry key 0 and
    // not the slot, so code using them must not read the key as a position.
    if (CardDataPtr stack = StoreLogic::GetCardFromBag(cardId)) list.emplace_back(TagType::Hand, 0, stack);
    // Hand slots can be empty, hence the null test that the row loop does without.
    for (const auto& slot : StoreLogic::CurBagCardArray())
        if (slot) AddMaterialCardFromStore(list, slot->CurFuncId(), cardId);
    return list;
}

MaterialCardData SceneLogic::FilterCard() {
    // Returned without card data when no tool qualifies, so callers have to test CurCardData().
    MaterialCardData best;
    if (!s_CurSceneData) return best;
    float bestAttack = 0.0f;
    const auto consider = [&best, &bestAttack](const CardDataPtr& stack, TagType tag, int64_t funcId) {
        if (!stack || !stack->CurCardInfo() || stack->CurCardInfo()->Type != CardType::Tool) return;
        const float attack = stack->GetAttribute(ComAttributeType::Attack);
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // values.
        if (!(attack > 0.0f)) return;
        // Only a strictly higher attack replaces the choice, so on a tie the place searched first
        // wins. Attacks 5, 5 and 7 keep the first 5, then move to 7.
        if (best.CurCardData() && !(attack > bestAttack)) return;
        best = MaterialCardData(tag, funcId, stack);
        bestAttack = attack;
    };
    // Search order decides ties: ground, scene containers, hand, carried containers. The fixed row
    // is not searched.
    for (const auto& stack : s_CurSceneData->GroundList()) consider(stack, TagType::Ground, 0);
    for (const auto& [key, store] : s_CurSceneData->CurStoreMap())
        for (const auto& stack : store->CardList()) consider(stack, TagType::Container, key);
    const auto& bag = StoreLogic::CurBagCardArray();
    // Here the key is the slot number, unlike the 0 that FilterMaterial stores for the hand. Empty
    // slots are dropped by the null test in the lambda.
    for (int32_t i = 0; i < StoreLogic::s_BagNum; ++i) consider(bag[i], TagType::Hand, i);
    for (const auto& [key, store] : StoreLogic::CurStoreMap())
        for (const auto& stack : store->CardList()) consider(stack, TagType::Container, key);
    return best;
}

CardBasePtr SceneLogic::ChangeCardData(const CardBasePtr& curCard, TagType eTag, int64_t nFuncId,
                                       int32_t targetId) {
    // The new card keeps the old one's identity. The holder id only says where the old card lay:
    // a hand slot number or the key of the container it lay in would make the new card claim a
    // slot's number, or the container's own identity, as its own.
    CardBasePtr card = NewCard(targetId, curCard ? curCard->CurFuncId() : 0);
    // With no old card this is a plain creation: the new card has key 0 and there is nothing to
    // copy or remove.
    if (curCard) {
        // Only fuel and water are handed on, and only when the old card has them, so a half-used
        // item does not change its level by changing form.
        for (ComAttributeType type : {ComAttributeType::FuelValue, ComAttributeType::DefaultWater})
            if (curCard->HasAttribute(type)) card->ChangeAttribute(type, curCard->GetAttributeValue(type));
    }
    // The target's own default place decides where it goes, not the old card's tag; a card without
    // table info goes to the ground.
    const TagType tag = card->CurCardInfo() ? card->CurCardInfo()->DefaultTagId : TagType::Ground;
    // The old holder key is reused for the new tag. With tag Hand and key 2 the card is sent to
    // slot 2; with a row tag the key has no effect.
    AddCard(card, tag, nFuncId);
    // Old and new card share a key at this point, so the old card itself is passed for removal and
    // not its key.
    if (curCard) RemoveCard(curCard, eTag, nFuncId);
    // AddCard with a tag skips this check for a single card, so it is made here. It runs, and the
    // card is returned, even when there was no scene to place it in.
    GuideLogic::CheckFinishGuide(targetId);
    return card;
}
