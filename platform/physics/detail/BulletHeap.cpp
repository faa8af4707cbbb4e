#include "platform/physics/detail/BulletHeap.hpp"

#include <LinearMath/btAlignedAllocator.h>
#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool keep_blocks = false;
#else
constexpr bool keep_blocks = true;
#endif

// Each block starts with a header naming its size class; what Bullet sees starts past it, as aligned as
// operator new's own blocks.
constexpr std::size_t header_bytes = 16;
// Classes of 16, 32, 64 ... 64 Ki bytes; bigger blocks (Bullet's pools, made once) go straight back.
constexpr std::size_t class_count = 13;
constexpr std::size_t big_block = class_count;

struct FreeBlock {
    FreeBlock* next;
};

struct Heap {
    std::mutex mutex;
    std::array<FreeBlock*, class_count> free{};
};

Heap& heap() {
    // Never destroyed: Bullet objects of static lifetime may give blocks back after main.
    static Heap* const instance = new Heap;
    return *instance;
}

std::size_t class_of(std::size_t size) {
    std::size_t c = 0;
    while (c < class_count && (std::size_t{16} << c) < size)
        ++c;
    return c;
}

void* allocate(std::size_t size) {
    const std::size_t c = class_of(size);
    void* raw = nullptr;
    if (c == big_block) {
        raw = ::operator new(size + header_bytes);
    } else {
        Heap& h = heap();
        {
            const std::lock_guard lock(h.mutex);
            if (FreeBlock* block = h.free[c]) {
                h.free[c] = block->next;
                raw = block;
            }
        }
        if (!raw)
            raw = ::operator new((std::size_t{16} << c) + header_bytes);
    }
    *static_cast<std::size_t*>(raw) = c;
    return static_cast<std::byte*>(raw) + header_bytes;
}

void release(void* block) {
    if (!block)
        return;
    void* raw = static_cast<std::byte*>(block) - header_bytes;
    const std::size_t c = *static_cast<std::size_t*>(raw);
    if (c == big_block) {
        ::operator delete(raw);
        return;
    }
    Heap& h = heap();
    const std::lock_guard lock(h.mutex);
    h.free[c] = new (raw) FreeBlock{h.free[c]};
}

} // namespace

bool install_bullet_heap() {
    if (keep_blocks)
        btAlignedAllocSetCustom(allocate, release);
    return keep_blocks;
}

} // namespace engine::detail
