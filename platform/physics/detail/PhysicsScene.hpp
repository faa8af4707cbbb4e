#pragma once
// The Bullet side of the physics world: which Bullet objects stand for which colliders and rigid bodies,
// how poses travel between transforms and bodies, the step, the trigger contacts and the queries.
// Included by the physics sources only; nothing the game includes sees a Bullet type.
//
// Every game object with an enabled collider or rigid body is an actor. An actor's Bullet objects are
// rebuilt from its components whenever they change (a collider joins or leaves, a body turns kinematic,
// the layer or scale changes); rebuilding waits for the next sync, so a burst of changes costs one
// rebuild. A rigid body is one btRigidBody shaped by its primary collider; every other collider has a
// btCollisionObject of its own. Bullet objects carry their collider's entry as user pointer.

#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/ShapeQueries.hpp"
#include "platform/physics/detail/TriggerContacts.hpp"
#include "platform/physics/detail/TriggerDispatcher.hpp"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class ConstantForce;
class GameObject;
class Rigidbody;
class World;

namespace detail {

enum class Motion : std::uint8_t {
    Static,    // no rigid body: moved only by code
    Kinematic, // follows its transform, pushes dynamic bodies
    Dynamic,   // moved by the simulation
};

struct Actor;

struct ColliderEntry {
    Collider* collider = nullptr;
    Actor* actor = nullptr;
    ShapeGeometry geometry;         // world units, about the collider's centre
    glm::vec3 offset{0.0f};         // the collider's centre in its object's frame, scaled
    Motion motion = Motion::Static; // of its own Bullet object
    bool trigger = false;
    bool has_body = false; // its object has a rigid body (kinematic counts) for the trigger rule
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape; // made for `geometry`; kept through rebuilds that keep it
    std::optional<btCollisionObject> own;    // its Bullet object, unless it shapes its object's rigid body
    btCollisionObject* object = nullptr;     // the Bullet object it lives in; null while torn down
};

struct Actor {
    GameObject* game_object = nullptr;
    Rigidbody* body = nullptr;                             // the object's enabled rigid body
    std::vector<std::unique_ptr<ColliderEntry>> colliders; // enabled colliders, in creation order
    ColliderEntry* primary = nullptr;                      // the collider that shapes the rigid body
    // Held in place rather than on the heap: an object turning kinematic and back (every catch and throw)
    // rebuilds its body, and with its shape kept that costs no allocation of ours.
    std::optional<btRigidBody> rigid;
    // The transform as last synced: a difference means code moved the object.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int layer = 0;
    std::uint64_t synced_version = 0; // the transform's pose version in the hierarchy when last read
    bool built = false;               // its Bullet objects are in the world and match its components
    std::uint64_t joined = 0;         // when it joined the scene: the order of every pass
    bool bounds_stale = false;        // moved since its broadphase bounds were last refreshed
    // Bullet's damping for the drag and step it was worked out for.
    glm::vec3 damping_for{-1.0f}; // drag, angular drag, step seconds
    float linear_damping = 0.0f;
    float angular_damping = 0.0f;

    bool dynamic() const;
};

class PhysicsScene {
public:
    PhysicsScene(World& world, const PhysicsSettings& settings);
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;
    ~PhysicsScene();

    // The settings object changed: gravity and layer pairs apply to every body from the next sync.
    void settings_changed();

    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void collider_changed(Collider& collider);
    void add_body(Rigidbody& body);
    void remove_body(Rigidbody& body);
    void body_changed(Rigidbody& body);
    void add_constant_force(ConstantForce& force);
    void remove_constant_force(ConstantForce& force);

    void step(float seconds);

    // `direction` is a unit vector, `max_distance` >= 0 (may be infinite).
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                      LayerMask layer_mask, bool triggers);
    void overlap_sphere(const glm::vec3& centre, float radius, LayerMask layer_mask, bool triggers,
                        std::vector<Collider*>& out);

private:
    // Bullet's contact and collision-algorithm pools hold 4096 entries each unless told otherwise, and it
    // writes every entry when it builds them: some 4 MB touched before the first step, on a pitch of a few
    // dozen colliders. Past these sizes Bullet takes further entries from the heap.
    static btDefaultCollisionConstructionInfo pool_sizes();

    struct PairFilter : btOverlapFilterCallback {
        const PhysicsScene* scene = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    Actor& actor_of(GameObject& object);
    Actor* find_actor(const GameObject& object) const;
    void release_if_empty(Actor& actor);
    void tear_down(Actor& actor);
    void build(Actor& actor);
    void build_rigid_body(Actor& actor, Motion motion, const btTransform& pose);
    void build_own_object(ColliderEntry& entry, const btTransform& pose);
    void move(Actor& actor);
    void mark_bounds_stale(Actor& actor);
    void refresh_bounds();
    bool has_actor_below(const GameObject& object) const;
    void read_transform(Actor& actor) const;

    void sync();
    void push_motion(float seconds);
    void write_back();

    World& m_world;
    const PhysicsSettings& m_settings;

    // Bullet, in the order it must be built.
    btDefaultCollisionConfiguration m_configuration{pool_sizes()};
    TriggerDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_dynamics{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    btEmptyShape m_no_shape; // of a rigid body without an enabled collider
    PairFilter m_filter;

    std::vector<std::unique_ptr<Actor>> m_actors; // in the order they joined: the order of every pass
    std::unordered_map<const GameObject*, Actor*> m_actor_of;
    std::vector<ConstantForce*> m_constant_forces;
    TriggerContacts m_triggers;

    std::uint64_t m_next_serial = 1;
    std::uint64_t m_synced_epoch = 0;
    bool m_all_built = true; // no actor waits for a build
    // The actors whose bounds wait for a refresh, so that a query refreshes the moved ones only.
    std::vector<Actor*> m_stale_bounds;
    std::vector<std::unique_ptr<ColliderEntry>> m_spare_entries; // emptied, for colliders joining again
    std::uint64_t m_next_actor = 1;
};

} // namespace detail
} // namespace engine
