/*
 * Runs as a small state machine, moved on by one Frame call at a time. While m_Step is -1 it waits
 * for the main screen, then builds the whole moment in one call; after a second wait it hands
 * Touch a step number that rises by one per frame. m_Wait counts the frames of both waits. The
 * world is changed in the game's data first, and the views are told to refresh at the end.
 */
#include "app/MainScreenPreview.h"

#include <algorithm>
#include <ostream>

#include "common/GameEnums.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "logic/datarecord/GameRecords.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "ui/List.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "view/UIFlag.h"
#include "view/UIMgr.h"
#include "view/mainui/UI_Card_BagItem.h"
#include "view/mainui/UI_MainUI_BagCtrl.h"
#include "view/mainui/UI_MainUI_GroundCtrl.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/UI_MainUI_Wnd.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"

namespace {

// Frames the main screen is left to settle before the moment is laid out, and after it before
// the screen is touched.
constexpr int kSettleFrames = 20;
// Frames a scripted preview waits for the main screen before it gives up.
constexpr int kPatience = 1200;

// Cards of the shipped world.
enum Card : int32_t {
    // These numbers must match the ids in the loaded tables. The enum is unscoped so that its
    // values pass straight into the int32_t parameters below.
    Cave = 3,
    BirchBark = 203,
    Firewood = 204,
    Flint = 205,
    Cord = 207,
    Clay = 208,
    Resin = 210,
    CaveIce = 211,
    Hide = 213,
    FireDrill = 301,
    Knife = 302,
    Axe = 303,
    Spear = 304,
    Torch = 350,
    FirePit = 360,
    Campfire = 361,
    LeanTo = 370,
    Basket = 371,
    PackFrame = 372,
    Crate = 411,
    Berries = 501,
    RawFish = 505,
    RawMeat = 507,
    TrailMix = 510,
    TinCan = 601,
    RawWater = 602,
    CleanWater = 603,
};

void SetClock(int32_t day, int32_t hour, int32_t minute) {
    auto record = std::make_shared<GameTimeRecord>();
    record->m_Days = day;
    record->m_Hours = hour;
    record->m_Minutes = minute;
    // The clock is set through a time record; fields other than these three keep the record's
    // defaults.
    GameLogic::ApplyRecord(record);
}

void SetAttribute(AttributeType type, float fraction) {
    // The fraction is of the attribute's own maximum: 0.62 of a maximum of 100 sets 62. An
    // attribute without data is left out.
    if (AttributeDataPtr a = PlayerLogic::GetAttributeData(type))
        a->ApplyData(static_cast<float>(a->MaxValue()) * fraction);
}

void Ground(int32_t id, int32_t n = 1) {
    // The card lands on the ground of the current scene, so a preview that changes scene must do
    // so before it calls this.
    SceneLogic::AddCard(id, n);
}

void Hand(int32_t slot, int32_t id, int32_t n = 1) {
    // Slots count from 0. BusyDay fills 0 to 3, which leaves slot 4 free as the place the drag
    // heads for.
    SceneLogic::AddCard(std::make_shared<CardData>(id, n), TagType::Hand, slot);
}

// A container carried in the hand, with its contents record (a new one is made in the place).
StoreDataPtr HandContainer(int32_t slot, int32_t id) {
    Ground(id);
    const auto& ground = SceneLogic::CurSceneData()->GroundList();
    // Takes the first stack with this id, so the container should not already lie on this ground.
    auto found =
        std::find_if(ground.begin(), ground.end(), [id](const CardDataPtr& s) { return s->ItemId() == id; });
    if (found == ground.end()) return nullptr;
    CardDataPtr stack = *found;
    // The key and the cards are taken out before the removal, because RemoveCard works on the very
    // list that `found` points into.
    const int64_t key = stack->CurFuncId();
    const CardBaseList cards = stack->CurCardList();
    SceneLogic::RemoveCard(cards, TagType::Ground, key);
    SceneLogic::AddCard(std::make_shared<CardData>(id, cards), TagType::Hand, slot);
    // The contents record moves from the scene to StoreLogic along with the card. The caller gets
    // null when there was none to move.
    StoreDataPtr store = SceneLogic::RemoveStore(key);
    if (store) StoreLogic::AddStore(store);
    return store;
}

CookingRangePtr LitFirePit() {
    Ground(FirePit);
    // The pit just laid is looked up by its default card among the scene's ranges; the first match
    // is lit, given fuel and returned. Without a match the result is null and nothing burns.
    for (const auto& [key, range] : SceneLogic::CurSceneData()->CurCookingMap())
        if (range->CurDefaultCard() && range->CurDefaultCard()->ItemId() == FirePit) {
            range->IgniteFire(Campfire);
            range->AddFuelling(240);
            return range;
        }
    return nullptr;
}

UI_MainUI_OperateCtrl* Ctrl() {
    UI_MainUI_Wnd* wnd = UI_MainUI_Wnd::Current();
    return wnd ? wnd->OperateCtrl() : nullptr;
}

// The list object of a row's first stack of that card, brought into view.
ui::Object* RowObject(UI_MainUI_BaseCtrl* row, int32_t cardId) {
    // Null here, as for a card that is not in the row, means there is nothing to touch.
    if (!row || !row->SceneList()) return nullptr;
    const auto& stacks = row->CardList();
    for (size_t i = 0; i < stacks.size(); ++i) {
        if (stacks[i]->ItemId() != cardId) continue;
        ui::List* list = row->SceneList();
        // The stack's index is used as the list's item index, so both must keep the same order.
        // The scroll comes first because an item needs a child object to be returned, and a
        // negative child index means it has none.
        list->ScrollToView(static_cast<int>(i), false, false);
        const int child = list->ItemIndexToChildIndex(static_cast<int>(i));
        return child < 0 ? nullptr : list->GetChildAt(child);
    }
    return nullptr;
}

// The things a player has about them after a day or two by the river.
void BusyDay() {
    SetClock(2, 10, 40);
    // The drag preview looks for this stack on the ground.
    Ground(Firewood, 4);
    Ground(BirchBark, 3);
    Ground(Flint, 2);
    Ground(RawFish, 2);
    Ground(Berries, 5);
    Ground(Clay);
    Ground(Hide);
    Ground(Cord, 2);
    Ground(Resin);
    Ground(Basket);
    Ground(TinCan);
    Ground(LeanTo);
    Ground(Crate);
    Hand(0, Axe);
    Hand(1, Knife);
    Hand(2, CleanWater);
    Hand(3, TrailMix, 2);
    SetAttribute(AttributeType::Food, 0.62f);
    SetAttribute(AttributeType::Water, 0.48f);
    SetAttribute(AttributeType::Energy, 0.7f);
    SetAttribute(AttributeType::Strength, 0.55f);
    SetAttribute(AttributeType::Blood, 0.86f);
}

}  // namespace

