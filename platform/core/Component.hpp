#pragma once
// Components: behaviour attached to a game object and driven by the world.
//
// Lifecycle, in the order it happens:
//   awake()            once, when the component exists and its object is first active in the hierarchy;
//                      inside an instantiation, after the whole tree exists.
//   on_enable()        right after awake, and whenever the component or its object becomes active again.
//   start()            once, in the start pass of the first frame in which it is enabled and active;
//                      before any update of it.
//   fixed_update()     every physics step, before the step.
//   on_trigger_enter() / on_trigger_exit()   after a physics step, for trigger contacts.
//   update()           every frame.
//   late_update()      every frame, after update and the timed routines.
//   on_disable()       when the component or its object stops being active, and when it is destroyed.
//   on_destroy()       at the end of the frame of its destruction, before it is freed.
// Callbacks run only for enabled components on active objects; within a phase by execution order (a
// per-class integer, lower first: `static constexpr int execution_order = -10;`), then by creation order.

#include "platform/core/Ref.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"

#include <cstdint>
#include <string_view>

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public Referable {
public:
    ~Component() override = default;

    GameObject& game_object() const { return *m_object; }
    Transform& transform() const;
    World& world() const;

    // The class's registered name ("Camera", "GameManager"), as data files and dumps spell it.
    std::string_view type_name() const { return m_type_name; }
    int execution_order() const { return m_execution_order; }
    // World-wide creation sequence number; earlier components have smaller numbers.
    std::uint64_t creation() const { return m_creation; }

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    // Enabled, awake, not destroyed, and on an object active in the hierarchy.
    bool is_active_and_enabled() const;
    bool started() const { return m_started; }

    // Lists the fields data may set and dumps show; see Reflect.hpp.
    virtual void reflect(Reflector&) {}

    template <class T> T* get_component() const;
    // Runs a timed routine owned by this component; see Routine.hpp.
    void start_routine(Routine routine);
    void log(std::string_view text) const;

protected:
    Component() = default;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    // The per-frame hooks a class does not override take it off their list after one call.
    virtual void update() { m_skips |= skip_update; }
    virtual void late_update() { m_skips |= skip_late_update; }
    virtual void fixed_update() { m_skips |= skip_fixed_update; }
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_destroy() {}

private:
    friend class GameObject;
    friend class World;

    static constexpr std::uint8_t skip_update = 1;
    static constexpr std::uint8_t skip_late_update = 2;
    static constexpr std::uint8_t skip_fixed_update = 4;

    GameObject* m_object = nullptr;
    std::string_view m_type_name;
    int m_execution_order = 0;
    std::uint64_t m_creation = 0; // creation sequence number, world-wide
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_enable_sent = false; // on_enable was called and on_disable not since
    std::uint8_t m_skips = 0;
};

// The execution order of a component class: its `execution_order` constant, or 0.
template <class T> constexpr int execution_order_of() {
    if constexpr (requires { T::execution_order; })
        return T::execution_order;
    else
        return 0;
}

} // namespace engine
