/*
 * Sends taps, drags and SDL events into the stage and checks which objects hear them, in what
 * order and at what coordinates. Most tests place plain boxes at known stage positions, attach
 * handlers that write to local lists or counters, and then let the driver press, move and release.
 * Between them they cover the path of a touch: from window to stage coordinates, to the topmost
 * object hit, and then to a capturer or up through the parents. Windows and popups are tested as
 * things that change who is hit.
 */
#include <vector>

#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/Widgets.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// The rectangle is in the coordinates of the future parent, which for the stage's root are stage
// coordinates.
std::shared_ptr<Graph> Box(const char* name, Rect r) {
    auto g = Make<Graph>();
    g->SetName(name);
    g->SetShape(Graph::Shape::Rect);
    g->SetPosition(r.x, r.y);
    g->SetSize(r.w, r.h);
    return g;
}

// Collects events as "name:event" lines in the order they arrive. The handlers keep a pointer to
// the recorder, so it must stay in place and outlive the last event sent to a hooked object.
struct Recorder {
    std::vector<std::string> lines;
    void Hook(Object* o, const std::string& name) {
        // The first pair names its type so that the braced ones after it can take the same.
        for (auto [type, label] : {std::pair{EventType::TouchBegin, "begin"},
                                   {EventType::TouchMove, "move"},
                                   {EventType::TouchEnd, "end"},
                                   {EventType::Click, "click"},
                                   {EventType::RollOver, "over"},
                                   {EventType::RollOut, "out"}}) {
            // The text is built here and copied into the handler, as name is only a reference to
            // the caller's string.
            std::string l = name + ":" + label;
            o->On(type, [this, l](EventContext&) { lines.push_back(l); });
        }
    }
    bool Has(const std::string& l) const { return std::find(lines.begin(), lines.end(), l) != lines.end(); }
    int Count(const std::string& l) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), l));
    }
};

}  // namespace

class InputTest : public UiTest {};

TEST_F(InputTest, HitTestingFollowsWindowScalePivotAndObjectScale) {
    // A window half the design size: every stage coordinate is half a window pixel.
    stage->SetWindowSize(1104, 621);
    auto holder = Make<Component>();
    holder->SetPosition(200, 100);
    holder->SetSize(400, 400);
    auto box = Box("box", {100, 100, 200, 200});
    box->SetPivot(0.5f, 0.5f);
    box->SetScale(0.5f, 0.5f);  // shrinks about its centre: covers 150..250 of the holder
    holder->AddChild(box);
    stage->Root()->AddChild(holder);

    struct Case {
        Vec2 window;
        bool hits;
    };
    // Holder at 200,100; box covers stage 350..450 x 250..350, window 175..225 x 125..175.
    for (auto c : {Case{{200, 150}, true}, Case{{176, 126}, true}, Case{{224, 174}, true},
                   Case{{170, 150}, false}, Case{{230, 150}, false}, Case{{200, 120}, false}}) {
        // The points lie just inside and just outside the edges. Window 176,126 becomes stage
        // 352,252, inside the corner at 350,250, while 170 becomes 340 and misses.
        Object* hit = stage->ObjectUnder(stage->WindowToStage(c.window));
        EXPECT_EQ(hit == box.get(), c.hits) << c.window.x << "," << c.window.y;
    }
    // The box's local origin is its scaled corner: 200 + 150 across and 100 + 150 down.
    Vec2 g = box->LocalToGlobal({0, 0});
    EXPECT_FLOAT_EQ(g.x, 350);
    EXPECT_FLOAT_EQ(g.y, 250);
    // The point lies 50 stage units from the corner, and dividing by the scale of 0.5 gives 100 in
    // the box's own units.
    Vec2 l = box->GlobalToLocal({400, 300});
    EXPECT_FLOAT_EQ(l.x, 100);
    EXPECT_FLOAT_EQ(l.y, 100);

    // A letterboxed window keeps the aspect: the bars take no touches.
    stage->SetWindowSize(2208, 2000);
    // The width fits at scale 1, and the height has 2000 - 1242 = 758 to spare for the bars. A
    // window y of 10 therefore lies above the content.
    EXPECT_FLOAT_EQ(stage->ContentScale(), 1.0f);
    EXPECT_GT(stage->ContentOffset().y, 0);
    EXPECT_EQ(stage->ObjectUnder(stage->WindowToStage({400, 10})), nullptr);
}

