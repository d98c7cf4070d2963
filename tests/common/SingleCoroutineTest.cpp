/*
 * Checks the pooled runners and the main host that drive routines once per frame. Starting a
 * routine runs its first step at once, and each FrameDriver tick then runs one more. A runner
 * moves from the list in use to the idle list when its routine ends, fails or is stopped, and the
 * next start takes it from there. Both lists are static, so the expected contents depend on what
 * ran before.
 */
#include "common/SingleCoroutine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/FrameDriver.h"
#include "common/Log.h"
#include "common/MainCoroutine.h"
#include "support/StartState.h"

namespace {

// The first count happens in the starting call, so a total of 3 needs two ticks more.
Routine Counting(int* steps, int total) {
    for (int i = 1; i <= total; ++i) {
        ++*steps;
        if (i < total) co_await NextFrame();
    }
}

// Runs `before` steps, then fails.
Routine Failing(int* steps, int before) {
    // With before at 0 the loop is skipped and the error comes in the very first step.
    for (int i = 0; i < before; ++i) {
        ++*steps;
        co_await NextFrame();
    }
    throw std::runtime_error("the pack is gone");
}

bool IsIdle(SingleCoroutine* runner) {
    const auto& idle = SingleCoroutine::UnUsingList();
    const auto& used = SingleCoroutine::UsingList();
    // Exactly one entry is demanded, because a runner returned twice could be handed to two
    // routines.
    return !runner->IsActive() && !runner->IsLoading() && std::count(idle.begin(), idle.end(), runner) == 1 &&
           std::find(used.begin(), used.end(), runner) == used.end();
}

using SingleCoroutineTest = StartStateTest;

}  // namespace

TEST_F(SingleCoroutineTest, DrivesOneStepPerFrameThenReturnsToThePool) {
    int steps = 0;
    SingleCoroutine* runner = SingleCoroutine::Loading(Counting(&steps, 3));
    EXPECT_EQ(steps, 1);  // the first step runs inside Loading
    EXPECT_TRUE(runner->IsLoading());
    EXPECT_EQ(SingleCoroutine::UsingList(), std::vector<SingleCoroutine*>{runner});

    FrameDriver::Tick();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(runner->IsLoading());
    FrameDriver::Tick();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(IsIdle(runner));
    // One more frame shows that an idle runner no longer steps its old routine.
    FrameDriver::Tick();
    EXPECT_EQ(steps, 3);
}

TEST_F(SingleCoroutineTest, ARoutineDoneInItsFirstStepFreesTheRunnerAtOnce) {
    int steps = 0;
    SingleCoroutine* runner = SingleCoroutine::Loading(Counting(&steps, 1));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(IsIdle(runner));
    // The runner must already be out of the list when Loading returns, without waiting for a tick.
    EXPECT_TRUE(SingleCoroutine::UsingList().empty());
}

TEST_F(SingleCoroutineTest, IdleRunnersAreReusedInTheOrderTheyWereReturned) {
    int a = 0;
    int b = 0;
    SingleCoroutine* first = SingleCoroutine::Loading(Counting(&a, 3));
    SingleCoroutine* second = SingleCoroutine::Loading(Counting(&b, 2));
    ASSERT_NE(first, second);
    // The second needs two steps and had one in Loading, so this tick ends it, while the first
    // still has one to go.
    FrameDriver::Tick();  // the second ends here and goes back first
    FrameDriver::Tick();
    EXPECT_TRUE(IsIdle(first));
    EXPECT_TRUE(IsIdle(second));
    EXPECT_EQ(SingleCoroutine::UnUsingList(), (std::vector<SingleCoroutine*>{second, first}));

    int c = 0;
    // Taken from the front of the idle list, so the runner that has waited longest goes first.
    EXPECT_EQ(SingleCoroutine::Loading(Counting(&c, 2)), second);
    EXPECT_EQ(SingleCoroutine::UnUsingList(), std::vector<SingleCoroutine*>{first});
}

TEST_F(SingleCoroutineTest, RespwanStopsTheRoutineAndIsHarmlessOnAnIdleRunner) {
    int steps = 0;
    SingleCoroutine* runner = SingleCoroutine::Loading(Counting(&steps, 5));
    runner->Respwan();
    EXPECT_TRUE(IsIdle(runner));
    FrameDriver::Tick();
    // Only the step made inside Loading counts; the tick after the stop adds none.
    EXPECT_EQ(steps, 1);

    // A second stop must not add another entry to the idle list.
    runner->Respwan();
    EXPECT_TRUE(IsIdle(runner));  // still listed once
    EXPECT_EQ(SingleCoroutine::UnUsingList().size(), 1u);
}

