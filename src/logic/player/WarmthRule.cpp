/*
 * Works out how fast the player warms or cools and applies it to the Warmth attribute.
 * QuarterChange adds the Warmth of the surrounding and carried cards to that of the air, and
 * CheckSpendTime multiplies the sum by the whole quarters passed. The surroundings are read once
 * per call, as they stand at that moment.
 */
#include "logic/player/WarmthRule.h"

#include <set>

#include "data/card/CardInfo.h"
#include "data/scene/SceneInfo.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/TableAccess.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreLogic.h"

float WarmthRule::CardWarmth(int32_t cardId) {
    const CardInfo* info = Tables::Card(cardId);
    if (!info) return 0.0f;
    // The first entry wins, as everywhere a card names an attribute twice.
    for (const ItemInfo& item : info->AttributeList)
        if (item.Id == static_cast<int32_t>(ComAttributeType::Warmth)) return static_cast<float>(item.Value);
    return 0.0f;
}

float WarmthRule::QuarterChange() {
    float change = Tables::Common(GameLogic::IsDaily() ? CommonType::WarmthDay : CommonType::WarmthNight);
    std::set<int32_t> counted;
    // Place, rows, fires and bag share one set, so a card worth 3 that lies on the ground and is
    // also carried adds 3, not 6. Id 0 stands for no card.
    auto add = [&](int32_t cardId) {
        if (cardId != 0 && counted.insert(cardId).second) change += CardWarmth(cardId);
    };
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    if (scene) {
        if (const SceneInfo* place = scene->CurSceneInfo()) add(place->MainId);
        for (const StackRow* row : {&scene->SceneList(), &scene->GroundList()})
            for (const CardDataPtr& stack : *row) {
                // A range warms only while it burns, through its burning form (below).
                if (!stack || stack->CurNum() == 0) continue;
                const CardInfo* info = Tables::Card(stack->ItemId());
                if (info && info->Type == CardType::CookingRange) continue;
                add(stack->ItemId());
            }
        for (const auto& [key, range] : scene->CurCookingMap())
            if (range && range->IsFire()) add(range->CardId());
    }
    for (const CardDataPtr& stack : StoreLogic::CurBagCardArray())
        if (stack && stack->CurNum() > 0) add(stack->ItemId());
    return change;
}

// With a quarter change of -2, 50 minutes hold 3 quarters and take 6. ReduceValue is given the
// loss as a positive amount, hence the sign split.
void WarmthRule::CheckSpendTime(int32_t minutes) {
    AttributeDataPtr warmth = PlayerLogic::GetAttributeData(AttributeType::Warmth);
    if (!warmth || minutes < kQuarter) return;
    const float change = QuarterChange() * static_cast<float>(minutes / kQuarter);
    if (change > 0.0f)
        warmth->AddValue(change);
    else if (change < 0.0f)
        warmth->ReduceValue(-change);
}
