#include "ui/Focus.h"
#include "ui/KeyHints.h"

#include <vector>

#include "UiTestSupport.h"
#include "ui/Component.h"
#include "ui/List.h"
#include "ui/Widgets.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// A card-sized object that a finger can press.
Object* Card(Object* parent, const char* name, float x, float y, float w = 200, float h = 280) {
    auto g = Make<Graph>();
    g->SetName(name);
    g->SetShape(Graph::Shape::Rect);
    g->SetPosition(x, y);
    g->SetSize(w, h);
    g->OnClick([](EventContext&) {});
    return parent->AddChild(g);
}

std::vector<std::string> Names(const std::vector<Object*>& objects) {
    std::vector<std::string> names;
    for (const Object* o : objects) names.push_back(o->Name());
    return names;
}

}  // namespace

class FocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        focus = std::make_unique<Focus>(*stage);
    }
    void TearDown() override {
        focus.reset();
        UiTest::TearDown();
    }
    std::string Walk(std::initializer_list<FocusMove> moves) {
        std::string path;
        for (FocusMove m : moves) {
            focus->Move(m);
            path +=
                (path.empty() ? "" : " ") + (focus->Current() ? focus->Current()->Name() : std::string("-"));
        }
        return path;
    }
    std::unique_ptr<Focus> focus;
};

