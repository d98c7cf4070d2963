// Thousands of seeded random operations on the shipped world: adds of every card to every row,
// moves between rows, the hand, containers and cooking ranges, searches, travel, ticks and
// save round trips. After every step each instance must have exactly one holder, no id may come
// back once it left, the hand and container weights must equal their contents, and a move or a
// round trip must not lose a card.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "WorldCheck.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "common/UIWindows.h"
#include "data/StaticData.h"
#include "loader/TextLoader.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "support/StartState.h"

namespace {

// Where a stack lies: a row of the current scene, a hand slot or a container.
struct Place {
    TagType tag = TagType::None;
    // Its meaning depends on tag: the slot index for Hand, the container's key for Container, and
    // the stack's own CurFuncId for the two rows.
    int64_t holder = 0;
    CardDataPtr stack;
};

// Picks and carries out the random operations for one seed. The card and scene ids are read in the
// constructor, so the static data must be loaded first. Its choices come from its own engine, not
// from GameRandom, so they take no draws away from the game rules.
class Soak {
public:
    explicit Soak(uint32_t seed) : m_Pick(seed) {
        for (const auto& [id, info] : StaticData::CardMgr().CardMap()) m_Cards.push_back(id);
        for (const auto& [id, info] : StaticData::SceneMgr().SceneMap()) m_Scenes.push_back(id);
    }

    // Both ends are included, and lo must not exceed hi. The standard leaves the algorithm of the
    // distribution open, so a seed replays the same steps only with the same standard library.
    int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(m_Pick); }
    // The list must not be empty, as the upper bound would then be -1. The result refers into the
    // list, so callers copy what has to outlast a change to it.
    template <typename T>
    const T& Any(const std::vector<T>& list) {
        return list[static_cast<size_t>(Int(0, static_cast<int32_t>(list.size()) - 1))];
    }

    // Every instance with the holder that has it; the first broken rule of the world goes to failure.
    size_t CheckHolders(std::string& failure) {
        std::string broken = m_World.Check();
        // Keeps the earliest message, since later breaks may only follow from the first.
        if (failure.empty()) failure = broken;
        return m_World.Count();
    }

    // Lists what Move can pick up. Cards in cooking ranges are left out, as TakeFromRange handles
    // them. Empty hand slots are skipped, but the index still counts them, so holder stays the
    // real slot.
    std::vector<Place> Places() {
        std::vector<Place> places;
        const SceneDataPtr& scene = SceneLogic::CurSceneData();
        for (const auto& stack : scene->SceneList())
            places.push_back({TagType::Scene, stack->CurFuncId(), stack});
        for (const auto& stack : scene->GroundList())
            places.push_back({TagType::Ground, stack->CurFuncId(), stack});
        const auto& bag = StoreLogic::CurBagCardArray();
        for (size_t i = 0; i < bag.size(); ++i)
            if (bag[i]) places.push_back({TagType::Hand, static_cast<int64_t>(i), bag[i]});
        for (const auto& [key, store] : scene->CurStoreMap())
            for (const auto& stack : store->CardList()) places.push_back({TagType::Container, key, stack});
        for (const auto& [key, store] : StoreLogic::CurStoreMap())
            for (const auto& stack : store->CardList()) places.push_back({TagType::Container, key, stack});
        return places;
    }

    // A container's record lies with the scene or with the hand, depending on where its card is,
    // so both maps are needed.
    std::vector<int64_t> StoreKeys() {
        std::vector<int64_t> keys;
        for (const auto& [key, store] : SceneLogic::CurSceneData()->CurStoreMap()) keys.push_back(key);
        for (const auto& [key, store] : StoreLogic::CurStoreMap()) keys.push_back(key);
        return keys;
    }

    std::vector<CookingRangePtr> Ranges() {
        std::vector<CookingRangePtr> ranges;
        for (const auto& [key, range] : SceneLogic::CurSceneData()->CurCookingMap()) ranges.push_back(range);
        return ranges;
    }