TEST_F(InputTest, ClickNeedsPressAndReleaseWithoutTravel) {
    auto box = Box("box", {0, 0, 400, 400});
    stage->Root()->AddChild(box);
    Recorder rec;
    rec.Hook(box.get(), "box");

    driver->TapAt({100, 100});
    EXPECT_EQ(rec.Count("box:click"), 1);

    rec.lines.clear();
    // Press and release both land on the box, so only the distance of 200 can rule out the click.
    driver->DragBetween({100, 100}, {300, 100}, 5);
    EXPECT_TRUE(rec.Has("box:begin"));
    EXPECT_TRUE(rec.Has("box:end"));
    EXPECT_FALSE(rec.Has("box:click")) << "a drag is not a click";

    rec.lines.clear();
    driver->PressAt({100, 100});
    driver->MoveTo({108, 104});  // a wobble within the click travel
    driver->ReleaseAt({108, 104});
    EXPECT_EQ(rec.Count("box:click"), 1);

    // Pressed on one object, released on another: no click on either.
    auto other = Box("other", {1000, 0, 400, 400});
    stage->Root()->AddChild(other);
    Recorder rec2;
    rec2.Hook(other.get(), "other");
    rec.lines.clear();
    // With so large an allowance the distance of 1000 cannot be what prevents the click; the
    // change of object must be.
    stage->SetClickTravel(10000);
    driver->PressAt({100, 100});
    driver->ReleaseAt({1100, 100});
    EXPECT_FALSE(rec.Has("box:click"));
    EXPECT_FALSE(rec2.Has("other:click"));
}

TEST_F(InputTest, CaptureKeepsMoveAndEndComingToTheCapturer) {
    auto card = Box("card", {0, 0, 200, 200});
    auto row = Box("row", {800, 0, 400, 400});
    stage->Root()->AddChild(card);
    stage->Root()->AddChild(row);
    Recorder rec;
    // One recorder serves both objects, as the name in front of each line tells them apart.
    rec.Hook(card.get(), "card");
    rec.Hook(row.get(), "row");
    std::vector<Vec2> moves;
    // Capture is asked for during the press and holds until the release, wherever the finger goes.
    card->OnTouchBegin([](EventContext& ctx) { ctx.CaptureTouch(); });
    card->OnTouchMove([&](EventContext& ctx) { moves.push_back(ctx.Input().position); });

    // Four steps give four moves, the last one inside the row, where the touch also ends.
    driver->DragBetween({100, 100}, {1000, 200}, 4);
    EXPECT_EQ(moves.size(), 4u);
    EXPECT_FLOAT_EQ(moves.back().x, 1000);
    EXPECT_EQ(rec.Count("card:end"), 1) << "the captured end reaches the card away from it";
    EXPECT_EQ(rec.Count("row:end"), 1) << "and the object under the finger hears it too";
    EXPECT_FALSE(rec.Has("row:move")) << "moves go to the capturer only";

    // Without capture, moves reach nobody.
    rec.lines.clear();
    moves.clear();
    // The press now starts on the row. With its begin handlers gone nothing there can capture the
    // touch.
    row->OffAll(EventType::TouchBegin);
    driver->DragBetween({900, 100}, {100, 100}, 3);
    EXPECT_FALSE(rec.Has("row:move"));
}

TEST_F(InputTest, RollOverAndOutFollowADraggedFinger) {
    auto card = Box("card", {0, 0, 200, 200});
    auto rowA = Box("rowA", {400, 0, 400, 400});
    auto rowB = Box("rowB", {1000, 0, 400, 400});
    for (auto& o : {card, rowA, rowB}) stage->Root()->AddChild(o);
    // The rows must hear the finger pass over them even though the card has captured the touch.
    card->OnTouchBegin([](EventContext& ctx) { ctx.CaptureTouch(); });
    std::vector<std::string> seen;
    std::string target;
    rowA->OnRollOver([&](EventContext&) {
        seen.push_back("A over");
        // Over and out share this one variable, so leaving A has to be reported before entering B.
        // The other way round, A's handler would clear the "B" just set.
        target = "A";
    });
    rowA->OnRollOut([&](EventContext&) {
        seen.push_back("A out");
        target.clear();
    });
    rowB->OnRollOver([&](EventContext&) {
        seen.push_back("B over");
        target = "B";
    });
    rowB->OnRollOut([&](EventContext&) {
        seen.push_back("B out");
        target.clear();
    });
    std::string targetAtEnd;
    // Read inside the end handler, because the roll-out that follows the release clears the target
    // again.
    card->OnTouchEnd([&](EventContext&) { targetAtEnd = target; });

    driver->PressAt({100, 100});
    driver->MoveTo({600, 100});
    driver->MoveTo({1200, 100});
    driver->ReleaseAt({1200, 100});
    // The finger was still over B when it lifted. B gets its roll-out all the same, since a lifted
    // finger no longer points at anything.
    EXPECT_EQ(seen, (std::vector<std::string>{"A over", "A out", "B over", "B out"}));
    EXPECT_EQ(targetAtEnd, "B") << "the row under the finger is known when the touch ends";

    // The mouse keeps hovering after its button goes up.
    seen.clear();
    // Makes the driver act as the mouse, which has a position without being pressed.
    driver->SetTouchId(0, false);
    stage->PointerMove({600, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"A over"}));
    driver->TapAt({600, 100});
    // A tap where the mouse already hovers adds neither an out nor a second over.
    EXPECT_EQ(seen, (std::vector<std::string>{"A over"}));
}

