#pragma once
// Systems: world-wide services (physics, input, the store, haptics) that hook into fixed points of the
// frame. A world makes a system on first request; systems are called in the order they were made.

namespace engine {

class World;

class System {
public:
    explicit System(World& world) : m_world(world) {}
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    World& world() const { return m_world; }

    // After the fixed_update of every component, once per fixed step of `step_seconds`.
    virtual void fixed_step(float /*step_seconds*/) {}
    // The input phase, before update.
    virtual void input_phase() {}
    // After the end-of-frame flush (frees, delayed destroys, scene load).
    virtual void end_frame() {}

private:
    World& m_world;
};

} // namespace engine
