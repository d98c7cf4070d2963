#pragma once

#include <cstdint>

#include "common/GameEnums.h"
#include "logic/scene/WorldTypes.h"

// The holder id a card of a row is known by when it is taken out of, put into or acted on in
// that row: the key of the open cooking range or container for their rows, the slot for the
// hand when a slot is named, else the stack's own instance id. The source of a drag, the
// target of a drop and the target of an interaction all ask this one function.
int64_t RowHolderId(TagType row, int64_t stackId, const CookingRangePtr& openRange,
                    const StoreDataPtr& openStore, int32_t handSlot = -1);
