/*
 * Runs small scripts against a showcase screen and checks their effects, their timing and the
 * exact text of their errors. A script is parsed first, then a ScriptDriver carries out its steps,
 * one call to Frame after each stage update, until it finishes or a step fails. The fixture
 * records clicks on a list and a button, so a test can tell a step that reported success from one
 * that really touched something. Time is counted in frames of a sixtieth of a second, which makes
 * the waits exact.
 */
#include "app/ScriptDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/StageTest.h"
#include "support/StartState.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Transition.h"
#include "ui/Window.h"
#include "view/ScriptHooks.h"

namespace {

constexpr float kDt = 1.0f / 60;

// A window that plays its "show" transition on every showing, as the game's windows do.
class AnimatedWindow : public ui::Window {
protected:
    // OnShown is called at once, while the transition may still be playing. Settle therefore has
    // to look at the transition itself and cannot rely on the window being shown.
    void DoShowAnimation() override {
        if (auto* t = ContentPane()->GetTransition("show")) t->Play();
        OnShown();
    }
};

// The showcase screen: a panel named "Panel" with a virtual row "list" of 40 cards ("card 0" to
// "card 39"), eight and a part of them in view, and a window that opens with a transition.
class ScriptDriverTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        std::string error;
        // Asserted with the loader's message, since nothing in these tests works without the
        // package.
        ASSERT_NE(ui::Packages::AddPackageFromDirectory(std::string(EW_SOURCE_DIR) + "/content/ui/showcase",
                                                        &error),
                  nullptr)
            << error;
        panel = std::dynamic_pointer_cast<ui::Component>(ui::Packages::CreateObject("showcase", "Panel"));
        ASSERT_NE(panel, nullptr);
        stage->Root()->AddChild(panel);
        list = panel->GetChild<ui::List>("list");
        // The row is virtual, so this runs again whenever an item object is given another index.
        // The text has to come from the index alone.
        list->itemRenderer = [](int index, ui::Object* item) {
            item->GetChild("name")->SetText("card " + std::to_string(index));
        };
        list->SetNumItems(40);
        list->OnClickItem([this](ui::EventContext& ctx) {
            // A child's position in a virtual row is not its item number: once scrolled, the first
            // child may stand for card 23. The list translates one into the other.
            clickedItems.push_back(list->ChildIndexToItemIndex(list->GetChildIndex(ctx.item)));
        });
        panel->GetChild("restBtn")->OnClick([this](ui::EventContext&) { ++restClicks; });
    }
    // The window and panel are released before the stage they were shown on is torn down.
    void TearDown() override {
        window.reset();
        panel.reset();
        StageTest::TearDown();
    }

    void OpenWindow() {
        window = ui::Make<AnimatedWindow>();
        window->SetContentPane(std::dynamic_pointer_cast<ui::Component>(
            ui::Packages::CreateObject("showcase", "ShowcaseWindow")));
        // Being modal puts a shade over the panel, which is what blocks the taps in the test on
        // covered buttons.
        window->SetModal(true);
        window->Show();
    }

    // Plays a script the way the game's frame loop does: the stage's frame, then the step's work.
    std::string Run(const std::string& text, int maxFrames = 10000) {
        // The name given to the parser is the one error messages start with, as in "t.script:2:".
        ParsedScript parsed = ParseScript(text, "t.script");
        EXPECT_EQ(parsed.error, "");
        ScriptDriver script(parsed.script, *stage, *driver);
        frames = 0;
        // The limit keeps a script that never ends from hanging the tests; the check after the
        // loop then fails with the script's text.
        while (!script.Finished() && frames < maxFrames) {
            stage->Update(kDt);
            if (onFrame) onFrame();
            script.Frame(kDt);
            ++frames;
        }
        EXPECT_TRUE(script.Finished()) << text;
        return script.Error();
    }

    std::shared_ptr<ui::Component> panel;
    std::shared_ptr<AnimatedWindow> window;
    ui::List* list = nullptr;
    std::vector<int> clickedItems;
    int restClicks = 0;
    int frames = 0;
    std::function<void()> onFrame;
};