const std::vector<std::string>& MainScreenPreview::Names() {
    // Built once and kept for the whole run, so the reference stays valid. A name added here also
    // needs its branch in SetUpWorld, and one in Touch if the screen must be touched.
    static const std::vector<std::string> names = {"day", "night", "cave", "drag", "backpack", "cooking"};
    return names;
}

void MainScreenPreview::SetUpWorld() {
    if (m_Name == "day" || m_Name == "drag") {
        BusyDay();
    } else if (m_Name == "night") {
        SetClock(2, 22, 15);
        LitFirePit();
        Ground(Firewood, 6);
        Ground(RawFish);
        Ground(Berries, 2);
        Ground(BirchBark);
        Hand(0, Torch);
        Hand(1, FireDrill);
        Hand(2, Knife);
        SetAttribute(AttributeType::Food, 0.35f);
        SetAttribute(AttributeType::Water, 0.6f);
        SetAttribute(AttributeType::Energy, 0.22f);
        SetAttribute(AttributeType::Strength, 0.4f);
        SetAttribute(AttributeType::Blood, 0.7f);
    } else if (m_Name == "cave") {
        SetClock(3, 13, 5);
        // Comes before the cards are laid, so that they lie in the cave and not in the scene the
        // game began in.
        SceneLogic::SwitchScene(Cave);
        Ground(CaveIce, 2);
        Ground(Flint);
        Hand(0, Knife);
        Hand(1, FireDrill);
        SetAttribute(AttributeType::Blood, 0.42f);
        SetAttribute(AttributeType::Food, 0.2f);
        SetAttribute(AttributeType::Water, 0.25f);
    } else if (m_Name == "backpack") {
        SetClock(2, 9, 20);
        // The pack must be in slot 0, the slot that Touch taps to open it.
        StoreDataPtr store = HandContainer(0, PackFrame);
        Hand(1, Axe);
        Hand(2, Spear);
        Hand(3, Torch);
        Hand(4, TinCan);
        Hand(5, RawFish, 3);
        if (store) {
            store->InputCard(std::make_shared<CardData>(Firewood, 3));
            store->InputCard(std::make_shared<CardData>(Flint, 2));
            store->InputCard(std::make_shared<CardData>(Berries, 4));
            store->InputCard(std::make_shared<CardData>(Cord, 2));
        }
        // Runs after the pack is filled, so its contents are in place when the bearing is checked.
        StoreLogic::CheckBearing();
        Ground(BirchBark, 2);
        Ground(Clay);
    } else if (m_Name == "cooking") {
        SetClock(2, 18, 30);
        // Without a range the food is skipped, but the ground and hand are still laid out.
        if (CookingRangePtr range = LitFirePit()) {
            range->AddCard(NewCard(RawFish));
            range->AddCard(NewCard(RawMeat));
            range->AddCard(NewCard(RawWater));
            range->CheckCookingEvent(10);
        }
        Ground(RawFish, 2);
        Ground(Firewood, 3);
        Hand(0, FireDrill);
        Hand(1, Knife);
    }
    // Light is checked once the clock, the scene and the cards are all in place.
    GameLogic::CheckLight();
    // The setup wrote to the data directly, so the views are told here. No listener is required,
    // so a message nobody listens to is allowed.
    Messenger<>::Broadcast(MessengerEventDef::REFRESH_TIME, MessengerMode::DONT_REQUIRE_LISTENER);
    Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, MessengerMode::DONT_REQUIRE_LISTENER);
    Messenger<>::Broadcast(MessengerEventDef::PLAYER_BEARING_REFRESH, MessengerMode::DONT_REQUIRE_LISTENER);
    Messenger<>::Broadcast(MessengerEventDef::MAINUI_REFRESH_CARD, MessengerMode::DONT_REQUIRE_LISTENER);
}

