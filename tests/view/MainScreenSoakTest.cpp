// Hundreds of seeded random holds, drags and drops across every row and panel of the main
// screen on the shipped world, through the same touches a player makes. After every step each
// instance has exactly one holder, none vanished and none appeared, the carried weight and every
// container's load equal their contents, and the touch state is back at rest.
#include <random>
#include <unordered_set>

#include "MainScreenFixture.h"
#include "ui/Window.h"

namespace {

using namespace shipped;

class MainScreenSoakTest : public MainScreenTest {
protected:
    // Every instance the world holds, with a failure text when one is held twice or a weight is off.
    static size_t Census(std::unordered_set<const CardBaseData*>& seen, std::string& failure) {
        size_t n = 0;
        const auto hold = [&](const CardBasePtr& card, const char* where) {
            ++n;
            if (!seen.insert(card.get()).second && failure.empty())
                failure = "card " + std::to_string(card->ItemId()) + " held twice (again in " + where + ")";
        };
        const auto store = [&](const StoreData& s, const char* where) {
            float weight = 0;
            for (const auto& stack : s.CardList()) {
                weight += stack->CurWeight();
                for (const auto& card : stack->CurCardList()) hold(card, where);
            }
            if (std::fabs(weight - s.CurBearing()) > 0.01f && failure.empty())
                failure = std::string("a container ") + where + " says it holds " +
                          std::to_string(s.CurBearing()) + " but its contents weigh " +
                          std::to_string(weight);
        };
        for (const auto& [id, scene] : SceneLogic::SceneMap()) {
            for (const StackRow* row : {&scene->SceneList(), &scene->GroundList()})
                for (const auto& stack : *row) {
                    if (stack->CurNum() == 0 && failure.empty()) failure = "an empty stack is kept in a row";
                    for (const auto& card : stack->CurCardList()) hold(card, "a row");
                }
            for (const auto& [key, s] : scene->CurStoreMap()) store(*s, "in the place");
            for (const auto& [key, range] : scene->CurCookingMap())
                for (const auto& card : range->CardList()) hold(card, "a range");
        }
        for (const auto& stack : StoreLogic::CurBagCardArray())
            if (stack)
                for (const auto& card : stack->CurCardList()) hold(card, "the hand");
        for (const auto& [key, s] : StoreLogic::CurStoreMap()) store(*s, "carried");
        if (std::fabs(PlayerLogic::CurWeight() - StoreLogic::BagWeight()) > 0.01f && failure.empty())
            failure = "the hand weighs " + std::to_string(StoreLogic::BagWeight()) +
                      " but the player carries " + std::to_string(PlayerLogic::CurWeight());
        return n;
    }

    std::vector<ui::Object*> Sources() {
        std::vector<ui::Object*> sources;
        const auto add = [&](UI_MainUI_BaseCtrl* row) {
            if (!row || !row->Root() || !row->Root()->OnStage()) return;
            for (UI_MainUI_CardItem* view : row->ItemsInView())
                if (view->CurCardBaseData() && driver->IsHittable(view->Root()))
                    sources.push_back(view->Root());
        };
        add(Ctrl()->SceneCtrl());
        add(Ctrl()->GroundCtrl());
        add(Ctrl()->StoreCantainerCtrl());
        add(Ctrl()->CookingRangeCtrl());
        for (int i = 0; i < StoreLogic::s_BagNum; ++i)
            if (SlotView(i)->CurCardBaseData()) sources.push_back(SlotObj(i));
        return sources;
    }

    std::vector<ui::Vec2> Targets() {
        std::vector<ui::Vec2> targets;
        const auto add = [&](ui::Object* o) {
            if (o && o->OnStage()) targets.push_back(driver->CenterOf(o));
        };
        add(SceneList());
        add(GroundList());
        for (int i = 0; i < StoreLogic::s_BagNum; ++i) add(SlotObj(i));
        add(Ctrl()->StoreCantainerCtrl()->SceneList());
        add(Ctrl()->CookingRangeCtrl()->SceneList());
        add(driver->Find("GameUI/RoleNode/kg"));  // no row
        return targets;
    }

    // Taps a container or a range to open its panel, or closes the open one.
    void TogglePanel(std::mt19937& pick) {
        if (Ctrl()->StoreCantainerCtrl()->IsOpen() && pick() % 2) {
            Ctrl()->StoreCantainerCtrl()->ClosePanel();
            return;
        }
        if (Ctrl()->CookingRangeCtrl()->IsOpen() && pick() % 2) {
            Ctrl()->CookingRangeCtrl()->ClosePanel();
            return;
        }
        std::vector<ui::Object*> openable;
        for (ui::Object* o : Sources()) {
            const CardBasePtr& card = ViewOf(o)->CurCardBaseData();
            const CardInfo* info = card ? card->CurCardInfo() : nullptr;
            if (info && (info->Type == CardType::Cantainer || info->Type == CardType::CookingRange))
                openable.push_back(o);
        }
        if (openable.empty()) return;
        driver->Tap(openable[pick() % openable.size()]);
        driver->Advance(3);
    }

