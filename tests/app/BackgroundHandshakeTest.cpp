/*
 * Plays both sides of the handshake: one thread blocks in Ask under a time limit, while the game's
 * thread calls Serve, which runs its callback only if a request is waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/BackgroundHandshake.h"

using namespace std::chrono_literals;

TEST(BackgroundHandshakeTest, TheSystemWaitsUntilTheGameHasSaved) {
    BackgroundHandshake handshake;
    int saves = 0;
    handshake.Serve([&] { ++saves; });
    EXPECT_EQ(saves, 0) << "nothing asked, nothing done";
    std::atomic<bool> answered{false};
    bool done = false;
    std::thread system([&] {
        done = handshake.Ask(10s);
        answered = true;
    });
    // The game's thread goes on with its frames and serves the request at one of them.
    while (!answered) {
        // Passes made before Ask has posted its request do nothing, so however many there are,
        // saves ends at 1.
        handshake.Serve([&] { ++saves; });
        std::this_thread::sleep_for(1ms);
    }
    // Joining first makes the plain bool done readable here without a race.
    system.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(saves, 1);
    handshake.Serve([&] { ++saves; });
    EXPECT_EQ(saves, 1) << "one request, one save";
}

TEST(BackgroundHandshakeTest, AGameThatDoesNotAnswerIsNotWaitedForLong) {
    BackgroundHandshake handshake;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(handshake.Ask(50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    int saves = 0;
    handshake.Serve([&] { ++saves; });
    EXPECT_EQ(saves, 0) << "a request given up on is not served later";
}
