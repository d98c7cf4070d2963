/*
 * Checks how events are bound to a listener type, how broadcasts reach the listeners and which
 * error texts come out. Adding a first listener creates the event's entry in a process-wide table
 * and fixes its signature. Later calls must match that signature until the last listener is
 * removed. Failures arrive as exceptions, whose full text is compared.
 */
#include "common/Messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MessengerEventDef.h"
#include "data/card/TempData.h"

namespace {

// The table lives for the whole process, so each test uses event names of its own.
template <typename E, typename F>
std::string ErrorText(F&& f) {
    // Catches only the expected kind of exception; another kind passes through and fails the test.
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    // An ordinary value and not a failure, so a case can also expect that nothing is thrown.
    return "<no error>";
}

}  // namespace

TEST(Messenger, AnEventIsBoundToTheTypeOfItsFirstListener) {
    Messenger<>::AddListener(MessengerEventDef::SCENE_SWITCH, Callback<>([] {}));
    EXPECT_EQ(ErrorText<ListenerException>([] {
                  // The event already has a listener without arguments, so this one must be
                  // refused.
                  Messenger<TagType>::AddListener(MessengerEventDef::SCENE_SWITCH,
                                                  Callback<TagType>([](TagType) {}));
              }),
              "Attempting to add listener with inconsistent signature for event type SCENE_SWITCH. Current "
              "listeners "
              "have type Callback and listener being added has type Callback<TagType>");

    // The error texts use their own type names: a vector shows up as List and int64_t as long.
    Messenger<std::vector<TempData>>::AddListener(
        "T_ADD_CARDS", Callback<std::vector<TempData>>([](std::vector<TempData>) {}));
    EXPECT_EQ(
        ErrorText<ListenerException>(
            [] { Messenger<int64_t>::RemoveListener("T_ADD_CARDS", Callback<int64_t>([](int64_t) {})); }),
        "Attempting to remove listener with inconsistent signature for event type T_ADD_CARDS. Current "
        "listeners have type Callback<List<TempData>> and listener being removed has type Callback<long>");
}

TEST(Messenger, BroadcastErrorsNameTheEvent) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // Binds the event to TagType, which the mismatching broadcasts below rely on.
    Messenger<TagType>::AddListener("T_REFRESH_ROW", Callback<TagType>([](TagType) {}));
    // The calls run while the array is being filled, in the order written. DONT_REQUIRE_LISTENER
    // excuses a missing listener but not a wrong signature, so the int32_t broadcast fails even
    // with it.
    const Case cases[] = {
        {ErrorText<BroadcastException>([] { Messenger<>::Broadcast("T_NOBODY"); }),
         "Broadcasting message T_NOBODY but no listener found."},
        {ErrorText<BroadcastException>([] { Messenger<>::Broadcast("T_REFRESH_ROW"); }),
         "Broadcasting message T_REFRESH_ROW but listeners have a different signature than the broadcaster."},
        {ErrorText<BroadcastException>(
             [] { Messenger<int32_t>::Broadcast("T_REFRESH_ROW", 2, MessengerMode::DONT_REQUIRE_LISTENER); }),
         "Broadcasting message T_REFRESH_ROW but listeners have a different signature than the broadcaster."},
        {ErrorText<BroadcastException>(
             [] { Messenger<>::Broadcast("T_NOBODY", MessengerMode::DONT_REQUIRE_LISTENER); }),
         "<no error>"},
        {ErrorText<ListenerException>([] { Messenger<>::RemoveListener("T_NEVER_ADDED", Callback<>()); }),
         "Attempting to remove listener for type T_NEVER_ADDED but Messenger doesn't know about this event "
         "type."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Messenger, EveryListenerRunsInOrderWithTheArguments) {
    std::vector<std::string> trace;
    using M = Messenger<int32_t, std::string, bool, float>;
    auto record = [&trace](const char* who) {
        // The listeners stay in the table after this test and refer to its local trace, so no
        // other test may broadcast T_FOUR.
        return Callback<int32_t, std::string, bool, float>(
            [&trace, who](int32_t n, std::string s, bool b, float f) {
                // std::to_string prints six decimals, which turns 0.5 into 0.500000.
                trace.push_back(std::string(who) + ":" + std::to_string(n) + s + (b ? "T" : "F") +
                                std::to_string(f));
            });
    };
    M::AddListener("T_FOUR", record("first"));
    M::AddListener("T_FOUR", record("second"));
    M::Broadcast("T_FOUR", 3, "x", true, 0.5f, MessengerMode::REQUIRE_LISTENER);
    EXPECT_EQ(trace, (std::vector<std::string>{"first:3xT0.500000", "second:3xT0.500000"}));
}

TEST(Messenger, RemovingTheLastListenerForgetsTheEvent) {
    int calls = 0;
    Callback<TagType> handler([&calls](TagType) { ++calls; });
    Messenger<TagType>::AddListener("T_TWICE", handler);
    // The same handler may be registered twice and then runs twice per broadcast.
    Messenger<TagType>::AddListener("T_TWICE", handler);
    Messenger<TagType>::Broadcast("T_TWICE", TagType::Scene);
    EXPECT_EQ(calls, 2);

    // Takes away one registration only, so the next broadcast raises the count from 2 to 3.
    Messenger<TagType>::RemoveListener("T_TWICE", handler);
    Messenger<TagType>::Broadcast("T_TWICE", TagType::Scene);
    EXPECT_EQ(calls, 3);
    // Removing a handler that is not registered leaves the chain as it is.
    Messenger<TagType>::RemoveListener("T_TWICE", Callback<TagType>([](TagType) {}));
    // The handler removed just before had the right type but was a different one, so the count
    // still goes up by one.
    Messenger<TagType>::Broadcast("T_TWICE", TagType::Scene);
    EXPECT_EQ(calls, 4);

    Messenger<TagType>::RemoveListener("T_TWICE", handler);
    // The entry itself is gone, and with it the bound type; an empty entry would keep blocking
    // other signatures.
    EXPECT_EQ(MessengerInternal::Table().count("T_TWICE"), 0u);
    EXPECT_EQ(ErrorText<BroadcastException>([] { Messenger<TagType>::Broadcast("T_TWICE", TagType::Scene); }),
              "Broadcasting message T_TWICE but no listener found.");
    // Once forgotten, the event may be bound to another type.
    Messenger<>::AddListener("T_TWICE", Callback<>([] {}));
    // Has no expectation of its own: it would throw if the new binding had not worked.
    Messenger<>::Broadcast("T_TWICE");
}

TEST(Messenger, AThrowingListenerStopsTheChainAndAListenerMayChangeTheTable) {
    int later = 0;
    Messenger<>::AddListener("T_THROWS", Callback<>([] { throw std::runtime_error("boom"); }));
    Messenger<>::AddListener("T_THROWS", Callback<>([&later] { ++later; }));
    // The listener's exception leaves Broadcast unchanged, and the second listener is not reached.
    EXPECT_THROW(Messenger<>::Broadcast("T_THROWS"), std::runtime_error);
    EXPECT_EQ(later, 0);

    // Declared empty first, so that the body assigned below can refer to the very handler it
    // removes.
    Callback<> self;
    int runs = 0;
    self = Callback<>(&runs, 1, [&runs, &self] {
        ++runs;
        Messenger<>::RemoveListener("T_SELF", self);  // the running broadcast still completes
    });
    Messenger<>::AddListener("T_SELF", self);
    // The handler removes the event's only entry while it is running, so the broadcast must not
    // depend on that entry any more.
    Messenger<>::Broadcast("T_SELF");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MessengerInternal::Table().count("T_SELF"), 0u);
}