TEST_F(SingleCoroutineTest, ARoutineMayStopItsOwnRunnerOrStartAnother) {
    SingleCoroutine* self = nullptr;
    int inner = 0;
    // Takes the address of the pointer because the runner is known only after Loading returns. The
    // routine reads it after its first yield, when the assignment is done.
    auto stopsItself = [](SingleCoroutine** me) -> Routine {
        co_await NextFrame();
        (*me)->Respwan();
        // Here the stopped routine suspends for good, and the failure below would show that it was
        // resumed.
        co_await NextFrame();
        ADD_FAILURE() << "ran after its runner was stopped";
    };
    self = SingleCoroutine::Loading(stopsItself(&self));
    SingleCoroutine* started = nullptr;
    auto startsAnother = [](int* count, SingleCoroutine** out) -> Routine {
        co_await NextFrame();
        *out = SingleCoroutine::Loading(Counting(count, 2));
    };
    SingleCoroutine* starter = SingleCoroutine::Loading(startsAnother(&inner, &started));

    // Runners step in the order they were started: the first stops itself, and the second then
    // finds it idle and starts a new routine on it.
    FrameDriver::Tick();
    EXPECT_EQ(started, self);  // the runner stopped earlier in this frame is the first idle one
    EXPECT_TRUE(started->IsLoading());
    EXPECT_TRUE(IsIdle(starter));
    EXPECT_EQ(inner, 1);  // started during the tick: its first step only
    FrameDriver::Tick();
    EXPECT_EQ(inner, 2);
    EXPECT_TRUE(SingleCoroutine::UsingList().empty());
}

TEST_F(SingleCoroutineTest, ARunnerStoppedAndRetakenInsideItsOwnStepRunsTheNewRoutine) {
    int steps = 0;
    auto handsOver = [](int* count) -> Routine {
        co_await NextFrame();
        // Only one runner is in use, so the front of the list is the one executing this routine.
        SingleCoroutine* me = SingleCoroutine::UsingList().front();
        me->Respwan();
        // The old routine is still running when its runner receives the new one. Its end right
        // after this must not send the runner back to the pool.
        EXPECT_EQ(SingleCoroutine::Loading(Counting(count, 2)), me);  // the only idle runner
    };
    SingleCoroutine* runner = SingleCoroutine::Loading(handsOver(&steps));
    FrameDriver::Tick();
    // The new routine took its first step in Loading and must not get a second one in the same
    // tick.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(runner->IsLoading());
    FrameDriver::Tick();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(IsIdle(runner));
}

// Expects that no host exists when it starts, since the instance is null only while none is alive.
TEST(MainCoroutine, IsTheLiveHostAndStepsItsRoutinesOncePerFrame) {
    EXPECT_EQ(MainCoroutine::Instance(), nullptr);
    int a = 0;
    int b = 0;
    {
        MainCoroutine host;
        EXPECT_EQ(MainCoroutine::Instance(), &host);
        host.StartCoroutine(Counting(&a, 3));
        host.StartCoroutine(Counting(&b, 1));
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 1);
        // The routine with a single step finished inside StartCoroutine, so just the first one is
        // left.
        EXPECT_EQ(host.RunningCount(), 1u);
        FrameDriver::Tick();
        FrameDriver::Tick();
        // Two ticks complete the routine; the third shows that it is not stepped again.
        FrameDriver::Tick();
        EXPECT_EQ(a, 3);
        EXPECT_EQ(host.RunningCount(), 0u);

        host.StartCoroutine(Counting(&a, 4));
        host.StopAllCoroutines();
        FrameDriver::Tick();
        // The count was 3, and the new routine added one in StartCoroutine before it was stopped.
        EXPECT_EQ(a, 4);
    }
    EXPECT_EQ(MainCoroutine::Instance(), nullptr);
}

TEST_F(SingleCoroutineTest, AFailingRoutineIsLoggedAndDoesNotStopTheFrame) {
    // An error inside one routine ends that routine only: it is logged, its runner goes back to
    // the pool, and every other routine still takes its step in that frame.
    LogCapture log;
    MainCoroutine host;
    int failing = 0, hostFailing = 0, other = 0, hostOther = 0;
    // Both failing routines get through their first step and throw in the tick below, each with a
    // healthy routine started after it.
    SingleCoroutine* broken = SingleCoroutine::Loading(Failing(&failing, 1));
    SingleCoroutine* fine = SingleCoroutine::Loading(Counting(&other, 3));
    host.StartCoroutine(Failing(&hostFailing, 1));
    host.StartCoroutine(Counting(&hostOther, 3));

    EXPECT_NO_THROW(FrameDriver::Tick());
    EXPECT_EQ(other, 2);
    EXPECT_EQ(hostOther, 2);
    // An error frees the runner just as a normal end does.
    EXPECT_TRUE(IsIdle(broken));
    EXPECT_FALSE(IsIdle(fine));
    EXPECT_EQ(host.RunningCount(), 1u);
    // One line from the pooled runner and one from the host.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    for (const std::string& line : log.Texts(LogLevel::Error))
        EXPECT_NE(line.find("the pack is gone"), std::string::npos) << line;

    // A routine that fails in its very first step is logged the same way.
    SingleCoroutine* first = SingleCoroutine::Loading(Failing(&failing, 0));
    EXPECT_NO_THROW(host.StartCoroutine(Failing(&hostFailing, 0)));
    EXPECT_TRUE(IsIdle(first));
    // The capture is still running, so the two new errors add to the earlier two.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 4u);

    // The host still stops everything at once after an error.
    host.StopAllCoroutines();
    EXPECT_EQ(host.RunningCount(), 0u);
}
