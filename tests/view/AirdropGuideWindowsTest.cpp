// The supply crate's window and the field journal, on the shipped content.

#include <algorithm>
#include <optional>

#include "PlayedGameTestSupport.h"
#include "common/Callback.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/card/CardInfo.h"
#include "data/guide/GuideDataMgr.h"
#include "data/guide/GuideInfo.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/SceneLogic.h"
#include "ui/List.h"
#include "ui/Transition.h"
#include "view/guide/UI_Guide_Window.h"
#include "view/window/Airdrop/UI_Airdrop_Window.h"

namespace {

// Drives the supply crate's window and the guide journal as a player would, by opening them,
// tapping their buttons and letting frames pass before looking at the result. For the crate,
// OpenCrate stores what the window's callback hands on in received and declined, and the tests
// compare that with the offers read beforehand. For the journal, a test first finishes a guide
// step through GuideLogic, then checks which page, tab and step the window opens on. StartNewGame
// comes first in the tests, apart from the one that has to attach a host before it.
class AirdropGuideWindowsTest : public PlayedGameTest {
protected:
    // Finds the window object even after it has stopped showing, which lets a test see that its
    // offers were emptied.
    UI_Airdrop_Window* Airdrop() { return UIWindowsView::Find<UI_Airdrop_Window>(); }
    UI_Guide_Window* Guide() { return UIWindowsView::Find<UI_Guide_Window>(); }

    // Opens the crate; what the window hands on is kept (nullopt until it hands anything).
    void OpenCrate() {
        // Cleared so that a second opening in the same test does not read the first answer.
        // declined is not cleared here, so it means something only once received has a value.
        received.reset();
        UIWindowsView::ShowAirdropWindow(nullptr, [this](const TempList* list) {
            // A null list becomes an empty one, so received tells that an answer came and declined
            // tells which kind it was.
            received = list ? std::optional<TempList>(*list) : std::optional<TempList>(TempList{});
            declined = list == nullptr;
        });
        driver->Advance(20);
        // A failed ASSERT leaves just this helper, and the calling test goes on after it.
        ASSERT_TRUE(Showing("Airdrop"));
    }

    // Empty until the callback runs, so "no answer yet" stays distinct from an answer with no
    // cards.
    std::optional<TempList> received;
    bool declined = false;
};

// Opens the crate twice, once to take the left parcel and once to leave it, since both ways of
// closing must give an answer.
TEST_F(AirdropGuideWindowsTest, ACrateShowsTwoParcelsAndHandsOnTheOneTaken) {
    StartNewGame();
    OpenCrate();
    // A copy, because the window empties its offers as it closes and the parcel handed on is
    // compared afterwards.
    const TempList left = Airdrop()->LeftOffer();
    ASSERT_FALSE(left.empty()) << "the shipped crate always holds something";
    ASSERT_FALSE(Airdrop()->RightOffer().empty());
    EXPECT_EQ(driver->Find("AirdropWindow/Left/adCardCom/name")->Text(), left.front().CurCardInfo()->Name);
    EXPECT_EQ(driver->Find("AirdropWindow/Left/adCardCom/n1")->Text(),
              SystemTips::GetTipsContent("Ad_Airdrop_Left_Title"));
    EXPECT_EQ(driver->Find("AirdropWindow/Right/adCardCom/n2")->Text(),
              SystemTips::GetTipsContent("Ad_Airdrop_Right_Content"));
    // A crate dropped from the sky is a find, not an assist: on the desktop it is simply opened.
    EXPECT_TRUE(driver->Find("AirdropWindow/Left/chooseBtn")->OnStage());
    EXPECT_EQ(driver->Find("AirdropWindow/Left/chooseBtn")->Text().find("free"), std::string::npos);

    ASSERT_TRUE(driver->Tap("AirdropWindow/Left/chooseBtn"));
    driver->Advance(20);
    ASSERT_TRUE(received.has_value());
    ASSERT_EQ(received->size(), left.size());
    // Cards are compared by position, so the parcel has to arrive in the order in which it was
    // offered.
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ((*received)[i].Id(), left[i].Id());
        EXPECT_EQ((*received)[i].Num(), left[i].Num());
    }
    EXPECT_FALSE(Showing("Airdrop"));
    EXPECT_TRUE(Airdrop()->LeftOffer().empty()) << "the offers go when the window goes";

    OpenCrate();
    ASSERT_TRUE(driver->Tap("AirdropWindow/waiverBtn"));
    driver->Advance(20);
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(declined) << "leaving the crate hands on no list, so the crate card still goes";
    EXPECT_FALSE(Showing("Airdrop"));
}

