// Finger, back-key and lifecycle events injected the way SDL delivers them on a phone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppEvents.h"
#include "support/StartState.h"
#include "ui/Stage.h"
#include "ui/Widgets.h"

namespace {

class AppEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        ResetToStartState();
        stage = std::make_unique<ui::Stage>();
        stage->SetWindowSize(2208, 1242);
        auto box = ui::Make<ui::Graph>();
        box->SetShape(ui::Graph::Shape::Rect);
        box->SetPosition(0, 0);
        box->SetSize(1104, 1242);
        for (auto [type, name] : {std::pair{ui::EventType::TouchBegin, "begin"},
                                  {ui::EventType::TouchMove, "move"},
                                  {ui::EventType::TouchEnd, "end"},
                                  {ui::EventType::Click, "click"}})
            box->On(type, [this, n = std::string(name)](ui::EventContext&) { heard.push_back(n); });
        stage->Root()->AddChild(box);
        AppEvents::Hooks hooks;
        hooks.escape = [this] { heard.push_back("escape"); };
        hooks.toBackground = [this] { heard.push_back("save"); };
        hooks.toForeground = [this] { heard.push_back("redraw"); };
        hooks.lowMemory = [this] { heard.push_back("low memory"); };
        events = std::make_unique<AppEvents>(*stage, hooks);
    }
    void TearDown() override {
        events.reset();
        stage.reset();
        ResetToStartState();
    }

    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Of(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    std::string Heard() const {
        std::string s;
        for (const auto& h : heard) s += (s.empty() ? "" : " ") + h;
        return s;
    }

    std::unique_ptr<ui::Stage> stage;
    std::unique_ptr<AppEvents> events;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(AppEventsTest, OneFingerDrivesAndASecondIsIgnored) {
    events->Handle(Finger(SDL_FINGERDOWN, 7, 0.2f, 0.5f));
    // A second finger goes down, moves and lifts while the first still holds.
    events->Handle(Finger(SDL_FINGERDOWN, 8, 0.25f, 0.5f));
    events->Handle(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.5f));
    events->Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.5f));
    EXPECT_TRUE(events->FingerDown());
    events->Handle(Finger(SDL_FINGERUP, 7, 0.2f, 0.5f));
    EXPECT_EQ(Heard(), "begin end click");
    EXPECT_FALSE(events->FingerDown());
    // The same finger number on another touch device is another finger.
    heard.clear();
    events->Handle(Finger(SDL_FINGERDOWN, 7, 0.2f, 0.5f, 2));
    events->Handle(Finger(SDL_FINGERDOWN, 7, 0.3f, 0.5f, 3));
    events->Handle(Finger(SDL_FINGERUP, 7, 0.3f, 0.5f, 3));
    events->Handle(Finger(SDL_FINGERUP, 7, 0.2f, 0.5f, 2));
    EXPECT_EQ(Heard(), "begin end click");
}

TEST_F(AppEventsTest, NoPressCountsTwice) {
    // SDL's touches made from the mouse and its mouse clicks made from a finger are dropped.
    EXPECT_TRUE(events->Handle(Finger(SDL_FINGERDOWN, 0, 0.2f, 0.5f, SDL_MOUSE_TOUCHID)));
    EXPECT_TRUE(events->Handle(Finger(SDL_FINGERUP, 0, 0.2f, 0.5f, SDL_MOUSE_TOUCHID)));
    SDL_Event click = Of(SDL_MOUSEBUTTONDOWN);
    click.button.which = SDL_TOUCH_MOUSEID;
    click.button.button = SDL_BUTTON_LEFT;
    EXPECT_TRUE(events->Handle(click));
    EXPECT_EQ(Heard(), "");
    // A real mouse is not this class's: the stage hears it as before.
    click.button.which = 0;
    EXPECT_FALSE(events->Handle(click));
    // A lift that never went down, a finger down twice: one press.
    events->Handle(Finger(SDL_FINGERUP, 4, 0.2f, 0.5f));
    events->Handle(Finger(SDL_FINGERDOWN, 4, 0.2f, 0.5f));
    events->Handle(Finger(SDL_FINGERDOWN, 4, 0.2f, 0.5f));
    events->Handle(Finger(SDL_FINGERUP, 4, 0.2f, 0.5f));
    EXPECT_EQ(Heard(), "begin end click");
}

TEST_F(AppEventsTest, TheBackKeyIsEscape) {
    SDL_Event back = Of(SDL_KEYDOWN);
    back.key.keysym.sym = SDLK_AC_BACK;
    EXPECT_TRUE(events->Handle(back));
    back.key.repeat = 1;
    events->Handle(back);
    SDL_Event other = Of(SDL_KEYDOWN);
    other.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(events->Handle(other));
    EXPECT_EQ(Heard(), "escape");
}

TEST_F(AppEventsTest, TheBackgroundSavesOnceAndLiftsTheFingerAndTheForegroundDrawsAgain) {
    events->Handle(Finger(SDL_FINGERDOWN, 7, 0.2f, 0.5f));
    events->Handle(Finger(SDL_FINGERMOTION, 7, 0.3f, 0.5f));
    events->Handle(Of(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_FALSE(events->FingerDown()) << "its lift never comes";
    EXPECT_FALSE(stage->AnyTouchDown());
    events->Handle(Of(SDL_APP_DIDENTERBACKGROUND));
    EXPECT_TRUE(events->InBackground());
    // The system ends the application while it is away: saved already, not again.
    events->Handle(Of(SDL_APP_TERMINATING));
    events->Handle(Of(SDL_APP_LOWMEMORY));
    events->Handle(Of(SDL_APP_WILLENTERFOREGROUND));
    events->Handle(Of(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(events->InBackground());
    EXPECT_EQ(Heard(), "begin end save low memory redraw") << "lifted where it moved to: no click";
    // Back again, the next touch is a touch as any other.
    heard.clear();
    events->Handle(Finger(SDL_FINGERDOWN, 9, 0.2f, 0.5f));
    events->Handle(Finger(SDL_FINGERUP, 9, 0.2f, 0.5f));
    EXPECT_EQ(Heard(), "begin end click");
}
