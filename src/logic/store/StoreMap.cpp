/*
 * Looks up the container by key through Get, then hands the card work to it, so a missing key ends
 * in an empty result instead of a call.
 */
#include "logic/store/StoreMap.h"

#include "logic/store/StoreData.h"

CardDataPtr StoreMap::GetCardFromStore(int32_t cardId, int64_t storeId) const {
    StoreDataPtr store = Get(storeId);
    return store ? store->GetCard(cardId) : nullptr;
}

CardDataPtr StoreMap::GetCardFromStore(int32_t cardId) const {
    // Stops at the first hit, so of two containers holding the card the earlier in map order
    // answers.
    for (const auto& [key, store] : *this)
        if (CardDataPtr stack = store->GetCard(cardId)) return stack;
    return nullptr;
}

std::optional<CardBaseList> StoreMap::RemoveCardFromStore(int32_t cardId, int32_t n, int64_t storeId) {
    StoreDataPtr store = Get(storeId);
    if (!store) return std::nullopt;
    return store->RemoveCard(cardId, n);
}

bool StoreMap::RemoveCardFromStore(const CardBaseList& cards, int64_t storeId) {
    StoreDataPtr store = Get(storeId);
    if (!store) return false;
    store->RemoveCard(cards);
    // True tells that the container was found, not how many cards left it.
    return true;
}

bool StoreMap::RemoveCardFromStore(const CardBasePtr& card, int64_t storeId) {
    StoreDataPtr store = Get(storeId);
    return store ? store->RemoveCard(card) : false;
}