// The first advertisement is closed without a reward and the second is rewarded; the parcel may be
// handed on after the second alone.
TEST_F(AirdropGuideWindowsTest, WithAHostTheParcelWaitsForTheAdvertisement) {
    auto host = std::make_shared<TestHost>();
    // The host is attached before the game starts, so the choose button asks it for an
    // advertisement instead of opening the parcel at once.
    SDKMain::Instance().Start(host, ui::Stage::kDesignWidth, ui::Stage::kDesignHeight);
    StartNewGame();
    OpenCrate();
    const TempList right = Airdrop()->RightOffer();
    ASSERT_TRUE(driver->Tap("AirdropWindow/Right/chooseBtn"));
    driver->Advance(10);
    EXPECT_EQ(host->Calls().back().method, "ShowRewardAd");
    // Closed with no onShowReward before it, so the player has not earned the parcel and the
    // window must wait.
    host->Ads().onAdClose();
    driver->Advance(10);
    EXPECT_TRUE(Showing("Airdrop"));
    EXPECT_FALSE(received.has_value());
    ASSERT_EQ(Airdrop()->RightOffer().size(), right.size()) << "the offers stay as they were";
    EXPECT_EQ(Airdrop()->RightOffer().front().Id(), right.front().Id());

    // Reports a loaded advertisement before the second tap; the reward then comes after the tap,
    // as the answer to it.
    host->Ads().onLoadSuc();
    ASSERT_TRUE(driver->Tap("AirdropWindow/Right/chooseBtn"));
    host->Ads().onShowReward();
    driver->Advance(10);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->front().Id(), right.front().Id());
    EXPECT_FALSE(Showing("Airdrop"));
}

// A finished step that has not been read yet decides the page, even over the place where the
// player stands.
TEST_F(AirdropGuideWindowsTest, TheJournalOpensOnAPendingStepOfAnotherPlaceAndStampsIt) {
    StartNewGame();
    const GuideDataMgr& guides = StaticData::GuideMgr();
    const GuideInfo* away = nullptr;
    // Takes the first step that belongs to another scene, so that opening on the current place
    // could not pass by chance.
    for (const GuideInfo* info : guides.GetAllGuide())
        if (info->SceneId != SceneLogic::CurSceneId()) {
            away = info;
            break;
        }
    ASSERT_NE(away, nullptr);
    // Finishes the step with its own target and parameter; the check below makes sure that this
    // step, and no other, became the pending one.
    GuideLogic::CheckFinishGuide(away->TargetId, away->Param);
    ASSERT_EQ(GuideLogic::CurFinishId(), away->Id);
    int refreshes = 0;
    Callback<> onRefresh{[&] { ++refreshes; }};
    Messenger<>::AddListener(MessengerEventDef::MAINUI_REFRESH_CARD, onRefresh);

    UIWindowsView::ShowGuideWindow();
    UI_Guide_Window* window = Guide();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ShownSceneId(), away->SceneId);
    EXPECT_EQ(driver->Find("GuideWindow/title")->Text(), *StaticData::SceneMgr().GetSceneName(away->SceneId));
    auto* tabs = dynamic_cast<ui::List*>(driver->Find("GuideWindow/tapList"));
    auto scenes = guides.GetSceneList();
    // The tabs follow the order of GetSceneList, so the place's position there is the tab's index.
    EXPECT_EQ(tabs->SelectedIndex(), std::find(scenes.begin(), scenes.end(), away->SceneId) - scenes.begin());
    auto* list = dynamic_cast<ui::List*>(driver->Find("GuideWindow/list"));
    const auto* steps = guides.GetGuideMap(away->SceneId);
    int stepIndex = static_cast<int>(std::find(steps->begin(), steps->end(), away) - steps->begin());
    // The list's child index is turned into an item index, because stepIndex counts steps from the
    // top of the page and not objects in view.
    EXPECT_EQ(list->ChildIndexToItemIndex(list->GetFirstChildInView()), stepIndex)
        << "the pending step first";
    int stamping = 0, showing = 0;
    // No frame has passed since the window opened, so a transition started by opening is still
    // playing here.
    for (const auto& [object, item] : window->Items()) {
        auto* component = dynamic_cast<ui::Component*>(object);
        // Objects outside the list and items without a step are passed over, as they show the
        // player nothing.
        if (!object->Parent() || !item->CurInfo()) continue;
        stamping += component->GetTransition("wancheng")->Playing() ? 1 : 0;
        showing += component->GetTransition("show")->Playing() ? 1 : 0;
        if (item->CurInfo() == away) {
            EXPECT_TRUE(component->GetChild("finishSign")->Visible());
        }
    }
    EXPECT_EQ(stamping, 1);
    EXPECT_EQ(showing, 0);
    EXPECT_FALSE(GuideLogic::IsGuideTips()) << "what was new has been read";
    EXPECT_EQ(GuideLogic::CurFinishId(), 0);

    driver->Advance(60);
    ASSERT_TRUE(driver->Tap("GuideWindow/closeBtn"));
    driver->Advance(10);
    EXPECT_FALSE(Showing("Guide"));
    // Closing asks for one redraw if a forced step is current and for none otherwise, so the
    // expected count depends on the guide's state.
    EXPECT_EQ(refreshes, GuideLogic::CurFroceInfo() ? 1 : 0) << "the rows redraw their pointers";

    // Nothing new since: no step plays as the journal opens again.
    UIWindowsView::ShowGuideWindow();
    // Here no object is passed over: spare ones must not be left playing either.
    for (const auto& [object, item] : window->Items()) {
        auto* component = dynamic_cast<ui::Component*>(object);
        EXPECT_FALSE(component->GetTransition("wancheng")->Playing());
        EXPECT_FALSE(component->GetTransition("show")->Playing());
    }
    EXPECT_EQ(window->ShownSceneId(), SceneLogic::CurSceneId()) << "back on the place the player is in";
    // The listener counts into a local variable, so it has to go before the test returns.
    Messenger<>::RemoveListener(MessengerEventDef::MAINUI_REFRESH_CARD, onRefresh);
}