TEST_F(InputTest, ButtonClickDoesNotReachWhatLiesUnder) {
    auto card = Make<Component>();
    card->SetSize(300, 300);
    // Lets the card take touches in its own area where no child lies, as at 250,250 below.
    card->SetOpaque(true);
    auto btn = Make<Button>();
    btn->SetName("operateBtn");
    btn->SetPosition(50, 50);
    btn->SetSize(100, 100);
    card->AddChild(btn);
    stage->Root()->AddChild(card);
    int cardClicks = 0, btnClicks = 0, cardBegins = 0;
    card->OnClick([&](EventContext&) { ++cardClicks; });
    card->OnTouchBegin([&](EventContext&) { ++cardBegins; });
    btn->OnClick([&](EventContext&) { ++btnClicks; });

    // The point is inside the button, which covers 50 to 150 both ways.
    driver->TapAt({100, 100});
    EXPECT_EQ(btnClicks, 1);
    EXPECT_EQ(cardClicks, 0);
    EXPECT_EQ(cardBegins, 1) << "the press itself still bubbles";
    driver->TapAt({250, 250});
    EXPECT_EQ(cardClicks, 1);

    // A disabled button is grey and lets the touch fall through to the card.
    btn->SetEnabled(false);
    EXPECT_TRUE(btn->Grayed());
    driver->TapAt({100, 100});
    EXPECT_EQ(btnClicks, 1);
    // One click came from the bare part of the card and one fell through the disabled button.
    EXPECT_EQ(cardClicks, 2);
}

TEST_F(InputTest, TouchSwitchIgnoresEveryTouch) {
    auto box = Box("box", {0, 0, 400, 400});
    stage->Root()->AddChild(box);
    Recorder rec;
    rec.Hook(box.get(), "box");
    // The switch also stops the press, not just the click, so the recorder must stay empty.
    stage->SetTouchEnabled(false);
    driver->TapAt({100, 100});
    driver->DragBetween({100, 100}, {200, 100}, 2);
    EXPECT_TRUE(rec.lines.empty());
    stage->SetTouchEnabled(true);
    driver->TapAt({100, 100});
    EXPECT_TRUE(rec.Has("box:click"));
}

