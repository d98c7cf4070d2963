#include "app/BackgroundHandshake.h"

bool BackgroundHandshake::Ask(std::chrono::milliseconds wait) {
    std::unique_lock lock(m_Lock);
    const uint64_t before = m_Served;
    m_Asked = true;
    const bool done = m_Done.wait_for(lock, wait, [&] { return m_Served != before; });
    m_Asked = false;
    return done;
}

void BackgroundHandshake::Serve(const std::function<void()>& work) {
    {
        std::lock_guard lock(m_Lock);
        if (!m_Asked) return;
    }
    // The work runs unlocked: the game's own calls may take their time (a save).
    work();
    {
        std::lock_guard lock(m_Lock);
        m_Asked = false;
        ++m_Served;
    }
    m_Done.notify_all();
}
