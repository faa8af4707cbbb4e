#include "platform/core/Routine.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <new>

namespace engine {

namespace {

// Coroutine frames are recycled by size class: 64-byte steps up to 2 KiB, the general heap beyond. A class
// with no free frame takes a block of about 4 KiB from the heap and cuts it into frames, so a game that
// starts a routine every frame for a while (each waiting its own time) reaches its peak in a few blocks.
class FramePool {
public:
    static constexpr std::size_t step = 64;
    static constexpr std::size_t classes = 32;
    static constexpr std::size_t block_bytes = 4096;

    void* take(std::size_t size) {
        const std::size_t index = class_of(size);
        if (index >= classes)
            return ::operator new(size);
        if (!m_free[index])
            add_block(index);
        Node* node = m_free[index];
        m_free[index] = node->next;
        return node;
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
        while (m_blocks) {
            Block* next = m_blocks->next;
            ::operator delete(m_blocks);
            m_blocks = next;
        }
    }

private:
    struct Node {
        Node* next;
    };
    // A block starts with one step of header, so its frames keep the heap's alignment.
    struct Block {
        Block* next;
    };
    static_assert(sizeof(Block) <= step);

    static std::size_t class_of(std::size_t size) { return (size + step - 1) / step - 1; }

    void add_block(std::size_t index) {
        const std::size_t frame_bytes = (index + 1) * step;
        const std::size_t count = std::max<std::size_t>(1, block_bytes / frame_bytes);
        auto* bytes = static_cast<std::byte*>(::operator new(step + count * frame_bytes));
        auto* block = reinterpret_cast<Block*>(bytes);
        block->next = m_blocks;
        m_blocks = block;
        for (std::size_t i = count; i-- > 0;) {
            auto* node = reinterpret_cast<Node*>(bytes + step + i * frame_bytes);
            node->next = m_free[index];
            m_free[index] = node;
        }
    }

    std::array<Node*, classes> m_free{};
    Block* m_blocks = nullptr;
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

// Room for the waits of a busy match, where some component starts a routine on every frame for a while,
// and for an arena of a hundred helpers, each waiting between strides; past it the list grows once and
// keeps its size (see compact).
constexpr std::size_t initial_waits = 512;

RoutineScheduler::RoutineScheduler() {
    m_waiting.reserve(initial_waits);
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
        Routine::Handle handle = w.handle; // not const: older libraries destroy through a mutable handle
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
