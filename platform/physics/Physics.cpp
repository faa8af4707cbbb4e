/*
 * Checks and normalises query arguments, settles the trigger choice, and hands the work to the
 * scene, which also runs each fixed step.
 */
#include "platform/physics/Physics.hpp"

#include "platform/core/World.hpp"
#include "platform/physics/detail/PhysicsScene.hpp"

#include <cmath>

namespace engine {

namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// m_settings is declared before m_scene, so it is already built when the scene receives it.
Physics::Physics(World& world)
    : System(world), m_scene(std::make_unique<detail::PhysicsScene>(world, m_settings)) {}

// Defined here because the unique_ptr needs the complete PhysicsScene type to delete it.
Physics::~Physics() = default;

void Physics::configure(const PhysicsSettings& settings) {
    // The new settings are stored before the scene is told that they changed.
    m_settings = settings;
    world().set_fixed_delta(settings.fixed_delta);
    m_scene->settings_changed();
}

// An explicit choice by the caller wins; UseGlobal leaves the switch and takes the project's
// setting.
bool Physics::hits_triggers(QueryTriggers triggers) const {
    switch (triggers) {
    case QueryTriggers::Collide:
        return true;
    case QueryTriggers::Ignore:
        return false;
    case QueryTriggers::UseGlobal:
        break;
    }
    return m_settings.queries_hit_triggers;
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float max_distance, LayerMask layer_mask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which fails every ordering test. An infinite
    // max_distance passes, since `unlimited` is infinity.
    if (!finite(origin) || !finite(direction) || !(length > 0.0f) || !(max_distance >= 0.0f))
        return std::nullopt;
    // With a unit direction, distances count in world units whatever length the caller gave: (0,
    // 0, -5) is cast as (0, 0, -1).
    return m_scene->raycast(origin, direction / length, max_distance, layer_mask, hits_triggers(triggers));
}

std::vector<Collider*> Physics::overlap_sphere(const glm::vec3& centre, float radius, LayerMask layer_mask,
                                               QueryTriggers triggers) {
    std::vector<Collider*> found;
    overlap_sphere(centre, radius, found, layer_mask, triggers);
    return found;
}

void Physics::overlap_sphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                             LayerMask layer_mask, QueryTriggers triggers) {
    m_scene->overlap_sphere(centre, radius, layer_mask, hits_triggers(triggers), out);
}

void Physics::fixed_step(float step_seconds) {
    m_scene->step(step_seconds);
}

} // namespace engine