void MainScreenPreview::Touch(ui::TestDriver& driver, int step) {
    // Looked up again at every step, and null while there is no main window. The single taps
    // belong to step 0; "day" and "cave" have no branch and stay untouched.
    UI_MainUI_OperateCtrl* ctrl = Ctrl();
    if (!ctrl) return;
    if (m_Name == "backpack" && step == 0) {
        if (UI_Card_BagItem* slot = ctrl->BagCtrl()->Slot(0)) driver.Tap(slot->Root());
    } else if (m_Name == "cooking" && step == 0) {
        if (ui::Object* pit = RowObject(ctrl->SceneCtrl(), FirePit)) driver.Tap(pit);
    } else if (m_Name == "night" && step == 0) {
        // The fire in view.
        RowObject(ctrl->SceneCtrl(), FirePit);
    } else if (m_Name == "drag") {
        // Held still long enough to lift three logs, then carried towards the hand.
        ui::Vec2& from = m_From;
        ui::Vec2& to = m_To;
        if (step == 0) {
            ui::Object* logs = RowObject(ctrl->GroundCtrl(), Firewood);
            ui::Object* slot = ctrl->BagCtrl()->Slot(4) ? ctrl->BagCtrl()->Slot(4)->Root() : nullptr;
            if (!logs || !slot) return;
            // Both ends of the drag are kept in members, because the moves that use them come in
            // later calls.
            from = driver.CenterOf(logs);
            to = driver.CenterOf(slot) + ui::Vec2{30, -40};
            // Steps 1 to 15 do nothing, which is what holds the press still.
            driver.PressAt(from);
        } else if (step == 16) {
            driver.MoveTo(from + ui::Vec2{0, 120});
        } else if (step > 16 && step <= 24) {
            // Eight equal moves: step 17 gives 0.125, step 20 gives 0.5 and step 24 gives 1,
            // exactly on the target. No step lifts the finger, so the drag is still under way when
            // the picture is taken.
            float t = static_cast<float>(step - 16) / 8.0f;
            ui::Vec2 start = from + ui::Vec2{0, 120};
            driver.MoveTo(start + (to - start) * t);
        }
    }
}

void MainScreenPreview::Frame(ui::TestDriver& driver, ui::Stage& stage, std::ostream& err) {
    if (m_Failed) return;
    if (m_Step < 0) {
        const bool ready =
            UIMgr::IsShowing(UIFlag::VIEW_GAMING) && !stage.HasModalWindow() && stage.TouchEnabled();
        if (!ready) {
            // Counted up before the test, so 1200 frames without the screen are borne and the next
            // one fails the preview.
            if (++m_Wait > kPatience) {
                err << "emberwild: --preview " << m_Name << ": the main screen never showed\n";
                m_Failed = true;
            }
            return;
        }
        if (++m_Wait < kSettleFrames) return;
        SetUpWorld();
        // Leaving -1 ends the first phase for good. The count restarts so that the second wait has
        // its full length, and the return keeps touches out of the frame that built the world.
        m_Step = 0;
        m_Wait = 0;
        return;
    }
    // Twenty calls pass here and the next one is step 0. A drag therefore needs 45 frames after
    // the setup: 20 of waiting and steps 0 to 24.
    if (m_Wait < kSettleFrames) {
        ++m_Wait;
        return;
    }
    Touch(driver, m_Step++);
}

void MainScreenPreview::Finish(ui::TestDriver&, int frames, std::ostream& err) {
    // A failure already reported is not printed twice, and a step of 0 or more means the main
    // screen did show.
    if (m_Failed || m_Step >= 0) return;
    err << "emberwild: --preview " << m_Name << ": the main screen did not show in " << frames << " frames\n";
    m_Failed = true;
}
