#pragma once

#include <coroutine>
#include <exception>
#include <utility>

// A step routine: long work (loading tables, starting a game) written as a coroutine that does
// one step per frame. Whoever owns the routine calls Step() once per frame; the routine runs up
// to its next `co_await NextFrame();` and reports whether it has more to do.
//
//     Routine CountDown(int n) {             // arguments by value: the routine outlives the call
//         while (n-- > 0) {
//             Log::Dev("tick");
//             co_await NextFrame();          // ends this frame's step
//         }
//     }
//
//     Routine LoadBoth() {
//         co_await CountDown(2);             // drives the child one step per frame; the step in
//         co_await CountDown(1);             // which the child ends goes straight on here
//     }
//
//     Routine r = LoadBoth();                // nothing runs yet
//     while (r.Step()) {}                    // or hand it to SingleCoroutine::Loading(...)
//
// A routine that finishes without yielding takes one step. An exception thrown inside a
// routine ends it and comes out of the Step() (or the co_await) that ran into it.
// Do not turn a capturing lambda into a routine unless the lambda object outlives it.
class RoutineAwaiter;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
            auto parent = self.promise().m_Parent;
            if (parent) return parent;  // the awaiting routine goes on in the same step
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Handle m_Child{};                    // the routine this one is awaiting, if any
        std::coroutine_handle<> m_Parent{};  // the routine awaiting this one, if any
        std::exception_ptr m_Error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { m_Error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Runs one step. Returns true while the routine has more steps to run.
    bool Step() {
        if (Done()) return false;
        Handle leaf = m_Handle;
        while (leaf.promise().m_Child) leaf = leaf.promise().m_Child;
        leaf.resume();
        if (m_Handle.done()) {
            if (auto error = std::exchange(m_Handle.promise().m_Error, nullptr))
                std::rethrow_exception(error);
            return false;
        }
        return true;
    }

    // True when there is no routine or it has run to its end.
    bool Done() const { return !m_Handle || m_Handle.done(); }
    bool Valid() const { return static_cast<bool>(m_Handle); }

    // Drops the routine (and every routine it is awaiting) wherever it stands.
    void Reset() {
        if (m_Handle) std::exchange(m_Handle, {}).destroy();
    }

    RoutineAwaiter operator co_await() &;
    RoutineAwaiter operator co_await() &&;

private:
    friend class RoutineAwaiter;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Handle m_Handle{};
};

// Awaiting a child routine: it runs its first step at once, then one step per frame of
// the parent until it is done.
class RoutineAwaiter {
public:
    explicit RoutineAwaiter(Routine* child) : m_Child(child) {}
    explicit RoutineAwaiter(Routine&& child) : m_Owned(std::move(child)), m_Child(&m_Owned) {}
    RoutineAwaiter(RoutineAwaiter&& other) noexcept
        : m_Owned(std::move(other.m_Owned)),
          m_Child(other.m_Child == &other.m_Owned ? &m_Owned : other.m_Child),
          m_Parent(std::exchange(other.m_Parent, {})) {
        other.m_Child = nullptr;
    }
    RoutineAwaiter(const RoutineAwaiter&) = delete;
    RoutineAwaiter& operator=(const RoutineAwaiter&) = delete;
    RoutineAwaiter& operator=(RoutineAwaiter&&) = delete;
    // A parent dropped while it waits lets go of its child, so the child never resumes it.
    ~RoutineAwaiter() { Detach(); }

    bool await_ready() const noexcept { return m_Child->Done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept {
        Routine::Handle child = m_Child->m_Handle;
        m_Parent = parent;
        child.promise().m_Parent = parent;
        parent.promise().m_Child = child;
        return child;  // the child's first step runs in the parent's current step
    }
    void await_resume() {
        Detach();
        Routine::Handle child = m_Child->m_Handle;
        if (!child) return;
        if (auto error = std::exchange(child.promise().m_Error, nullptr)) std::rethrow_exception(error);
    }

private:
    void Detach() noexcept {
        if (!m_Parent) return;
        m_Parent.promise().m_Child = {};
        if (m_Child && m_Child->m_Handle) m_Child->m_Handle.promise().m_Parent = {};
        m_Parent = {};
    }

    Routine m_Owned;
    Routine* m_Child;
    Routine::Handle m_Parent{};
};

inline RoutineAwaiter Routine::operator co_await() & {
    return RoutineAwaiter(this);
}
inline RoutineAwaiter Routine::operator co_await() && {
    return RoutineAwaiter(std::move(*this));
}

// The hosts' way of running a step: an error thrown out of a routine is written to the log
// instead of leaving the frame.
struct RoutineErrors {
    // Steps `routine`; false when it stopped with an error (it is then done).
    static bool StepLogged(Routine& routine);
};

// Ends the current step; the routine goes on at the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