    // Moves a whole stack as the drag and drop does, with the container record following its card.
    // Returns false when the move does not apply.
    bool Move() {
        std::vector<Place> places = Places();
        if (places.empty()) return false;
        // A copy, so the stack stays alive after RemoveCard has taken it from its holder.
        Place from = Any(places);
        const CardInfo* info = from.stack->CurCardInfo();
        if (!info) return false;
        const bool isContainer = info->Type == CardType::Cantainer;
        const bool hasRange = SceneLogic::GetCooking(from.stack->CurFuncId()) != nullptr;
        if (hasRange) return false;  // ranges stay where they stand
        // Draws the target by its enum number, so a change in the order of TagType changes which
        // places are tried.
        TagType to = static_cast<TagType>(Int(1, 5));
        int64_t holder = 0;
        if (to == TagType::Hand) holder = Int(0, 5);
        if (to == TagType::Container) {
            auto keys = StoreKeys();
            // A container never goes into another container, and the cooking branch refuses it
            // too, so no record can end up nested.
            if (keys.empty() || isContainer) return false;
            holder = Any(keys);
            if (holder == from.stack->CurFuncId()) return false;
        }
        if (to == TagType::Cooking) {
            auto ranges = Ranges();
            if (ranges.empty() || isContainer) return false;
            holder = Any(ranges)->KeyId();
            // The rule depends on the kind of range, so it gets the card id of the range, while
            // holder stays its key.
            if (!from.stack->GetDefaultCardBase()->CanPutIn(TagType::Cooking,
                                                            SceneLogic::GetCooking(holder)->CardId()))
                return false;
        }
        // For the rows holder is still 0 here, while from.holder is the stack's own key. A stack
        // with key 0 is therefore refused its own row, and one with another key is taken off and
        // put back.
        if (from.tag == to && from.holder == holder) return false;
        if (to != TagType::Cooking && !from.stack->GetDefaultCardBase()->CanPutIn(to, 0)) return false;
        if (to == TagType::Hand && !StoreLogic::CanPutIn(from.stack->GetDefaultCardBase())) return false;

        // The refusals all lie above, before anything is touched, so a false from Move means an
        // unchanged world. Cards and key are read now because the removal may alter the stack.
        const CardBaseList cards = from.stack->CurCardList();
        const int64_t key = from.stack->CurFuncId();
        // Removing comes before adding, so no instance has two holders at any time.
        SceneLogic::RemoveCard(cards, from.tag, from.holder);
        if (to == TagType::Scene || to == TagType::Ground || to == TagType::Hand ||
            to == TagType::Container) {
            SceneLogic::AddCard(std::make_shared<CardData>(from.stack->ItemId(), cards), to, holder);
        } else {
            // A range takes single cards: a stack of three becomes three calls.
            for (const auto& card : cards) SceneLogic::AddCard(card, to, holder);
        }
        // The record must follow the card, or the container's contents would stay behind on the
        // other side. Only a move into or out of the hand changes sides; between the two rows the
        // record stays with the scene.
        if (isContainer && key != 0) {
            const bool fromHand = from.tag == TagType::Hand;
            const bool toHand = to == TagType::Hand;
            if (fromHand && !toHand && StoreLogic::GetStore(key))
                SceneLogic::AddStore(StoreLogic::RemoveStore(key));
            if (!fromHand && toHand && SceneLogic::GetStoreFromCurScene(key))
                StoreLogic::AddStore(SceneLogic::RemoveStore(key));
        }
        return true;
    }

    // Takes a stack out of a cooking range back to the ground.
    bool TakeFromRange() {
        auto ranges = Ranges();
        if (ranges.empty()) return false;
        auto range = Any(ranges);
        if (range->CardList().empty()) return false;
        // Copied out of the range's list, because the removal on the next line changes that list.
        CardBasePtr card = Any(range->CardList());
        SceneLogic::RemoveCard(card, TagType::Cooking, range->KeyId());
        SceneLogic::AddCard(std::make_shared<CardData>(card), TagType::Ground, 0);
        return true;
    }

    // Takes all three records before the first manager is destroyed, then rebuilds the world from
    // them. The caller expects the same number of cards afterwards.
    void SaveAndRestore() {
        auto player = PlayerLogic::SaveRecord();
        auto scenes = SceneLogic::SaveRecord();
        auto hand = StoreLogic::SaveRecord();
        SceneLogic::OnDestroy();
        StoreLogic::OnDestroy();
        PlayerLogic::OnDestroy();
        PlayerLogic::ApplyRecord(player);
        SceneLogic::ApplyRecord(scenes);
        StoreLogic::ApplyRecord(hand);
        // Without this the check would take each restored id for one that had left and come back.
        m_World.ForgetIds();  // the same ids come back on new instances
    }

    std::mt19937 m_Pick;
    std::vector<int32_t> m_Cards;
    std::vector<int32_t> m_Scenes;
    // Remembers ids from step to step, so one instance has to serve a whole run.
    WorldCheck m_World;
};

}  // namespace

using WorldSoak = StartStateTest;