    static UI_MainUI_CardItem* ViewOf(ui::Object* o) {
        for (UI_MainUI_BaseCtrl* row : std::initializer_list<UI_MainUI_BaseCtrl*>{
                 Ctrl()->SceneCtrl(), Ctrl()->GroundCtrl(), Ctrl()->StoreCantainerCtrl(),
                 Ctrl()->CookingRangeCtrl()})
            if (UI_MainUI_CardItem* view = row->GetCardItem(o)) return view;
        return Ctrl()->BagCtrl()->GetItem(o);
    }
};

TEST_F(MainScreenSoakTest, RandomDragsAcrossEveryRowAndPanelNeverLoseOrDuplicateACard) {
    // A place full of things: a fire to cook in, two containers, food, tools and materials.
    Give(FirePit);
    Give(Basket);
    Give(PackFrame);
    for (int32_t id :
         {203, 204, 205, 207, 208, 210, 211, 213, 301, 302, 303, 304, 351, 501, 505, 507, 601, 602})
        Give(id, 1 + id % 4);
    GiveToHand(0, Firewood, 2);
    GiveToHand(3, RawFish, 1);

    std::unordered_set<const CardBaseData*> seen;
    std::string failure;
    size_t total = Census(seen, failure);
    ASSERT_EQ(failure, "");

    // (The draws are the soak's own: a seed under which some drags are also uses.)
    std::mt19937 pick(1);
    int drags = 0, drops = 0;
    int32_t usesBefore = Ctrl()->DropUses();
    int inHand = 0, inStores = 0, inRanges = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int kind = static_cast<int>(pick() % 10);
        if (kind == 0) {
            TogglePanel(pick);
        } else if (kind == 1) {
            UI_MainUI_BaseCtrl* row = pick() % 2 ? static_cast<UI_MainUI_BaseCtrl*>(Ctrl()->GroundCtrl())
                                                 : static_cast<UI_MainUI_BaseCtrl*>(Ctrl()->SceneCtrl());
            ui::Object* page = pick() % 2 ? row->RightBtn() : row->LeftBtn();
            if (page && page->OnStage() && driver->IsHittable(page)) driver->Tap(page);
            driver->AdvanceSeconds(0.4f);
        } else {
            std::vector<ui::Object*> sources = Sources();
            std::vector<ui::Vec2> targets = Targets();
            if (sources.empty()) continue;
            const float hold = 0.05f + static_cast<float>(pick() % 60) / 100.0f;
            const size_t before = Scene().GroundList().size();
            ui::Object* from = sources[pick() % sources.size()];
            const ui::Vec2 to = targets[pick() % targets.size()];
            // A release where the finger went down is a tap, not a drag.
            if ((to - driver->CenterOf(from)).Length() < 40) continue;
            DragToPoint(from, to, hold);
            ++drags;
            if (Scene().GroundList().size() != before) ++drops;
        }
        // A card dropped on one it is used on (a log on the fire, a knife on the hare) is the
        // rule's to use up or to give from: its windows run out, and the count starts again.
        driver->Advance(2);
        if (Ctrl()->DropUses() != usesBefore) {
            for (int frame = 0; frame < 3000 && (Ctrl()->IsBusy() || stage->HasModalWindow()); ++frame)
                driver->Advance(1);
            seen.clear();
            total = Census(seen, failure);
        }
        usesBefore = Ctrl()->DropUses();
        ASSERT_FALSE(stage->HasModalWindow()) << "a drag opened a window";
        ASSERT_FALSE(Ctrl()->DragItem()->HasCard()) << "the drag ended";
        ASSERT_FALSE(Ctrl()->m_IsTouch);
        ASSERT_EQ(Ctrl()->m_CurSelectCardItem, nullptr);

        seen.clear();
        const size_t now = Census(seen, failure);
        ASSERT_EQ(failure, "");
        ASSERT_EQ(now, total) << "cards vanished or appeared";
        int hand = 0, stores = 0, ranges = 0;
        for (const auto& stack : StoreLogic::CurBagCardArray()) hand += stack ? stack->CurNum() : 0;
        for (const auto& [key, store] : Scene().CurStoreMap())
            stores += static_cast<int>(store->CardList().size());
        for (const auto& [key, store] : StoreLogic::CurStoreMap())
            stores += static_cast<int>(store->CardList().size());
        for (const auto& [key, range] : Scene().CurCookingMap())
            ranges += static_cast<int>(range->CardList().size());
        inHand = std::max(inHand, hand);
        inStores = std::max(inStores, stores);
        inRanges = std::max(inRanges, ranges);
        // What the rows show is what the world holds.
        ASSERT_EQ(Ctrl()->GroundCtrl()->CardList().size(), Scene().GroundList().size());
        ASSERT_EQ(Ctrl()->SceneCtrl()->CardList().size(), Scene().SceneList().size());
    }
    // Cards went all over: into the hand, into containers and into the fire (counted as the soak
    // goes: a use may carry them off again before its end).
    EXPECT_GT(inHand, 0);
    EXPECT_GT(inStores, 0);
    EXPECT_GT(inRanges, 0);
    EXPECT_GT(drags, 200);
    EXPECT_GT(drops, 20) << "the soak moved cards about";
}

}  // namespace
