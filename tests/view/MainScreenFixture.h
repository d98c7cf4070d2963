#pragma once

// A new game on the shipped content with the real main screen shown on a headless stage; the
// test driver's frames run the game's frame (the view's update and the step routines).

#include <memory>
#include <string>

#include "ViewTestSupport.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "data/StaticData.h"
#include "data/card/CardInfo.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "support/TestFolder.h"
#include "ui/List.h"
#include "view/UIFlag.h"
#include "view/UIManager.h"
#include "view/extra/FadeTipWindow.h"
#include "view/mainui/UI_Card_BagItem.h"
#include "view/mainui/UI_MainUI_BagCtrl.h"
#include "view/mainui/UI_MainUI_CardItem.h"
#include "view/mainui/UI_MainUI_DragItem.h"
#include "view/mainui/UI_MainUI_GroundCtrl.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/UI_MainUI_RoleCtrl.h"
#include "view/mainui/UI_MainUI_Wnd.h"
#include "view/mainui/scene/UI_MainUI_SceneCtrl.h"
#include "view/window/cookingrange/UI_CookingRange_Ctrl.h"
#include "view/window/store/UI_StoreCantainer_Ctrl.h"

namespace shipped {
// Cards of the shipped world the screen tests move around.
enum Card : int32_t {
    RiverBank = 101,
    Firewood = 204,
    Flint = 205,
    StoneKnife = 302,
    FirePit = 360,
    Basket = 371,     // holds 8
    PackFrame = 372,  // holds 18
    RawFish = 505,
    Berries = 501,
};
}  // namespace shipped

class MainScreenTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The day save at sunrise goes to the test's own folder.
        m_Saves = std::make_unique<TestFolder>("main_screen_");
        GameFunc::SetWritableDir(m_Saves->Slashed());
        StaticData::OnDestroy();
        StaticData::LoadStaticData();
        GameRandom::SetSeed(7);
        m_Pool = std::make_unique<UIManager>();
        GameLogic::InitNewGame();
        driver->SetFrameHook([](float) {
            FrameDriver::Tick();
            SDKMain::Update();
            UIMgr::OnUpdate();
        });
        Routine show = UIMgr::ShowUISync(UIFlag::VIEW_GAMING);
        for (int i = 0; i < 100 && show.Step(); ++i) FrameDriver::Tick();
        ASSERT_NE(Wnd(), nullptr);
        driver->Advance(2);
    }
    void TearDown() override {
        ViewTest::TearDown();
        m_Pool.reset();
        m_Saves.reset();
    }

    static UI_MainUI_Wnd* Wnd() { return UI_MainUI_Wnd::Current(); }
    static UI_MainUI_OperateCtrl* Ctrl() { return Wnd()->OperateCtrl(); }
    static SceneData& Scene() { return *SceneLogic::CurSceneData(); }

    // Cards laid on the ground (or wherever their card puts them) and the screen drawn again.
    // Cards laid out for a test: the rows show them as lying there already, not as just come
    // (which would scroll a row to them).
    static void Give(int32_t cardId, int32_t count = 1) {
        SceneLogic::AddCard(cardId, count);
        RefreshLaidOut();
    }
    static void GiveToHand(int32_t slot, int32_t cardId, int32_t count = 1) {
        SceneLogic::AddCard(std::make_shared<CardData>(cardId, count), TagType::Hand, slot);
        RefreshLaidOut();
    }
    static void RefreshLaidOut() {
        Ctrl()->SceneCtrl()->ForgetNewCards();
        Ctrl()->GroundCtrl()->ForgetNewCards();
        Ctrl()->OnRefreshAllCards();
    }

    // The list object showing item `index` of a row (nothing when it is not in view).
    static ui::Object* ItemObject(ui::List* list, int index) {
        int child = list ? list->ItemIndexToChildIndex(index) : -1;
        return child < 0 ? nullptr : list->GetChildAt(child);
    }
    static ui::List* GroundList() { return Ctrl()->GroundCtrl()->SceneList(); }
    static ui::List* SceneList() { return Ctrl()->SceneCtrl()->SceneList(); }
    static ui::Object* GroundObj(int index) { return ItemObject(GroundList(), index); }
    static ui::Object* SceneObj(int index) { return ItemObject(SceneList(), index); }
    static UI_MainUI_CardItem* GroundView(int index) {
        return Ctrl()->GroundCtrl()->GetCardItem(GroundObj(index));
    }
    static ui::Object* SlotObj(int slot) { return Ctrl()->BagCtrl()->Slot(slot)->Root(); }
    static UI_Card_BagItem* SlotView(int slot) { return Ctrl()->BagCtrl()->Slot(slot); }

    // Index of the first ground stack of that card, -1 when there is none.
    static int GroundIndexOf(int32_t cardId) {
        const auto& row = Scene().GroundList();
        for (size_t i = 0; i < row.size(); ++i)
            if (row[i]->ItemId() == cardId) return static_cast<int>(i);
        return -1;
    }
    static int32_t GroundCount(int32_t cardId) {
        int32_t n = 0;
        for (const auto& stack : Scene().GroundList())
            if (stack->ItemId() == cardId) n += stack->CurNum();
        return n;
    }
    static int32_t HandCount(int32_t cardId) {
        int32_t n = 0;
        for (const auto& stack : StoreLogic::CurBagCardArray())
            if (stack && stack->ItemId() == cardId) n += stack->CurNum();
        return n;
    }
    static int32_t StoreCount(const StoreDataPtr& store, int32_t cardId) {
        int32_t n = 0;
        for (const auto& stack : store->CardList())
            if (stack->ItemId() == cardId) n += stack->CurNum();
        return n;
    }

    // The text of the fading tip on screen ("" when none shows).
    static std::string ShownTip() {
        auto* tips = UIWindowsView::Find<FadeTipWindow>();
        if (!tips || !tips->IsShowing() || !tips->ContentPane()) return {};
        ui::Object* text = tips->ContentPane()->GetChild("tips");
        return text ? text->Text() : std::string();
    }

    // Presses an object, keeps the finger still for `seconds`, moves it to `to` in a few frames
    // and lifts it there: a drag as a player makes it.
    void DragTo(ui::Object* from, ui::Object* to, float hold = 0.2f) {
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        DragToPoint(from, driver->CenterOf(to), hold);
    }
    void DragToPoint(ui::Object* from, ui::Vec2 to, float hold = 0.2f) {
        ui::Vec2 start = driver->CenterOf(from);
        driver->Press(from);
        driver->AdvanceSeconds(hold);
        // The first step already travels far enough to make it a moving drag, so the hold alone
        // decides how many cards were lifted.
        const ui::Vec2 way = to - start;
        const float length = way.Length();
        const ui::Vec2 first = length > 110 ? start + way * (110 / length) : to;
        driver->MoveTo(first);
        driver->Advance();
        for (int i = 1; i <= 6; ++i) {
            driver->MoveTo(first + (to - first) * (static_cast<float>(i) / 6.0f));
            driver->Advance();
        }
        driver->ReleaseAt(to);
        // The pause after a drop passes.
        driver->Advance(3);
    }

    std::unique_ptr<UIManager> m_Pool;
    std::unique_ptr<TestFolder> m_Saves;
};
