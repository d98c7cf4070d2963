/*
 * Walks every scene, the hand slots and the carried containers, and enters each card found into a
 * census keyed by its address. Hold catches a card or an instance id met twice during the walk,
 * and CheckStore compares a container's stated load with its contents. Afterwards the new census
 * is compared with the previous one to find reused ids and the cards gained and lost. Only the
 * first broken rule is kept, but the walk goes on to the end, so the census is complete even when
 * a check fails.
 */
#include "WorldCheck.h"

#include <cmath>

#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"

namespace {

// Weights are sums of floats; a hundredth is far below any card's weight.
constexpr float kWeightSlack = 0.01f;

// Drops the zeros std::to_string adds: 3.5 comes as "3.500000" and leaves as "3.5".
std::string Number(float value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void WorldCheck::Hold(const CardBasePtr& card, const std::string& where, std::string& failure) {
    if (!card) {
        if (failure.empty()) failure = "an empty place in a stack in " + where;
        return;
    }
    // The card is entered before failure is looked at, so an earlier failure does not leave gaps
    // in the census. For a card met twice the first place stays on record.
    auto [it, fresh] = m_Census.emplace(card.get(), Held{card, where});
    if (!fresh && failure.empty())
        failure =
            "card " + std::to_string(card->ItemId()) + " is held by " + it->second.where + " and by " + where;
    // Cards with id 0 are left out of the id checks, so many of them may exist at once.
    if (card->CurFuncId() == 0) return;
    if (!m_Ids.insert(card->CurFuncId()).second && failure.empty())
        failure = "instance id " + std::to_string(card->CurFuncId()) + " is held twice (the second time in " +
                  where + ")";
}

void WorldCheck::CheckStore(const StoreData& store, const std::string& where, std::string& failure) {
    float weight = 0.0f;
    for (const auto& stack : store.CardList()) {
        if (!stack) continue;
        weight += stack->CurWeight();
        for (const auto& card : stack->CurCardList()) Hold(card, where, failure);
    }
    if (std::fabs(weight - store.CurBearing()) > kWeightSlack && failure.empty())
        failure = where + " says it holds " + Number(store.CurBearing()) + " but its contents weigh " +
                  Number(weight);
}

std::string WorldCheck::Check() {
    // The old census stays alive until the end of this call. Its pointers keep the old cards from
    // being freed, so a new card cannot sit at an old address and pass for the same one.
    Census before = std::move(m_Census);
    m_Census.clear();
    m_Ids.clear();
    std::string failure;

    for (const auto& [sceneId, scene] : SceneLogic::SceneMap()) {
        if (!scene) continue;
        const std::string name = "scene " + std::to_string(sceneId);
        for (TagType tag : {TagType::Scene, TagType::Ground}) {
            const std::string where = name + (tag == TagType::Scene ? " scene row" : " ground row");
            for (const auto& stack : *scene->Row(tag)) {
                // A row may hold neither a null entry nor a stack without cards, while in the hand
                // a null entry is just a free slot.
                if (!stack || stack->CurNum() == 0) {
                    if (failure.empty()) failure = "an empty stack is kept in the " + where;
                    continue;
                }
                for (const auto& card : stack->CurCardList()) Hold(card, where, failure);
            }
        }
        for (const auto& [key, store] : scene->CurStoreMap())
            if (store) CheckStore(*store, name + " container " + std::to_string(key), failure);
        for (const auto& [key, range] : scene->CurCookingMap())
            if (range)
                for (const auto& card : range->CardList())
                    Hold(card, name + " cooking range " + std::to_string(key), failure);
    }
    const auto& bag = StoreLogic::CurBagCardArray();
    for (size_t i = 0; i < bag.size(); ++i) {
        if (!bag[i]) continue;
        const std::string where = "hand slot " + std::to_string(i);
        if (bag[i]->CurNum() == 0 && failure.empty()) failure = "an empty stack is kept in " + where;
        for (const auto& card : bag[i]->CurCardList()) Hold(card, where, failure);
    }
    for (const auto& [key, store] : StoreLogic::CurStoreMap())
        if (store) CheckStore(*store, "carried container " + std::to_string(key), failure);

    if (std::fabs(PlayerLogic::CurWeight() - StoreLogic::BagWeight()) > kWeightSlack && failure.empty())
        failure = "the player carries " + Number(PlayerLogic::CurWeight()) + " but the hand's stacks weigh " +
                  Number(StoreLogic::BagWeight());

    for (int64_t id : m_Ids) {
        // An id has come back when it is here now, was missing in the last check and was seen
        // before that. Id 7 present in the first check, gone in the second and present in the
        // third fails in the third.
        if (m_LiveIds.count(id) == 0 && m_EverSeen.count(id) != 0 && failure.empty())
            failure = "instance id " + std::to_string(id) + " came back after it had left the world";
        m_EverSeen.insert(id);
    }
    // Replaced only after the loop, which needs the ids of the previous check.
    m_LiveIds = m_Ids;

    m_Gained.clear();
    m_Lost.clear();
    for (const auto& [address, held] : m_Census)
        if (before.count(address) == 0) m_Gained.push_back(held);
    for (auto& [address, held] : before)
        if (m_Census.count(address) == 0) m_Lost.push_back(std::move(held));
    return failure;
}

void WorldCheck::ForgetIds() {
    m_LiveIds.clear();
    m_EverSeen.clear();
}
