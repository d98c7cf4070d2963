#pragma once

#include <cstdint>
#include <optional>

#include "logic/scene/OrderedMap.h"
#include "logic/scene/WorldTypes.h"

// Containers by their key, in the order they came: the scene's (standing in the place) and the
// player's (carried in the hand) are both one of these, with the same lookups of what they hold.
class StoreMap : public OrderedMap<int64_t, StoreDataPtr> {
public:
    // The stack of that card in the container of that key (none without the container).
    CardDataPtr GetCardFromStore(int32_t cardId, int64_t storeId) const;
    // The first stack of that card in any container.
    CardDataPtr GetCardFromStore(int32_t cardId) const;
    // Takes up to n of that card out of the container; none without the container.
    std::optional<CardBaseList> RemoveCardFromStore(int32_t cardId, int32_t n, int64_t storeId);
    // False without the container.
    bool RemoveCardFromStore(const CardBaseList& cards, int64_t storeId);
    bool RemoveCardFromStore(const CardBasePtr& card, int64_t storeId);
};