// The strip of places is wider than the page: the tab of the page shown is scrolled into sight,
// so the player can see which place the page is about (the tower's tab comes last).
TEST_F(AirdropGuideWindowsTest, TheTabOfThePageShownIsInSightEvenAtTheFarEndOfTheStrip) {
    StartNewGame();
    const auto scenes = StaticData::GuideMgr().GetSceneList();
    ASSERT_GE(scenes.size(), 2u);
    const GuideInfo* last = nullptr;
    // Runs on without a break, so it ends with the last step of the last place.
    for (const GuideInfo* info : StaticData::GuideMgr().GetAllGuide())
        if (info->SceneId == scenes.back()) last = info;
    ASSERT_NE(last, nullptr);
    GuideLogic::CheckFinishGuide(last->TargetId, last->Param);
    UIWindowsView::ShowGuideWindow();
    driver->Advance(30);
    auto* tabs = dynamic_cast<ui::List*>(driver->Find("GuideWindow/tapList"));
    ASSERT_NE(tabs, nullptr);
    // If all the tabs fitted on the page, the checks for being in sight would pass without any
    // scrolling.
    ASSERT_TRUE(tabs->GetScrollPane()->CanScrollX()) << "the strip must be wider than the page for this case";
    const int selected = tabs->SelectedIndex();
    ASSERT_EQ(selected, static_cast<int>(scenes.size()) - 1);
    EXPECT_TRUE(tabs->IsChildFullyInView(tabs->GetChildAt(tabs->ItemIndexToChildIndex(selected))));

    // Back on the first place: its tab comes back into sight.
    ASSERT_TRUE(driver->Tap("GuideWindow/closeBtn"));
    driver->Advance(30);
    // The pending step was read at the first opening, so the journal falls back to the player's
    // place, which is the first tab in a new game.
    UIWindowsView::ShowGuideWindow();
    driver->Advance(30);
    EXPECT_EQ(tabs->SelectedIndex(), 0);
    EXPECT_TRUE(tabs->IsChildFullyInView(tabs->GetChildAt(tabs->ItemIndexToChildIndex(0))));
}

// Covers two separate things: choosing a page by its tab, and a card item given an id that has no
// card.
TEST_F(AirdropGuideWindowsTest, ATabShowsItsPlaceAndAMissingCardShowsNothing) {
    StartNewGame();
    UIWindowsView::ShowGuideWindow();
    driver->Advance(30);
    auto scenes = StaticData::GuideMgr().GetSceneList();
    ASSERT_GE(scenes.size(), 2u);
    auto* tabs = dynamic_cast<ui::List*>(driver->Find("GuideWindow/tapList"));
    driver->Tap(tabs->GetChildAt(1));
    driver->Advance(5);
    EXPECT_EQ(Guide()->ShownSceneId(), scenes[1]);
    auto* list = dynamic_cast<ui::List*>(driver->Find("GuideWindow/list"));
    EXPECT_EQ(list->NumItems(), static_cast<int>(StaticData::GuideMgr().GetGuideMap(scenes[1])->size()));

    // The item is made on its own, outside the journal, so that it can be given any id.
    auto face = ui::Packages::CreateObject(UIPkgNames::PKG_GAMING, "GuideCardItem");
    auto card = UIBase::Create<UI_Guide_CardItem>(face);
    card->RefreshItem(987654);
    EXPECT_FALSE(face->Visible());
    // The same item is used again with a real card, which shows that hiding it for a missing one
    // is undone.
    card->RefreshItem(StaticData::GuideMgr().GetAllGuide().front()->TargetId);
    EXPECT_TRUE(face->Visible());
}

}  // namespace
