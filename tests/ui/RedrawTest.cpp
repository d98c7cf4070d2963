// The frame loop draws again only what changed: the renderer's look at the stage must see every
// change a player would see, and a picture drawn again in part must equal one drawn whole.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/Renderer.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

using namespace ui;

namespace {

// A quarter of the 2208 x 1242 stage: 2208 / 4 = 552, and 1242 / 4 = 310.5, cut to 310.
constexpr int kW = 552, kH = 310;

// A renderer that draws into a surface in memory, so that two pictures can be compared pixel by
// pixel without a window. The three members hang on one another: the Renderer is built on the SDL
// renderer, which in turn draws into the surface.
struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl);
    }
    ~Target() {
        // Torn down in the reverse order of building. The Renderer has to go while its SDL
        // renderer still exists, and the SDL renderer while its surface does, so the unique_ptr is
        // reset here by hand and not left to run after this body.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // A copy would hold the same two raw SDL handles, and both destructors would free them.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    // The first differing pixel, or -1.
    long FirstDifference(const Target& other) const {
        for (int y = 0; y < kH; ++y) {
            // Rows are stepped by pitch, which counts bytes and may include padding, so the offset
            // is added before the cast to 32-bit pixels. The index returned counts pixels without
            // padding: 1109 is row 2, column 5, as 2 * 552 + 5 = 1109.
            const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                              static_cast<ptrdiff_t>(y) * surface->pitch);
            const auto* b =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(other.surface->pixels) +
                                                  static_cast<ptrdiff_t>(y) * other.surface->pitch);
            for (int x = 0; x < kW; ++x)
                if (a[x] != b[x]) return static_cast<long>(y) * kW + x;
        }
        return -1;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
};

// A small screen: an opaque backdrop, a row that clips its cards, two cards with a caption, a
// hidden panel.
struct Screen {
    // Builds the tree and keeps bare pointers into it for the cases to change. The pointers own
    // nothing: they hold good while the stage keeps the objects, so a Screen must not be used
    // after its stage is replaced.
    explicit Screen(Stage& stage) {
        auto back = Make<Graph>();
        back->SetShape(Graph::Shape::Rect);
        back->SetFillColor({20, 24, 30, 255});
        back->SetSize(Stage::kDesignWidth, Stage::kDesignHeight);
        stage.Root()->AddChild(back);
        auto r = Make<Component>();
        r->SetPosition(100, 100);
        r->SetSize(1400, 400);
        r->SetClipping(true);
        row = r.get();
        stage.Root()->AddChild(r);
        for (int i = 0; i < 2; ++i) {
            auto card = Make<Graph>();
            card->SetShape(Graph::Shape::Rect);
            card->SetCorner(20);
            card->SetFillColor({200, 170, 120, 255});
            // The cards start at x 40 and 340 and are 240 wide, so they end at 280 and 580, well
            // inside the row's 1400. Nothing is clipped until a test moves a card.
            card->SetPosition(40 + 300.0f * static_cast<float>(i), 40);
            card->SetSize(240, 320);
            cards.push_back(card.get());
            row->AddChild(card);
        }
        auto text = Make<TextField>();
        text->SetFontSize(40);
        text->SetColor({240, 230, 210, 255});
        text->SetPosition(100, 700);
        text->SetSize(900, 60);
        text->SetText("River bank");
        caption = text.get();
        stage.Root()->AddChild(text);
        auto p = Make<Graph>();
        p->SetShape(Graph::Shape::Rect);
        p->SetFillColor({90, 40, 40, 255});
        p->SetPosition(1600, 600);
        p->SetSize(400, 400);
        p->SetVisible(false);
        panel = p.get();
        stage.Root()->AddChild(p);
    }
    Component* row = nullptr;
    std::vector<Graph*> cards;
    TextField* caption = nullptr;
    Graph* panel = nullptr;
};

class RedrawTest : public UiTest {
protected:
    void SetUp() override {
        // The base fixture comes first, as the next line already uses the stage.
        UiTest::SetUp();
        stage->SetWindowSize(kW, kH);
    }
};

}  // namespace