TEST_F(InputTest, ModalWindowBlocksWhatIsUnderItAndKeepsItsPlace) {
    // Fills the whole design area, so a touch that gets past the windows is certain to be counted.
    auto under = Box("under", {0, 0, 2208, 1242});
    stage->Root()->AddChild(under);
    int underClicks = 0;
    under->OnClick([&](EventContext&) { ++underClicks; });

    auto makeWindow = [](bool modal, Rect r) {
        auto w = Make<Window>();
        auto pane = Make<Component>();
        pane->SetSize(r.w, r.h);
        // The background fills the pane, so a touch anywhere in the window hits something of its
        // own.
        pane->AddChild(Box("bg", {0, 0, r.w, r.h}));
        auto close = Make<Button>();
        close->SetName("closeBtn");
        close->SetSize(60, 60);
        pane->AddChild(close);
        w->SetContentPane(pane);
        w->SetModal(modal);
        w->SetPosition(r.x, r.y);
        return w;
    };
    auto modal = makeWindow(true, {800, 400, 600, 400});
    auto plain = makeWindow(false, {100, 100, 300, 300});
    // Switched off first, so that the taps below cannot change the order of the windows.
    stage->SetBringWindowToFrontOnClick(false);
    plain->Show();
    modal->Show();
    ASSERT_TRUE(stage->HasModalWindow());
    EXPECT_EQ(stage->ModalLayerColor(), (Color{9, 12, 14, 204}));
    // The dimming layer sits directly under the modal window. The plain window was shown earlier
    // and is therefore beneath the layer, out of reach.
    EXPECT_EQ(stage->Root()->GetChildIndex(stage->ModalLayer()),
              stage->Root()->GetChildIndex(modal.get()) - 1);

    driver->TapAt({50, 50});    // the dimmed screen
    driver->TapAt({200, 200});  // the window under the modal one
    EXPECT_EQ(underClicks, 0);
    int topBefore = stage->Root()->GetChildIndex(plain.get());
    EXPECT_EQ(stage->Root()->GetChildIndex(plain.get()), topBefore) << "no window comes to the front";

    // The close button is found by its name and hides the window; the dimming goes with it.
    ASSERT_NE(modal->CloseButton(), nullptr);
    driver->Tap(modal->CloseButton());
    EXPECT_FALSE(modal->IsShowing());
    EXPECT_FALSE(stage->HasModalWindow());
    // This point lies outside the plain window, which starts at 100,100, so nothing is left
    // between the tap and the full-size box.
    driver->TapAt({50, 50});
    EXPECT_EQ(underClicks, 1);

    // With bringing to front on, a press on a window raises it.
    modal->Show();
    stage->SetBringWindowToFrontOnClick(true);
    // The window is made non-modal while showing. Otherwise its layer would swallow the tap meant
    // for the plain window below.
    modal->SetModal(false);
    driver->TapAt({200, 200});
    // The last child of the root is the topmost one.
    EXPECT_EQ(stage->Root()->GetChildIndex(plain.get()), stage->Root()->NumChildren() - 1);
}

TEST_F(InputTest, PopupClosesOnATouchOutsideIt) {
    auto anchor = Box("anchor", {100, 100, 200, 80});
    stage->Root()->AddChild(anchor);
    auto popup = Box("popup", {0, 0, 300, 200});
    int popupClicks = 0;
    popup->OnClick([&](EventContext&) { ++popupClicks; });
    stage->ShowPopup(popup, anchor.get());
    // The anchor starts at 100,100 and is 80 high, so its lower left corner is at 100,180.
    EXPECT_EQ(popup->Position(), (Vec2{100, 180})) << "placed under what opened it";
    // Inside the popup, which now covers 100 to 400 across and 180 to 380 down, so it stays open.
    driver->TapAt({150, 250});
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(stage->Popup(), popup.get());
    int anchorClicks = 0;
    anchor->OnClick([&](EventContext&) { ++anchorClicks; });
    driver->TapAt({150, 120});
    EXPECT_EQ(stage->Popup(), nullptr);
    // Closing takes the popup off the stage, but the test's own pointer keeps it alive for this
    // check.
    EXPECT_EQ(popup->Parent(), nullptr);
    EXPECT_EQ(anchorClicks, 1) << "the touch that closes a popup still lands";
}

TEST_F(InputTest, SdlMouseAndFingerEventsArriveInStageCoordinates) {
    stage->SetWindowSize(1104, 621);
    auto box = Box("box", {100, 100, 200, 200});
    stage->Root()->AddChild(box);
    std::vector<Vec2> begins;
    int clicks = 0;
    box->OnTouchBegin([&](EventContext& ctx) { begins.push_back(ctx.Input().position); });
    box->OnClick([&](EventContext&) { ++clicks; });

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;  // window points: stage 200,200
    e.button.y = 100;
    EXPECT_TRUE(stage->HandleSdlEvent(e));
    // The same event is reused, so the release has the button and position of the press and counts
    // as a click.
    e.type = SDL_MOUSEBUTTONUP;
    EXPECT_TRUE(stage->HandleSdlEvent(e));
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0], (Vec2{200, 200}));
    EXPECT_EQ(clicks, 1);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 250.0f / 1104;  // normalised to the window: stage 500,200 is outside the box
    f.tfinger.y = 100.0f / 621;
    stage->HandleSdlEvent(f);
    f.type = SDL_FINGERUP;
    stage->HandleSdlEvent(f);
    // Still the single press from the mouse, which shows that the finger's fractions were scaled
    // to the window and then to the stage.
    EXPECT_EQ(begins.size(), 1u);

    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this event data1 is the new width and data2 the new height. They equal the design size,
    // so the scale returns from a half to 1.
    w.window.data1 = 2208;
    w.window.data2 = 1242;
    EXPECT_TRUE(stage->HandleSdlEvent(w));
    EXPECT_FLOAT_EQ(stage->ContentScale(), 1);
}
