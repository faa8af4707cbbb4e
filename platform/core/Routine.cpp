#include "platform/core/Routine.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <new>

namespace engine {

namespace {

// Coroutine frames are recycled by size class: 64-byte steps up to 2 KiB, the general heap beyond.
class FramePool {
public:
    static constexpr std::size_t step = 64;
    static constexpr std::size_t classes = 32;

    void* take(std::size_t size) {
        const std::size_t index = class_of(size);
        if (index >= classes)
            return ::operator new(size);
        if (Node* node = m_free[index]) {
            m_free[index] = node->next;
            return node;
        }
        return ::operator new((index + 1) * step);
    }

    void give(void* frame, std::size_t size) noexcept {
        const std::size_t index = class_of(size);
        if (index >= classes) {
            ::operator delete(frame);
            return;
        }
        auto* node = static_cast<Node*>(frame);
        node->next = m_free[index];
        m_free[index] = node;
    }

    ~FramePool() {
        for (Node* head : m_free)
            while (head) {
                Node* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }

private:
    struct Node {
        Node* next;
    };
    static std::size_t class_of(std::size_t size) { return (size + step - 1) / step - 1; }
    std::array<Node*, classes> m_free{};
};

FramePool& frame_pool() {
    static FramePool pool;
    return pool;
}

// Waits are compared with a little slack so that, say, 36 frames of 1/60 s make a whole 0.6 s wait
// despite float rounding in the frame deltas.
constexpr double wait_slack = 1e-6;

} // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("a timed routine threw an exception\n", stderr);
    std::terminate();
}

void* Routine::promise_type::operator new(std::size_t size) {
    return frame_pool().take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    frame_pool().give(frame, size);
}

Routine::~Routine() {
    if (m_handle)
        m_handle.destroy();
}

void Wait::await_suspend(Routine::Handle handle) const {
    handle.promise().owner->world().routines().add_wait(handle, seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (Waiting& w : m_waiting)
        if (w.handle)
            w.handle.destroy();
}

void RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle)
        return;
    handle.promise().owner = &owner;
    run(handle);
}

void RoutineScheduler::run(Routine::Handle handle) {
    handle.resume();
    if (handle.done())
        handle.destroy();
}

void RoutineScheduler::add_wait(Routine::Handle handle, double seconds) {
    const Time& time = handle.promise().owner->world().time();
    m_waiting.push_back(Waiting{handle, time.time, seconds, time.frame_count});
}

void RoutineScheduler::resume_due(const Time& time) {
    m_resuming = true;
    // Waits made while resuming land past `count` and wait for a later frame.
    const std::size_t count = m_waiting.size();
    for (std::size_t i = 0; i < count; ++i) {
        Waiting& w = m_waiting[i];
        if (!w.handle || w.frame >= time.frame_count || time.time - w.begin + wait_slack < w.seconds)
            continue;
        const Routine::Handle handle = w.handle;
        w.handle = {};
        if (handle.promise().owner->alive())
            run(handle);
        else
            handle.destroy();
    }
    m_resuming = false;
    compact();
}

void RoutineScheduler::drop_owner(const Component& owner) {
    for (Waiting& w : m_waiting)
        if (w.handle && w.handle.promise().owner == &owner) {
            w.handle.destroy();
            w.handle = {};
        }
    if (!m_resuming)
        compact();
}

void RoutineScheduler::compact() {
    std::erase_if(m_waiting, [](const Waiting& w) { return !w.handle; });
    // A frame in which every waiting routine resumes and waits again briefly holds twice as many
    // entries; room for that is made now, so a steady frame never grows the list.
    if (m_waiting.capacity() < 2 * m_waiting.size())
        m_waiting.reserve(2 * m_waiting.size());
}

std::size_t RoutineScheduler::waiting_count() const {
    return static_cast<std::size_t>(
        std::count_if(m_waiting.begin(), m_waiting.end(), [](const Waiting& w) { return bool(w.handle); }));
}

} // namespace engine
