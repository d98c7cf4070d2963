/*
 * Looks up the container behind a card: ground stacks ask the current scene, bag items ask
 * StoreLogic.
 */
#include "view/mainui/UI_MainUI_GroundCardItem.h"

#include "logic/scene/SceneLogic.h"
#include "logic/store/StoreLogic.h"
#include "view/mainui/UI_Card_BagItem.h"

StoreDataPtr UI_MainUI_GroundCardItem::FindStore(int64_t key) const {
    return SceneLogic::GetStoreFromCurScene(key);
}

StoreDataPtr UI_Card_BagItem::FindStore(int64_t key) const {
    return StoreLogic::GetStore(key);
}