// The arrows go along a row and to the next row in the way, to the nearest card across; a row
// that holds one card far to the left is still where Down goes.
TEST_F(FocusTest, ArrowsGoAlongARowAndToTheNextRowInScreenOrder) {
    Object* root = stage->Root();
    Card(root, "a", 100, 50);
    Card(root, "b", 400, 50);
    Card(root, "c", 700, 50);
    Card(root, "d", 100, 400);
    Card(root, "e", 400, 750);
    Card(root, "f", 750, 750);
    EXPECT_EQ(Names(focus->Candidates()), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    focus->Set(root->GetChild("c"));
    EXPECT_EQ(Walk({FocusMove::Down, FocusMove::Down, FocusMove::Right, FocusMove::Up, FocusMove::Up,
                    FocusMove::Right, FocusMove::Right, FocusMove::Left}),
              "d e f d a b c b");
    // Nothing further that way: the focus stays.
    focus->Set(root->GetChild("a"));
    EXPECT_FALSE(focus->Move(FocusMove::Left));
    EXPECT_EQ(focus->Current()->Name(), "a");
}

// Only what a finger could press where it is seen: hidden, untouchable, covered or backdrop
// objects take no focus, and a window that waits keeps the focus inside it.
TEST_F(FocusTest, OnlyWhatAFingerCouldPressTakesTheFocus) {
    Object* root = stage->Root();
    Card(root, "backdrop", 0, 0, 2208, 1242);
    Card(root, "seen", 100, 50);
    Card(root, "hidden", 400, 50)->SetVisible(false);
    Card(root, "untouchable", 700, 50)->SetTouchable(false);
    Card(root, "covered", 1000, 50);
    auto plain = Make<Graph>();
    plain->SetShape(Graph::Shape::Rect);
    plain->SetName("nothingToPress");
    plain->SetSize(100, 100);
    plain->SetPosition(1400, 50);
    root->AddChild(plain);
    Card(root, "cover", 950, 0, 300, 400)->OffAll(EventType::Click);
    EXPECT_EQ(Names(focus->Candidates()), (std::vector<std::string>{"seen"}));

    auto window = Make<Window>();
    window->SetName("w");
    window->SetSize(600, 400);
    window->SetPosition(600, 600);
    auto pane = Make<Component>();
    pane->SetSize(600, 400);
    window->SetContentPane(pane);
    Card(pane.get(), "ok", 50, 50, 200, 80);
    Card(pane.get(), "cancel", 300, 50, 200, 80);
    window->SetModal(true);
    stage->ShowWindow(window.get());
    focus->SetScopeFinder([&]() -> Object* { return window->IsShowing() ? window.get() : nullptr; });
    EXPECT_EQ(Names(focus->Candidates()), (std::vector<std::string>{"ok", "cancel"}));
    stage->HideWindowImmediately(window.get());
    EXPECT_EQ(Names(focus->Candidates()), (std::vector<std::string>{"seen"}));
}

// Tab goes to the first card of the next area, round, and back with Shift.
TEST_F(FocusTest, TabCyclesTheAreasInOrder) {
    Object* root = stage->Root();
    auto row = [&](const char* name, float y) {
        auto c = Make<Component>();
        c->SetName(name);
        c->SetPosition(0, y);
        c->SetSize(1800, 300);
        return root->AddChild(c);
    };
    Object* scene = row("scene", 0);
    Object* ground = row("ground", 320);
    Object* hand = row("hand", 640);
    Card(scene, "journal", 300, 10);
    Card(scene, "trail", 600, 10);
    Card(hand, "slot0", 100, 10);
    focus->SetAreaFinder([&]() { return std::vector<Object*>{scene, ground, hand}; });
    focus->Set(scene->GetChild("trail"));
    focus->NextArea(false);
    EXPECT_EQ(focus->Current()->Name(), "slot0");  // the empty ground row is passed by
    focus->NextArea(false);
    EXPECT_EQ(focus->Current()->Name(), "journal");
    focus->NextArea(true);
    EXPECT_EQ(focus->Current()->Name(), "slot0");
}

// The ring lies just outside the focused card and behind it (behind the row's list), so a count
// that reaches past the card's edge is drawn over it; it takes no touches. When the card goes
// away (its row refilled), the focus goes to the nearest card left.
TEST_F(FocusTest, TheRingLiesBehindTheCardAndTheFocusSurvivesARefill) {
    auto panel = Make<Component>();
    panel->SetSize(1800, 400);
    stage->Root()->AddChild(panel);
    auto list = Make<List>();
    list->SetName("groundList");
    list->SetSize(1800, 400);
    panel->AddChild(list);
    Object* left = Card(list.get(), "left", 0, 0);
    Card(list.get(), "middle", 300, 0);
    Object* right = Card(list.get(), "right", 600, 0);
    list->SetLayout(List::Layout::Row);
    focus->ShowRing(true);
    ASSERT_TRUE(focus->Set(right));
    focus->Update();
    Object* ring = focus->Ring();
    ASSERT_EQ(ring->Parent(), panel.get());
    EXPECT_EQ(panel->GetChildIndex(ring) + 1, panel->GetChildIndex(list.get()));
    EXPECT_TRUE(ring->IsShown());
    const Rect card = right->GlobalRect(), around = ring->GlobalRect();
    EXPECT_LT(around.x, card.x);
    EXPECT_LT(around.y, card.y);
    EXPECT_GT(around.Right(), card.Right());
    EXPECT_GT(around.Bottom(), card.Bottom());
    EXPECT_NE(stage->ObjectUnder({around.x + 2, around.y + around.h / 2}), ring);

    std::vector<Object*> seen;
    focus->SetChangedHook([&](Object* o) { seen.push_back(o); });
    right->RemoveFromParent();
    focus->Refresh();
    ASSERT_NE(focus->Current(), nullptr);
    EXPECT_EQ(focus->Current()->Name(), "middle");
    EXPECT_EQ(seen.size(), 1u);
    focus->ShowRing(false);
    EXPECT_FALSE(ring->IsShown());
    (void)left;
}

// Key glyphs sit beside what they press (inside it where its left edge is the stage's), over
// everything and never in the way of a touch; fewer hints hide the glyphs left over.
TEST_F(FocusTest, KeyHintsSitBesideWhatTheyPressAndTakeNoTouch) {
    Object* root = stage->Root();
    Object* first = Card(root, "first", 400, 100, 600, 80);
    Object* edge = Card(root, "edge", 0, 300, 600, 80);
    KeyHints hints(*stage);
    hints.Show({{first, "1"}, {edge, "Enter"}});
    auto shown = hints.Shown();
    ASSERT_EQ(shown.size(), 2u);
    const Rect a = shown[0]->GlobalRect(), b = shown[1]->GlobalRect();
    EXPECT_LE(a.Right(), first->GlobalRect().x);
    EXPECT_NEAR(a.y + a.h / 2, 140, 1);
    EXPECT_GE(b.x, 0);
    EXPECT_GT(b.w, a.w);  // "Enter" is wider than "1"
    EXPECT_EQ(root->GetChildIndex(shown[1]), root->NumChildren() - 1);
    EXPECT_EQ(stage->ObjectUnder({b.x + b.w / 2, b.y + b.h / 2}), edge);
    hints.Show({{first, "1"}});
    EXPECT_EQ(hints.Shown().size(), 1u);
    hints.Hide();
    EXPECT_TRUE(hints.Shown().empty());
}