TEST_F(WorldSoak, SeededRandomOperationsKeepTheWorldConsistent) {
    const std::string dir = std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/";
    // The test needs the compiled tables, so it is skipped, not failed, where they have not been
    // built.
    if (!std::filesystem::exists(dir + "card.bytes")) GTEST_SKIP() << "no compiled content in " << dir;
    TextLoader::InitTextLoader(dir);
    StaticData::LoadStaticData();

    for (uint32_t seed : {1u, 2u, 3u}) {
        LogCapture quiet;  // the rules log refused and missing things on purpose here
        // Seeded before the managers start, so the draws they make while setting up can be
        // replayed as well.
        GameRandom::SetSeed(seed);
        SceneLogic::OnInit();
        PlayerLogic::OnInit();
        StoreLogic::OnInit();
        StoreLogic::CheckBearing();
        Soak soak(seed);
        std::string failure;
        // Checks the starting world too; if it is already broken, the loop does not run a single
        // step.
        size_t count = soak.CheckHolders(failure);
        int moves = 0, containersSeen = 0, rangesSeen = 0;
        for (int step = 0; step < 2500 && failure.empty(); ++step) {
            // The bounds below split 0..99 into shares: 18 adds, 10 routes, 27 moves, 5 takes from
            // a range, 8 searches, 5 journeys, 5 fires, 19 ticks and 3 save round trips.
            const int op = soak.Int(0, 99);
            const size_t before = count;
            std::string what;
            // Set when the step must leave the card count exactly as it was.
            bool conserve = false;
            // Stays -1 for steps that add nothing themselves. From 0 up it asks that the count
            // does not fall.
            int32_t expectedGain = -1;
            if (op < 18) {
                const int32_t id = soak.Any(soak.m_Cards);
                const int32_t n = soak.Int(1, 3);
                what = "add " + std::to_string(id);
                SceneLogic::AddNewCardList({TempData(id, n)});
                expectedGain = n;
            } else if (op < 28) {
                const int32_t id = soak.Any(soak.m_Cards);
                const auto tag = static_cast<TagType>(soak.Int(0, 6));
                auto keys = soak.StoreKeys();
                // Goes wider than Move, down to slot -1, and the tag runs from 0 to 6, so AddCard
                // also gets targets that Move never asks for.
                const int64_t holder = tag == TagType::Hand ? soak.Int(-1, 7)
                                       : keys.empty()       ? 5
                                                            : soak.Any(keys);
                what = "route " + std::to_string(id) + " to row " + std::to_string(static_cast<int>(tag));
                SceneLogic::AddCard(std::make_shared<CardData>(id, 1), tag, holder);
                expectedGain = 1;
            } else if (op < 55) {
                what = "move";
                // Many random moves do not apply, so up to ten are tried. If all are refused,
                // conserve stays false and the step counts as no move.
                for (int attempt = 0; attempt < 10 && !conserve; ++attempt) conserve = soak.Move();
                moves += conserve;
            } else if (op < 60) {
                what = "take from range";
                conserve = soak.TakeFromRange();
            } else if (op < 68) {
                what = "search";
                SceneLogic::CurSceneData()->OnExploreEvent(true);
            } else if (op < 73) {
                what = "travel";
                const int32_t target = soak.Any(soak.m_Scenes);
                // Has to be asked before the switch, since the visit itself creates the scene and
                // a first visit could then no longer be told apart.
                conserve = SceneLogic::GetScene(target) != nullptr;  // a first visit brings its own cards
                SceneLogic::SwitchScene(target);
            } else if (op < 78) {
                what = "fire";
                auto ranges = soak.Ranges();
                if (!ranges.empty()) {
                    auto range = soak.Any(ranges);
                    range->AddFuelling(static_cast<float>(soak.Int(0, 60)));
                    range->IgniteFire(range->CurDefaultCard()->ItemId() == 366 ? 367 : 361);
                }
            } else if (op < 97) {
                what = "tick";
                // The time of day and the day count are set first, so the three checks below run
                // under the new values. A tick spends 15 to 120 minutes and may change the card
                // count, so only the holder rules apply to it.
                GameLogic::SetDaily(soak.Int(0, 1) == 1);
                GameLogic::SetTotalDailys(soak.Int(1, 31));
                const int32_t minutes = 15 * soak.Int(1, 8);
                StoreLogic::CheckStoveEvent(minutes);
                SceneLogic::CheckSpendEvent(minutes);
                PlayerLogic::CheckSpendTime(minutes);
            } else {
                what = "save and restore";
                soak.SaveAndRestore();
                conserve = true;
            }
            count = soak.CheckHolders(failure);
            // Counts the steps with at least one container in play, not the containers.
            containersSeen += !soak.StoreKeys().empty();
            rangesSeen += !soak.Ranges().empty();
            // A message from the holder check goes first, as it says more than a changed count.
            if (conserve && count != before && failure.empty())
                failure =
                    "the card count went from " + std::to_string(before) + " to " + std::to_string(count);
            if (expectedGain >= 0 && count < before && failure.empty())
                failure = "cards were lost: " + std::to_string(before) + " to " + std::to_string(count);
            // Names the seed and step needed to replay the break; the loop then ends because
            // failure is set.
            if (!failure.empty())
                failure = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " (" + what +
                          "): " + failure;
        }
        EXPECT_TRUE(failure.empty()) << failure;
        EXPECT_GT(count, 0u);
        // The run really exercised moves, containers and cooking ranges.
        EXPECT_GT(moves, 300) << seed;
        // These floors guard against a run that passes because little happened. A run cut short by
        // a failure can miss them as well.
        EXPECT_GT(containersSeen, 100) << seed;
        EXPECT_GT(rangesSeen, 100) << seed;
        std::printf("seed %u: %d moves, %zu cards at the end\n", seed, moves, count);
        // Clears the managers, so the next seed starts from a world of its own.
        GameLogic::DestroyGame();
    }
}
