#include "logic/scene/RowHolder.h"

#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"

int64_t RowHolderId(TagType row, int64_t stackId, const CookingRangePtr& openRange,
                    const StoreDataPtr& openStore, int32_t handSlot) {
    switch (row) {
        case TagType::Cooking:
            // Every card of a range (its own card, and its fire card while it burns) carries the
            // range's key.
            return openRange ? openRange->KeyId() : stackId;
        case TagType::Container:
            return openStore ? openStore->KeyId() : stackId;
        case TagType::Hand:
            return handSlot >= 0 ? handSlot : stackId;
        default:
            return stackId;
    }
}