// The messages are compared whole, since a script's author has nothing else to find the mistake
// with. Each gives the file, line and step, then what was expected and what was there.
TEST_F(ScriptDriverTest, AStepThatFailsSaysWhereWhatWasExpectedAndWhatWasFound) {
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"settle\ntap Panel/nothing",
         "t.script:2: tap Panel/nothing: no \"nothing\" in Panel (it has: sky, ground, title, subtitle, "
         "rowBg, list, "
         "left, right, status, restBtn, nightBtn, hint)"},
        {"visible Nowhere/restBtn",
         "t.script:1: visible Nowhere/restBtn: no view or window is named \"Nowhere\" (on the screen: "
         "Panel)"},
        {"hidden Panel/nothing",
         "t.script:1: hidden Panel/nothing: no \"nothing\" in Panel (it has: sky, ground, title, subtitle, "
         "rowBg, "
         "list, left, right, status, restBtn, nightBtn, hint)"},
        {"expect Panel/title Night falls",
         "t.script:1: expect Panel/title Night falls: expected \"Night falls\" at Panel/title, found "
         "\"Emberwild\""},
        {"expect Panel/list/[card 3] card 4",
         "t.script:1: expect Panel/list/[card 3] card 4: expected \"card 4\" at Panel/list/[card 3], found "
         "\"card 3\""},
        {"tap Panel/list/[Spruce log]",
         "t.script:1: tap Panel/list/[Spruce log]: no item of Panel/list shows \"Spruce log\" (its items "
         "show: card 0, "
         "card 1, card 2, card 3, card 4, card 5, card 6, card 7, card 8, card 9, card 10, card 11, ...)"},
        {"drag Panel/list/0 Panel/list/[Spruce log]",
         "t.script:1: drag Panel/list/0 Panel/list/[Spruce log]: no item of Panel/list shows \"Spruce log\" "
         "(its "
         "items show: card 0, card 1, card 2, card 3, card 4, card 5, card 6, card 7, card 8, card 9, card "
         "10, "
         "card 11, ...)"},
        {"tap Panel/list/40",
         "t.script:1: tap Panel/list/40: Panel/list holds 40 items; there is no item 40 (items count from "
         "0)"},
        {"visible Panel/title/[x]",
         "t.script:1: visible Panel/title/[x]: no \"[x]\" in Panel/title (it has: nothing)"},
        {"give 122",
         "t.script:1: give 122: no game is running yet (tap through the home screen into a game first)"},
        {"state s.json",
         "t.script:1: state s.json: no game is running yet (tap through the home screen into a game first)"},
    };
    // The cases share one panel, which works because a failed step leaves it as it was.
    for (const auto& c : cases) EXPECT_EQ(Run(c.script), c.error) << c.script;
    EXPECT_TRUE(clickedItems.empty()) << "nothing was tapped on the way";
}

TEST_F(ScriptDriverTest, TheFirstFailureEndsTheScript) {
    EXPECT_EQ(Run("tap Panel/restBtn\nexpect Panel/title Night\ntap Panel/restBtn"),
              "t.script:2: expect Panel/title Night: expected \"Night\" at Panel/title, found \"Emberwild\"");
    // Only the tap before the failed step was made; the one after it never ran. The next script
    // adds two more, which gives 3.
    EXPECT_EQ(restClicks, 1);
    EXPECT_EQ(Run("tap Panel/restBtn\ntap Panel/restBtn\n"), "");
    EXPECT_EQ(restClicks, 3);
}

