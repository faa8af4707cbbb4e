#pragma once
// Small builders for physics tests: objects with one collider, a probe that records trigger calls, and a
// frame length that runs exactly one physics step per tick.

#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <string>
#include <vector>

namespace test {

inline engine::GameObject& make_box(engine::World& world, std::string name, glm::vec3 position,
                                    glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
    engine::GameObject& object = world.create_object(std::move(name));
    object.transform().set_position(position);
    auto& box = object.add_component<engine::BoxCollider>();
    box.set_size(size);
    box.set_trigger(trigger);
    return object;
}

inline engine::GameObject& make_sphere(engine::World& world, std::string name, glm::vec3 position,
                                       float radius = 0.5f, bool trigger = false) {
    engine::GameObject& object = world.create_object(std::move(name));
    object.transform().set_position(position);
    auto& sphere = object.add_component<engine::SphereCollider>();
    sphere.set_radius(radius);
    sphere.set_trigger(trigger);
    return object;
}

inline engine::Rigidbody& add_body(engine::GameObject& object, bool kinematic) {
    auto& body = object.add_component<engine::Rigidbody>();
    body.set_kinematic(kinematic);
    return body;
}

// One tick of exactly one fixed step (0.02 s) each.
inline void step(engine::World& world, int steps = 1) {
    for (int i = 0; i < steps; ++i)
        world.tick(world.time().fixed_delta);
}

inline engine::Physics& physics(engine::World& world) {
    return world.system<engine::Physics>();
}

// Records "label:enter:Other" and "label:exit:Other" for each trigger call its object gets.
class TriggerProbe : public engine::Component {
public:
    static constexpr std::string_view type_name = "TriggerProbe";

    TriggerProbe(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}

    std::function<void(engine::Collider&)> on_enter; // optional extra work inside the call

protected:
    void on_trigger_enter(engine::Collider& other) override {
        m_journal.push_back(m_label + ":enter:" + other.game_object().name());
        if (on_enter)
            on_enter(other);
    }
    void on_trigger_exit(engine::Collider& other) override {
        m_journal.push_back(m_label + ":exit:" + other.game_object().name());
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_label;
};

} // namespace test
