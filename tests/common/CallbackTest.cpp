/*
 * Checks callbacks as chains: += appends a member, -= takes out one that matches, and a call runs
 * the members in the order they were added. What counts as a match depends on how the member was
 * made: target and method for a bound one, the function for a free one, and a shared origin or an
 * explicit identity for a lambda. Chains with a result and the printed type names are checked at
 * the end.
 */
#include "common/Callback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/card/TempData.h"

namespace {

// The name tells the instances apart in the trace. The trace may be null where just Check is
// called, since Check does not touch it.
struct Listener {
    std::vector<std::string>* trace;
    std::string name;
    void OnRow(TagType tag) { trace->push_back(name + ":" + std::string(EnumName(tag))); }
    void OnOther(TagType tag) { trace->push_back(name + "/other:" + std::string(EnumName(tag))); }
    bool Check() const { return name == "yes"; }
};

// A free function has no target that could carry the trace, so it writes through this pointer,
// which the test must set before it calls the chain.
std::vector<std::string>* g_Trace = nullptr;
void FreeHandler(TagType tag) {
    g_Trace->push_back("free:" + std::string(EnumName(tag)));
}

}  // namespace

TEST(Callback, AChainCallsItsMembersInOrderAndRemovesTheLastMatchingRegistration) {
    std::vector<std::string> trace;
    g_Trace = &trace;
    Listener a{&trace, "a"};
    Listener b{&trace, "b"};
    Callback<TagType> chain = Callback<TagType>::Bind(&a, &Listener::OnRow);
    chain += Callback<TagType>::Bind(&b, &Listener::OnRow);
    chain += Callback<TagType>(&FreeHandler);
    chain += Callback<TagType>::Bind(&a, &Listener::OnRow);
    chain(TagType::Hand);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Hand", "b:Hand", "free:Hand", "a:Hand"}));

    // Same target, other method: a different registration, so removing it changes nothing.
    chain -= Callback<TagType>::Bind(&a, &Listener::OnOther);
    EXPECT_EQ(chain.Count(), 4u);
    chain -= Callback<TagType>::Bind(&a, &Listener::OnRow);  // a fresh bind equals the registered one
    chain -= Callback<TagType>(&FreeHandler);
    trace.clear();
    chain(TagType::Ground);
    // The chain was a, b, free, a. Taking out the last a and then free leaves a, b; taking out the
    // first a would have left b, a.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Ground", "b:Ground"}));
}

TEST(Callback, LambdasAreKnownByTheirCopiesOrByAnExplicitIdentity) {
    int calls = 0;
    Callback<> once([&calls] { ++calls; });
    Callback<> lookalike([&calls] { ++calls; });
    Callback<> chain;
    EXPECT_TRUE(chain.Empty());
    chain += once;
    // Adding the same callback twice makes two members, and each -= removes one of them.
    chain += once;
    chain -= lookalike;  // another lambda, even with the same body, is another callback
    EXPECT_EQ(chain.Count(), 2u);
    chain -= once;
    EXPECT_EQ(chain.Count(), 1u);
    EXPECT_TRUE(chain == once);

    int owner = 0;
    // The owner's address and the number 7 are the identity here, so the removal below matches
    // although its lambda has an empty body.
    Callback<int64_t> tagged(&owner, 7, [&calls](int64_t id) { calls += static_cast<int>(id); });
    Callback<int64_t> ids = tagged;
    ids -= Callback<int64_t>(&owner, 7, [](int64_t) {});
    EXPECT_TRUE(ids.Empty());
    chain();
    // One call comes from the single member left in the chain; the tagged callback was never
    // called.
    EXPECT_EQ(calls, 1);
}

TEST(Callback, ResultCallbacksReturnTheLastMembersResult) {
    Listener yes{nullptr, "yes"};
    Listener no{nullptr, "no"};
    RCallback<bool> check = RCallback<bool>::Bind(&no, &Listener::Check);
    EXPECT_FALSE(check());
    // A const target can be bound too. Now "no" runs first and "yes" last, so the result turns
    // from false to true.
    check += RCallback<bool>::Bind(static_cast<const Listener*>(&yes), &Listener::Check);
    EXPECT_TRUE(check());
    EXPECT_EQ(RCallback<int32_t>()(), 0);  // an empty chain gives the default
    RCallback<int32_t, int32_t, int32_t> add([](int32_t x, int32_t y) { return x + y; });
    EXPECT_EQ(add(2, 3), 5);
}

TEST(Callback, TypeNamesReadLikeTheGamesOwnTypes) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // The names differ from the C++ ones: int64_t prints as long, a vector as List, and a
    // shared_ptr shows just the type it points to.
    const Case cases[] = {
        {Callback<>::Name(), "Callback"},
        {Callback<TagType>::Name(), "Callback<TagType>"},
        {Callback<std::vector<TempData>>::Name(), "Callback<List<TempData>>"},
        {Callback<int64_t>::Name(), "Callback<long>"},
        {Callback<std::string, int32_t, bool, float>::Name(), "Callback<string, int, bool, float>"},
        {RCallback<bool>::Name(), "RCallback<bool>"},
        {RCallback<bool, std::shared_ptr<TempData>, CardType>::Name(), "RCallback<bool, TempData, CardType>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}
