#pragma once
// The physics world of one World: Bullet's discrete dynamics world behind an engine-only face. Reached as
// `world.system<engine::Physics>()`; the colliders, rigid bodies and constant forces join it by themselves.
//
// One step, run by the world after every component's fixed_update:
//   1. sync      poses set by code since the last step reach the bodies (also done before every query)
//   2. motion    velocities, forces, constant forces and drag go to the dynamic bodies
//   3. simulate  one Bullet step of exactly `step_seconds`, no sub-steps
//   4. write     dynamic bodies write their pose and velocity back
//   5. triggers  touching trigger pairs are compared with the last step's; exits, then enters, are sent to
//                both objects of each pair, pairs in creation order of their colliders
//
// Queries never see a stale pose: any pose, parent or layer changed by code is synced first.

#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/System.hpp"
#include "platform/physics/Layers.hpp"
#include "platform/physics/PhysicsSettings.hpp"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class ConstantForce;
class GameObject;
class Rigidbody;

namespace detail {
class PhysicsScene;
}

// Whether a query finds trigger colliders: as the project's "queries hit triggers" setting says, always,
// or never.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

struct RaycastHit {
    glm::vec3 point{0.0f};  // where the ray enters the collider
    glm::vec3 normal{0.0f}; // the collider's outward unit normal there
    float distance = 0.0f;  // from the ray's origin, world units
    Collider* collider = nullptr;
    GameObject* object = nullptr; // the collider's object
};

class Physics : public System {
public:
    static constexpr float unlimited = std::numeric_limits<float>::infinity();

    explicit Physics(World& world);
    ~Physics() override;

    // Takes the project's settings: gravity, layer names, which layers collide, what queries do with
    // triggers, and the step (the world's fixed_delta). Bodies already in the world follow at once.
    void configure(const PhysicsSettings& settings);
    const PhysicsSettings& settings() const { return m_settings; }

    // The nearest collider a ray enters within `max_distance` of `origin` along `direction` (any length
    // but zero). A collider containing the origin is not hit. Equal distances go to the older collider.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float max_distance = unlimited,
                                      LayerMask layer_mask = default_query_layers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Every collider that touches or overlaps the sphere, oldest first (creation order).
    std::vector<Collider*> overlap_sphere(const glm::vec3& centre, float radius,
                                          LayerMask layer_mask = all_layers,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The same into `out` (cleared first), so a caller can keep one list and not allocate.
    void overlap_sphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                        LayerMask layer_mask = all_layers, QueryTriggers triggers = QueryTriggers::UseGlobal);

    void fixed_step(float step_seconds) override;

private:
    friend class Collider;
    friend class ConstantForce;
    friend class Rigidbody;

    detail::PhysicsScene& scene() { return *m_scene; }
    bool hits_triggers(QueryTriggers triggers) const;

    PhysicsSettings m_settings;
    std::unique_ptr<detail::PhysicsScene> m_scene;
};

} // namespace engine
