/*
 * Drives controllers, transitions and tweens with a hand-stepped clock and checks the object
 * properties they change. The driver's frame time and the number of Advance calls fix how much
 * time has passed, so expected values follow from simple arithmetic. Most tests start from the
 * paged component, whose child box reacts to a controller through its gears. Callbacks count into
 * local variables, which shows both that completions run and that stopped, replaced or disposed
 * animations stay silent.
 */
#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "common/Log.h"
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/Text.h"
#include "ui/Tween.h"
#include "ui/Widgets.h"

using namespace ui;

namespace {
// Vec2 carries the value for every property: both parts for a position or a scale, x alone for
// alpha, and x of 0 for hidden. Times are in seconds from the start of the transition.
TransitionItem Item(float time, float duration, const char* target, TransitionProp prop,
                    std::optional<Vec2> from, Vec2 to, Ease ease) {
    TransitionItem i;
    i.time = time;
    i.duration = duration;
    i.targetName = target;
    i.prop = prop;
    i.from = from;
    i.to = to;
    i.ease = ease;
    return i;
}
}  // namespace

class AnimationTest : public UiTest {
protected:
    // A component with a controller "c1" (pages a, b, c) and a child "box" with gears.
    std::shared_ptr<Component> Paged() {
        auto c = Make<Component>();
        c->SetSize(500, 500);
        Controller* ctrl = c->AddController("c1", {"a", "b", "c"});
        // After the return the box is owned by the component alone, so the raw pointers the tests
        // get from GetChild live only as long as it stays a child.
        auto box = Make<Graph>();
        box->SetName("box");
        box->SetSize(50, 50);
        c->AddChild(box);
        GearSet& g = box->GearFor(ctrl);
        // Page indices, not names: the box shows on a and b and is hidden on c.
        g.displayPages = std::vector<int>{0, 1};
        g.xy[0] = {10, 10};
        g.xy[1] = {200, 20};
        // The order is alpha, grayed, touchable.
        g.look[1] = {0.4f, true, false};
        g.look[0] = {1, false, true};
        // Brings the box to page a's values right away; the first test expects them before any
        // page change.
        c->ApplyAllControllers();
        return c;
    }
};