TEST_F(ScriptDriverTest, WhatCannotBeTouchedIsNotTapped) {
    panel->GetChild("status")->SetVisible(false);
    EXPECT_EQ(
        Run("visible Panel/bloodLabel"),
        "t.script:1: visible Panel/bloodLabel: expected Panel/bloodLabel to be shown, but it lies inside "
        "\"status\", which is hidden");
    // An object inside a hidden parent counts as hidden even though its own flag was not changed,
    // so visible and hidden give opposite answers for the same label.
    EXPECT_EQ(Run("hidden Panel/bloodLabel"), "");
    panel->GetChild("restBtn")->SetVisible(false);
    EXPECT_EQ(Run("tap Panel/restBtn"),
              "t.script:1: tap Panel/restBtn: expected Panel/restBtn to be shown, but it is hidden");
    panel->GetChild("restBtn")->SetVisible(true);

    OpenWindow();
    // The button itself is visible here. The tap is refused because the touch would reach the
    // shade in front of it, just as a real finger would.
    EXPECT_EQ(Run("settle\ntap Panel/restBtn"),
              "t.script:2: tap Panel/restBtn: a finger on Panel/restBtn would land on the shade of a window "
              "in front "
              "of it");
    // Closes the window through its own button and settles before tapping again. The same tap now
    // works, and the single click counted below shows that the two refused taps did not get
    // through.
    EXPECT_EQ(Run("expect ShowcaseWindow/title A quiet night\ntap ShowcaseWindow/closeBtn\nsettle\nhidden "
                  "ShowcaseWindow\ntap Panel/restBtn"),
              "");
    EXPECT_EQ(restClicks, 1);
    EXPECT_FALSE(window->IsShowing());
}

TEST_F(ScriptDriverTest, AListItemIsFoundByIndexOrByTheCardItShowsEvenOutOfView) {
    // Items 25 and 2 are far apart, so at least one of them has to be scrolled into view before it
    // can be touched.
    EXPECT_EQ(Run("expect Panel/list/30 card 30\ntap Panel/list/[card 25]\ntap Panel/list/2\nvisible "
                  "Panel/list/[card 39]"),
              "");
    EXPECT_EQ(clickedItems, (std::vector<int>{25, 2})) << "the list scrolled to each item as a player would";
    // A card no item shows, or an item past the end, is hidden; a typo is not.
    EXPECT_EQ(Run("hidden Panel/list/[card 40]\nhidden Panel/list/45"), "");
    EXPECT_EQ(Run("expect Panel/list card 39"), "") << "the text of a row is what its items show";
}

// Listens on the stage itself, so the touches are recorded as they arrive, with the frame and
// position of each.
TEST_F(ScriptDriverTest, HoldsAndDragsKeepTheFingerDownForTheirTime) {
    struct Touch {
        ui::EventType type;
        uint64_t frame;
        ui::Vec2 pos;
    };
    std::vector<Touch> touches;
    for (auto type : {ui::EventType::TouchBegin, ui::EventType::TouchMove, ui::EventType::TouchEnd})
        stage->OnStageEvent(type, [&, type](ui::EventContext& ctx) {
            // The frame number is stored instead of a time, so durations can be compared exactly.
            // The type is captured by value because the loop variable is gone when the handler
            // runs.
            touches.push_back({type, stage->FrameCount(), ctx.Input().position});
        });

    ASSERT_EQ(Run("hold Panel/restBtn 0.5"), "");
    ASSERT_EQ(touches.size(), 2u);
    // Half a second at 60 frames a second is 30 frames between touch and release.
    EXPECT_EQ(touches[1].frame - touches[0].frame, 30u) << "0.5 s of frames at 60 a second";
    EXPECT_EQ(restClicks, 1) << "a hold that does not move is still a click";

    touches.clear();
    ASSERT_EQ(Run("drag Panel/restBtn Panel/nightBtn"), "");
    const ui::Vec2 start = driver->CenterOf(panel->GetChild("restBtn"));
    const ui::Vec2 end = driver->CenterOf(panel->GetChild("nightBtn"));
    // One touch down, one move for each of kDragMoveFrames, and one release.
    ASSERT_EQ(touches.size(), 2u + ScriptDriver::kDragMoveFrames);
    EXPECT_EQ(touches.front().type, ui::EventType::TouchBegin);
    EXPECT_EQ(touches.front().pos, start);
    EXPECT_EQ(touches[1].type, ui::EventType::TouchMove);
    // 0.2 s at 60 frames a second is 12 frames.
    EXPECT_EQ(touches[1].frame - touches[0].frame, 12u) << "the finger stays still 0.2 s before it moves";
    EXPECT_EQ(touches.back().type, ui::EventType::TouchEnd);
    EXPECT_EQ(touches.back().pos, end);
    EXPECT_EQ(restClicks, 1) << "a drag is no click";
}

