#pragma once
// Weak handles. Objects and components are owned by the world; a `Ref<T>` reads null from the moment its
// target is destroyed, so a holder that may outlive its target (a static instance, a list of bombs of a
// destroyed level) notices instead of dangling. Reading through an empty handle (`*ref`, `ref->`) is a
// programmer's mistake: debug builds stop there with a line naming the handle's type and why it is empty;
// code that may meet an empty handle tests it first (`if (ref)`, `ref.get()`).

#include <memory>
#include <string_view>

namespace engine {

// Shared between an object and the handles to it; `alive` turns false when the object is destroyed.
struct Liveness {
    bool alive = true;
};

// Base of everything a `Ref` can point at.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { mark_dead(); }

    bool alive() const { return !m_dead; }
    // Made on first use, so objects nobody refers to cost nothing.
    const std::shared_ptr<Liveness>& liveness() const {
        if (!m_liveness)
            m_liveness = std::make_shared<Liveness>(Liveness{!m_dead});
        return m_liveness;
    }

private:
    friend class World;
    void mark_dead() {
        m_dead = true;
        if (m_liveness)
            m_liveness->alive = false;
    }
    // Alive again, as a recycled copy returns. Handles taken before it was destroyed keep reading null:
    // a flag they share is dropped, and a fresh one is made on demand.
    void revive() {
        m_dead = false;
        if (m_liveness && m_liveness.use_count() == 1)
            m_liveness->alive = true;
        else
            m_liveness.reset();
    }

private:
    bool m_dead = false;
    mutable std::shared_ptr<Liveness> m_liveness;
};

namespace detail {
// Prints which handle was read while empty and whether it ever held a target, then aborts.
[[noreturn]] void empty_ref_read(std::string_view signature, bool had_target);
} // namespace detail

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target) {
        if (target)
            m_liveness = target->liveness();
    }
    Ref(T& target) : Ref(&target) {}

    T* get() const { return m_liveness && m_liveness->alive ? m_target : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* checked() const {
        T* target = get();
#ifndef NDEBUG
        if (!target)
            detail::empty_ref_read(__PRETTY_FUNCTION__, m_target != nullptr);
#endif
        return target;
    }

    T* m_target = nullptr;
    std::shared_ptr<Liveness> m_liveness;
};

} // namespace engine