TEST_F(AnimationTest, ControllerPagesChangeVisibilityPositionAndLook) {
    auto c = Paged();
    Controller* ctrl = c->GetController("c1");
    Object* box = c->GetChild("box");
    int changes = 0;
    ctrl->OnChanged([&](Controller&) { ++changes; });

    EXPECT_EQ(ctrl->SelectedIndex(), 0);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->Position(), (Vec2{10, 10}));

    ctrl->SetSelectedPage("b");
    EXPECT_EQ(ctrl->SelectedIndex(), 1);
    EXPECT_EQ(box->Position(), (Vec2{200, 20}));
    EXPECT_FLOAT_EQ(box->Alpha(), 0.4f);
    EXPECT_TRUE(box->Grayed());
    EXPECT_FALSE(box->Touchable());

    // Page c has neither a position nor a look for the box, so page b's values must not linger.
    // The box falls back to 0,0 and full alpha, which it had before the gears.
    ctrl->SetSelectedIndex(2);
    EXPECT_FALSE(box->IsShown()) << "page c is not among the box's pages";
    EXPECT_EQ(box->Position(), (Vec2{0, 0})) << "a page without an entry shows the layout's place";
    EXPECT_FLOAT_EQ(box->Alpha(), 1);
    EXPECT_TRUE(box->Visible()) << "its own switch is untouched";
    // An index of -1 is valid and means no page, and it counts as a change.
    ctrl->SetSelectedIndex(-1);
    EXPECT_EQ(ctrl->SelectedIndex(), -1);
    EXPECT_FALSE(box->IsShown());
    // One change each for page b, index 2 and index -1.
    EXPECT_EQ(changes, 3);

    // An index past the pages is refused and leaves the page as it was.
    LogCapture log;
    ctrl->SetSelectedIndex(3);
    EXPECT_EQ(ctrl->SelectedIndex(), -1);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(AnimationTest, TransitionKeyframesFollowTheClockAndCompleteOnce) {
    auto c = Paged();
    Object* box = c->GetChild("box");
    Transition* t = c->AddTransition("show");
    t->AddItem(Item(0, 1.0f, "box", TransitionProp::XY, Vec2{0, 0}, {100, 0}, Ease::Linear));
    t->AddItem(Item(0.5f, 0, "box", TransitionProp::Visible, std::nullopt, {0, 0}, Ease::Linear));
    // An empty target name means the component that owns the transition.
    t->AddItem(Item(0, 0.5f, "", TransitionProp::Alpha, Vec2{0, 0}, {1, 0}, Ease::Linear));
    stage->Root()->AddChild(c);

    int done = 0;
    driver->SetFrameTime(0.25f);
    t->Play([&] { ++done; });
    EXPECT_TRUE(t->Playing());
    // Play sets the starting values at once, before the first frame.
    EXPECT_FLOAT_EQ(box->X(), 0);
    EXPECT_FLOAT_EQ(c->Alpha(), 0);
    driver->Advance();
    // After 0.25 s the move is a quarter through its 1 s, and the fade, lasting 0.5 s, is half
    // through.
    EXPECT_FLOAT_EQ(box->X(), 25);
    EXPECT_FLOAT_EQ(c->Alpha(), 0.5f);
    EXPECT_TRUE(box->Visible());
    driver->Advance();
    EXPECT_FLOAT_EQ(box->X(), 50);
    // The item of zero length takes effect when the clock reaches its time of 0.5 s.
    EXPECT_FALSE(box->Visible());
    driver->Advance();
    EXPECT_EQ(done, 0);
    driver->Advance();
    EXPECT_FLOAT_EQ(box->X(), 100);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t->Playing());
    driver->Advance(4);
    EXPECT_EQ(done, 1);

    // Three rounds call back once, after the third.
    done = 0;
    t->Play([&] { ++done; }, 3);
    // Three rounds of 1 s at 0.25 s a frame take 12 frames, so 11 must not be enough.
    driver->Advance(11);
    EXPECT_EQ(done, 0);
    driver->Advance();
    EXPECT_EQ(done, 1);

    // Stopping jumps to the end without the callback.
    done = 0;
    t->Play([&] { ++done; });
    driver->Advance();
    t->Stop();
    EXPECT_FLOAT_EQ(box->X(), 100);
    EXPECT_EQ(done, 0);
    driver->Advance(8);
    EXPECT_EQ(done, 0);

    // A target taken out and freed while the transition plays is left alone.
    t->Play([&] { ++done; });
    // The returned owner is reset, so box dangles from here on and must not be used again. The
    // transition still has to run to its end and call back.
    c->RemoveChild(box).reset();
    driver->Advance(8);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, InstantTimeScaleEndsEverythingWithinOneFrame) {
    auto c = Paged();
    Object* box = c->GetChild("box");
    Transition* t = c->AddTransition("blink");
    t->AddItem(Item(0, 0.3f, "box", TransitionProp::Alpha, Vec2{1, 0}, {0, 0}, Ease::QuadOut));
    t->AddItem(Item(0.3f, 0.3f, "box", TransitionProp::Alpha, std::nullopt, {1, 0}, Ease::QuadOut));
    Transition* endless = c->AddTransition("forever");
    endless->AddItem(Item(0, 0.5f, "box", TransitionProp::Scale, Vec2{1, 1}, {2, 2}, Ease::Linear));

    stage->SetTimeScale(Stage::kInstant);
    int tDone = 0, tweenDone = 0;
    // Five rounds have to collapse into this one frame and still call back once.
    t->Play([&] { ++tDone; }, 5);
    // A round count of -1 repeats without end. Were it run to completion in instant mode, the
    // frame would not return.
    endless->Play({}, -1);
    auto bar = Make<ProgressBar>();
    bar->SetMax(100);
    bar->TweenValue(80, 3.0f).OnComplete([&] { ++tweenDone; });
    box->TweenMove({300, 300}, 10.0f);
    driver->Advance();
    EXPECT_EQ(tDone, 1);
    EXPECT_EQ(tweenDone, 1);
    EXPECT_FLOAT_EQ(bar->Value(), 80);
    EXPECT_EQ(box->Position(), (Vec2{300, 300}));
    EXPECT_TRUE(endless->Playing()) << "an endless transition keeps going, one step per frame";
    driver->Advance(3);
    endless->Stop(false);
    EXPECT_FALSE(endless->Playing());
}

