#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine GoalDelay() { ...; co_await wait(0.6); ...; }
//   start_routine(GoalDelay());
//
// Starting runs the routine at once up to its first wait. After `wait(s)` it resumes in the timed-routine
// phase of the first frame in which s scaled game seconds have passed since the wait began, and never in
// the frame the wait was made (`wait(0)` resumes on the next frame). Routines resume in the order their
// waits were made. Nothing stops a routine early: it ends when it returns or when its component is
// destroyed. Frames come from a pool, so routines do not touch the general heap in steady play.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
struct Time;

class Routine {
public:
    struct promise_type {
        Component* owner = nullptr; // set by start_routine before the first resume

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Kept suspended at the end so whoever resumed it can see it is done and free it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        [[noreturn]] void unhandled_exception() noexcept;

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    // Hands the coroutine over; the caller now owns its frame.
    Handle release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

// Awaitable of `co_await wait(seconds)`: scaled game seconds.
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

inline Wait wait(double seconds) {
    return Wait{seconds};
}

// The world's list of waiting routines.
class RoutineScheduler {
public:
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait (or to its end).
    void start(Component& owner, Routine routine);
    // Called by a waiting routine: it resumes `seconds` of game time after `now`, in a later frame.
    void add_wait(Routine::Handle handle, double seconds);
    // The timed-routine phase of a frame.
    void resume_due(const Time& time);
    // Frees every waiting routine of a component that is being destroyed.
    void drop_owner(const Component& owner);

    std::size_t waiting_count() const;

private:
    struct Waiting {
        Routine::Handle handle;
        double begin = 0.0;
        double seconds = 0.0;
        std::int64_t frame = 0;
    };
    void run(Routine::Handle handle);
    void compact();

    std::vector<Waiting> m_waiting; // in the order the waits were made; empty handles are finished
    bool m_resuming = false;
};

} // namespace engine