TEST_F(ScriptDriverTest, SettleWaitsForAWindowToOpenButNotForEndlessLoops) {
    OpenWindow();
    ui::Transition* show = window->ContentPane()->GetTransition("show");
    // Makes sure there is something to wait for; otherwise settle could pass without waiting at
    // all.
    ASSERT_TRUE(show->Playing());
    // A window's endless animation (a glow) and the screen's own tweens do not keep it waiting.
    window->ContentPane()->GetChild("icon")->TweenFade(0.5f, 1).SetRepeat(-1, true);
    // At 100 s this tween outlasts the 30 s that settle allows, so waiting for it would end in an
    // error.
    panel->GetChild("title")->TweenMove({0, 0}, 100);
    EXPECT_EQ(Run("settle"), "");
    EXPECT_FALSE(show->Playing());
    EXPECT_GE(frames, 15) << "0.25 s of opening";
    // The opening takes 15 frames, and the quiet frames that settle wants to see come on top. The
    // upper bound leaves room for twice that many, but not for a long wait.
    EXPECT_LT(frames, 15 + 2 * ScriptDriver::kQuietFrames);

    // Stands in for a main screen whose queue never empties, so settle has to give up.
    ScriptHooks::OperationQueueBusy = [] { return true; };
    EXPECT_EQ(Run("settle"),
              "t.script:1: settle: the game did not settle within 30 s: the main screen still has operations "
              "queued");
    // 30 s are 1800 frames, and the next one reports the failure.
    EXPECT_EQ(frames, 30 * 60 + 1);
    int busyFrames = 20;
    // Answers busy twenty times and then idle, so the script has to go on by itself once the queue
    // is empty.
    ScriptHooks::OperationQueueBusy = [&] { return busyFrames-- > 0; };
    EXPECT_EQ(Run("settle"), "");
}

TEST_F(ScriptDriverTest, StepsWaitForTheGameToBoot) {
    ParsedScript parsed = ParseScript("tap Panel/restBtn", "t.script");
    ScriptDriver script(parsed.script, *stage, *driver);
    bool booted = false;
    script.SetReady([&] { return booted; });
    // A hundred frames are well inside the 30 s limit, so the script is still waiting and has not
    // failed.
    for (int i = 0; i < 100; ++i) script.Frame(kDt);
    EXPECT_EQ(restClicks, 0);
    booted = true;
    // The first frame after the game is ready already carries out the step, and with no steps left
    // the script is finished.
    script.Frame(kDt);
    EXPECT_EQ(restClicks, 1);
    EXPECT_TRUE(script.Finished());

    ScriptDriver never(parsed.script, *stage, *driver);
    never.SetReady([] { return false; });
    // Allows 1802 frames, just past the 1800 of the limit, so the loop ends even if the script
    // never gives up. The error names no line, because no step was reached.
    for (int i = 0; i < 30 * 60 + 2 && !never.Finished(); ++i) never.Frame(kDt);
    EXPECT_EQ(never.Error(), "t.script: the game did not reach the login screen within 30 s");
}

}  // namespace