TEST_F(AnimationTest, TweensEaseAndDieWithTheirObject) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // The expected values follow from the curves: 0.5 to the fifth power is 0.03125, and 1 - 0.5 *
    // 0.5 is 0.75. BackOut overshoots on its way but has to arrive at exactly 1.
    for (auto c :
         {Case{Ease::Linear, 0.5f, 0.5f}, Case{Ease::QuintIn, 0.5f, 0.03125f}, Case{Ease::QuintIn, 1, 1},
          Case{Ease::QuadOut, 0.5f, 0.75f}, Case{Ease::CubicInOut, 0.5f, 0.5f}, Case{Ease::BackOut, 1, 1}})
        EXPECT_NEAR(EaseValue(c.ease, c.at), c.expected, 1e-5f) << static_cast<int>(c.ease);

    // A bar's value moves with a quintic ease-in: slow start, then the end value exactly.
    auto bar = Make<ProgressBar>();
    bar->SetMax(60);
    bool ended = false;
    bar->TweenValue(60, 0.2f).SetEase(Ease::QuintIn).OnComplete([&] { ended = true; });
    driver->SetFrameTime(0.1f);
    driver->Advance();
    // One frame of 0.1 s is half of the 0.2 s tween, so the bar stands at 60 * 0.03125 = 1.875.
    EXPECT_NEAR(bar->Value(), 60 * 0.03125f, 1e-3f);
    driver->Advance();
    EXPECT_FLOAT_EQ(bar->Value(), 60);
    EXPECT_TRUE(ended);

    // A new value move replaces the running one (whose completion never runs); a fade of the
    // same bar goes on.
    int firstEnded = 0;
    bar->TweenValue(0, 1.0f).OnComplete([&] { ++firstEnded; });
    bar->TweenFade(0.5f, 0.2f);
    bar->TweenValue(30, 0.1f);
    // At 0.1 s a frame this is 1.5 s, longer than the first tween's 1 s, so its callback would
    // have run had it survived.
    driver->Advance(15);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_FLOAT_EQ(bar->Value(), 30);
    EXPECT_FLOAT_EQ(bar->Alpha(), 0.5f);

    // A disposed object's tweens end without running their callbacks.
    auto box = Make<Graph>();
    bool boxEnded = false;
    box->TweenFade(0, 1).OnComplete([&] { boxEnded = true; });
    EXPECT_TRUE(Tweens().IsTweening(box.get()));
    box->Dispose();
    // Two seconds pass, twice the length of the fade. The test still holds the box, so it is
    // disposal that ends the tween and not the object's destruction.
    driver->Advance(20);
    EXPECT_FALSE(boxEnded);
}

TEST_F(AnimationTest, ATransitionCanBePlayedAgainFromItsOwnCompletion) {
    // The queue of a fading tip: each end of "show" takes the next text and plays "show" again.
    auto c = Paged();
    Transition* show = c->AddTransition("show");
    show->AddItem(Item(0, 0.5f, "", TransitionProp::Alpha, Vec2{0, 0}, {1, 0}, Ease::Linear));
    std::vector<std::string> queue{"two", "three"};
    std::vector<std::string> shown{"one"};
    int closed = 0;
    // The function captures itself by reference in order to pass itself on, so it must outlive the
    // transition's last completion.
    std::function<void()> next = [&] {
        if (queue.empty()) {
            ++closed;
            return;
        }
        shown.push_back(queue.front());
        queue.erase(queue.begin());
        // Play is called while the transition is still reporting its end. The new run must not be
        // wiped by whatever the old one does after its callback.
        show->Play(next);
    };
    show->Play(next);
    driver->SetFrameTime(0.25f);
    // One showing takes 0.5 s, or two frames. The first end brings "two"; of the four frames
    // below, two bring "three" and two more find the queue empty.
    driver->Advance(2);
    EXPECT_EQ(shown.size(), 2u);
    driver->Advance(4);
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(show->Playing());
}
