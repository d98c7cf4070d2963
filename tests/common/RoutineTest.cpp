/*
 * Checks the order in which nested routines run and where each frame ends. A routine is driven
 * from outside with Step, which runs it to its next yield and tells whether more is left. Small
 * routines write marks to a shared trace, so the order of parent and child can be compared frame
 * by frame. Errors and early destruction are followed through the same nesting.
 */
#include "common/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// The name is taken by value because the routine outlives the call; a reference could be dead when
// a later step runs.
Routine Steps(Trace* trace, std::string name, int steps) {
    for (int i = 1; i <= steps; ++i) {
        trace->push_back(name + std::to_string(i));
        // No yield after the last mark, so a routine of n steps needs exactly n calls of Step.
        if (i < steps) co_await NextFrame();
    }
}

Routine Parent(Trace* trace) {
    trace->push_back("p-start");
    co_await Steps(trace, "a", 2);
    trace->push_back("p-mid");
    co_await Steps(trace, "b", 1);
    trace->push_back("p-end");
}

// Steps the routine to its end and returns the trace of each step, one entry per frame.
std::vector<Trace> RunByFrame(Routine& routine, Trace& trace) {
    std::vector<Trace> frames;
    bool more = true;
    while (more) {
        trace.clear();
        // The final step returns false but may still have done work, so its trace is stored before
        // the loop ends.
        more = routine.Step();
        frames.push_back(trace);
    }
    return frames;
}

}  // namespace

TEST(Routine, NothingRunsBeforeTheFirstStepAndEachYieldEndsAStep) {
    Trace trace;
    Routine routine = Steps(&trace, "s", 3);
    // Creating the routine runs none of its body, so even s1 has to wait for the first Step.
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(routine.Done());
    auto frames = RunByFrame(routine, trace);
    EXPECT_EQ(frames, (std::vector<Trace>{{"s1"}, {"s2"}, {"s3"}}));
    EXPECT_TRUE(routine.Done());
    EXPECT_FALSE(routine.Step());  // stepping a finished routine is harmless
}

TEST(Routine, ChildStartsInTheParentsStepAndItsLastStepFlowsIntoTheParent) {
    Trace trace;
    Routine routine = Parent(&trace);
    auto frames = RunByFrame(routine, trace);
    // The child's first step runs in the step that awaits it; the step in which a child ends
    // carries straight on in the parent, so "b" (one step) costs no frame of its own.
    EXPECT_EQ(frames, (std::vector<Trace>{{"p-start", "a1"}, {"a2", "p-mid", "b1", "p-end"}}));
}

TEST(Routine, DeepNestingAdvancesOnlyTheInnermostRoutine) {
    Trace trace;
    // The routine uses the lambda object it was made from, so the lambdas are named locals
    // declared before the routine and outlive it.
    auto middle = [](Trace* t) -> Routine {
        co_await Steps(t, "leaf", 3);
        t->push_back("middle-end");
    };
    auto outer = [&middle](Trace* t) -> Routine {
        co_await middle(t);
        t->push_back("outer-end");
    };
    Routine routine = outer(&trace);
    auto frames = RunByFrame(routine, trace);
    // Three yields of the leaf cost three frames, and both outer levels finish in the last of
    // them.
    EXPECT_EQ(frames, (std::vector<Trace>{{"leaf1"}, {"leaf2"}, {"leaf3", "middle-end", "outer-end"}}));
}

TEST(Routine, AwaitingAnOwnedRoutineAlreadyFinishedGoesOnAtOnce) {
    Trace trace;
    auto parent = [](Trace* t) -> Routine {
        Routine child = Steps(t, "c", 1);
        // The parent drives the child to its end by hand, within its own step.
        while (child.Step()) {
        }
        // The child has nothing left to run, so this await does not give up the frame.
        co_await child;
        t->push_back("after");
    };
    Routine routine = parent(&trace);
    EXPECT_FALSE(routine.Step());
    EXPECT_EQ(trace, (Trace{"c1", "after"}));
}

TEST(Routine, AnExceptionInAChildReachesTheStepThatRanIntoIt) {
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("broken table");
    };
    bool caughtInParent = false;
    // Captures by reference, so caughtInParent and failing must live until the routine is done.
    auto parent = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error&) {
            caughtInParent = true;
        }
        co_await NextFrame();
        throw std::logic_error("parent gives up");
    };
    Routine routine = parent();
    // The parent awaits the child, which runs up to its yield without an error.
    EXPECT_TRUE(routine.Step());
    EXPECT_TRUE(routine.Step());  // child throws, the parent catches it and yields
    EXPECT_TRUE(caughtInParent);
    // No routine awaits the parent, so its exception comes out of Step, and the routine counts as
    // done afterwards.
    EXPECT_THROW(routine.Step(), std::logic_error);
    EXPECT_TRUE(routine.Done());
}

TEST(Routine, DroppingAParentMidwayDropsTheChildItAwaits) {
    // Counts how many routine bodies have had their locals destroyed.
    struct Guard {
        int* drops;
        ~Guard() { ++*drops; }
    };
    int drops = 0;
    auto child = [](int* d) -> Routine {
        Guard guard{d};
        // Never ends by itself, so its guard can be released only by destroying the routine.
        for (;;) co_await NextFrame();
    };
    auto parent = [&child](int* d) -> Routine {
        Guard guard{d};
        co_await child(d);
    };
    {
        Routine routine = parent(&drops);
        // After this step both guards exist, the parent's and the child's.
        EXPECT_TRUE(routine.Step());
        EXPECT_TRUE(routine.Step());
    }
    // Leaving the block destroyed the parent halfway, and both levels released their guard.
    EXPECT_EQ(drops, 2);
}
