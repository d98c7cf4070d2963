#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// A phone tells the game it goes to the background from its own thread, and pauses the game's
// thread as soon as that call returns: what must be saved has to be saved before. The system's
// thread asks (and waits, a bounded while); the game's thread serves the request at its next
// frame, between two steps of the game, and answers.
class BackgroundHandshake {
public:
    // From the system's thread: true once the game's thread has done it, false after `wait`.
    bool Ask(std::chrono::milliseconds wait);
    // From the game's thread, once a frame: runs `work` when a request waits, then answers it.
    void Serve(const std::function<void()>& work);

private:
    std::mutex m_Lock;
    std::condition_variable m_Done;
    bool m_Asked = false;
    uint64_t m_Served = 0;
};