TEST_F(RedrawTest, EveryVisibleChangeIsSeenAndDrawnAgainInPartAsItWouldBeWhole) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> change;
        bool whole;  // the tree itself changed: the whole picture is drawn
    };
    // Changes of place, look or text must give a region to draw again; the two changes of
    // visibility must ask for the whole picture. In the clipping case the card spans 1300 to 1540
    // in a row 1400 wide, so 100 of its 240 units still show.
    const std::vector<Case> cases = {
        {"a card moves", [](Screen& s) { s.cards[0]->SetPosition(60, 60); }, false},
        {"a card moves half out of its clipping row", [](Screen& s) { s.cards[1]->SetPosition(1300, 40); },
         false},
        {"a card fades", [](Screen& s) { s.cards[1]->SetAlpha(0.5f); }, false},
        {"a card changes colour",
         [](Screen& s) {
             s.cards[0]->SetFillColor({90, 120, 200, 255});
         },
         false},
        {"a card grows", [](Screen& s) { s.cards[0]->SetScale(1.2f, 1.2f); }, false},
        {"a card is grayed", [](Screen& s) { s.cards[1]->SetGrayed(true); }, false},
        {"the row scrolls its cards by moving", [](Screen& s) { s.row->SetPosition(80, 100); }, false},
        {"the caption says something longer",
         [](Screen& s) { s.caption->SetText("Trail into the pines, far longer than before"); }, false},
        {"the caption changes colour",
         [](Screen& s) {
             s.caption->SetColor({255, 90, 60, 255});
         },
         false},
        {"a card is hidden", [](Screen& s) { s.cards[0]->SetVisible(false); }, true},
        {"the panel shows", [](Screen& s) { s.panel->SetVisible(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetToStartState();
        // Each case gets a new stage, so no change made by an earlier case is left in the tree.
        stage = std::make_unique<Stage>();
        stage->SetWindowSize(kW, kH);
        Screen screen(*stage);
        Target kept;
        // Look compares the stage with what the last Look saw. The Draw after it puts down the
        // full picture on which the partial draw below builds.
        ASSERT_TRUE(kept.renderer->Look(*stage).changed) << "the first look always draws";
        kept.renderer->Draw(*stage);
        EXPECT_FALSE(kept.renderer->Look(*stage).changed) << "nothing moved";

        c.change(screen);
        // Looking also uses the change up: another Look would report nothing, so the result is
        // kept for the draw that follows.
        const Renderer::Change change = kept.renderer->Look(*stage);
        ASSERT_TRUE(change.changed);
        EXPECT_EQ(change.whole, c.whole);
        if (change.whole)
            kept.renderer->Draw(*stage);
        else
            kept.renderer->Draw(*stage, &change.region);
        // A second target draws the same stage whole, as the measure. Had the region missed the
        // place a card moved away from, the old pixels would still stand in the kept picture and
        // differ here.
        Target fresh;
        fresh.renderer->Draw(*stage);
        EXPECT_EQ(kept.FirstDifference(fresh), -1) << "region " << change.region.x << "," << change.region.y
                                                   << " " << change.region.w << "x" << change.region.h;
        EXPECT_FALSE(kept.renderer->Look(*stage).changed);
    }
}

TEST_F(RedrawTest, WhatNobodyCanSeeChangesNothing) {
    Screen screen(*stage);
    Target target;
    // Sets the state to compare with. No Draw is needed for that, since Look itself remembers what
    // it saw.
    target.renderer->Look(*stage);
    // The hidden panel changes, and a card is moved and put back within one frame.
    screen.panel->SetFillColor({10, 200, 10, 255});
    screen.panel->SetPosition(10, 10);
    // What counts is the state at the next Look: the card passes through 500, 500 but is back at
    // 40, 40 by then.
    screen.cards[0]->SetPosition(500, 500);
    screen.cards[0]->SetPosition(40, 40);
    EXPECT_FALSE(target.renderer->Look(*stage).changed);
    // A card wholly outside its clipping row changes out of sight; the region it gives is empty.
    screen.cards[1]->SetPosition(3000, 40);
    // Takes in the move itself, so that the next Look has the colour alone to report.
    target.renderer->Look(*stage);
    screen.cards[1]->SetFillColor({1, 2, 3, 255});
    const Renderer::Change change = target.renderer->Look(*stage);
    // One side of zero or less is enough to make a region empty. Whether the change is reported at
    // all is left open here.
    EXPECT_TRUE(change.region.w <= 0 || change.region.h <= 0);
    // The window's size is part of the picture.
    stage->SetWindowSize(kW, kH + 10);
    EXPECT_NE(Renderer::Fingerprint(*stage, kW, kH), Renderer::Fingerprint(*stage, kW, kH + 10));
    EXPECT_EQ(Renderer::Fingerprint(*stage, kW, kH), Renderer::Fingerprint(*stage, kW, kH));
}
