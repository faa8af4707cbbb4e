#pragma once
// The bare Bullet step of a running game's bodies, to hold the game's frame against: every enabled
// collider of the world set up in a Bullet world of its own as a plain user of Bullet would (as
// physics_step's bare step does: rigid bodies, default filtering, kinematic bodies moved by their world
// transform). Before each step the moving bodies take the game's poses, and the dynamic ones its
// velocities, so the bare world meets the contacts the game meets. A body follows the game's switches too:
// turning kinematic or dynamic (the player runs as a dynamic body and holds the ball as a kinematic one), a
// collider leaving or joining the world.

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_set>
#include <vector>

namespace bench {

class BulletMirror {
public:
    explicit BulletMirror(engine::World& world) : m_world(world) {
        m_dynamics.setGravity(bt(world.system<engine::Physics>().settings().gravity));
        add_new_colliders();
    }
    BulletMirror(const BulletMirror&) = delete;
    BulletMirror& operator=(const BulletMirror&) = delete;
    ~BulletMirror() {
        for (Body& body : m_bodies)
            m_dynamics.removeRigidBody(body.rigid.get());
    }

    std::size_t bodies() const { return m_bodies.size(); }

    // The game's poses (and velocities) to the moving bodies; bodies whose collider is destroyed or
    // disabled leave, those whose collider is back or new join, and each takes the game's kinematic switch.
    void follow() {
        std::erase_if(m_bodies, [&](Body& body) {
            if (body.collider)
                return false;
            if (body.rigid->isInWorld())
                m_dynamics.removeRigidBody(body.rigid.get());
            m_known.erase(body.address); // a new collider may come to live at the same address
            return true;
        });
        for (Body& body : m_bodies) {
            const engine::Collider* collider = body.collider.get();
            const bool wanted = collider->is_active_and_enabled();
            if (wanted != body.rigid->isInWorld()) {
                if (wanted)
                    m_dynamics.addRigidBody(body.rigid.get());
                else
                    m_dynamics.removeRigidBody(body.rigid.get());
            }
            if (!wanted)
                continue;
            if (const Motion motion = motion_of(*collider); motion != body.motion)
                switch_motion(body, motion);
            if (body.motion == Motion::Static)
                continue;
            const btTransform pose = pose_of(*collider);
            if (body.motion == Motion::Kinematic) {
                body.rigid->setWorldTransform(pose);
                continue;
            }
            body.rigid->setCenterOfMassTransform(pose);
            body.rigid->activate(); // moved by hand: awake, as the game keeps its bodies
            if (const auto* rigidbody = collider->get_component<engine::Rigidbody>())
                body.rigid->setLinearVelocity(bt(rigidbody->velocity()));
        }
        add_new_colliders();
    }

    void step(float seconds) { m_dynamics.stepSimulation(seconds, 0); }

private:
    enum class Motion { Static, Kinematic, Dynamic };
    struct Body {
        engine::Ref<engine::Collider> collider;
        const engine::Collider* address = nullptr;
        Motion motion = Motion::Static;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> rigid;
    };

    static btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

    // The collider's centre and its object's rotation, in the world.
    static btTransform pose_of(const engine::Collider& collider) {
        const engine::Transform& transform = collider.transform();
        const glm::quat r = transform.rotation();
        const glm::vec3 centre = transform.position() + r * (collider.center() * transform.lossy_scale());
        return btTransform(btQuaternion(r.x, r.y, r.z, r.w), bt(centre));
    }

    static std::unique_ptr<btCollisionShape> shape_of(const engine::ShapeGeometry& g) {
        switch (g.kind) {
        case engine::ShapeKind::Box:
            return std::make_unique<btBoxShape>(bt(g.half_extents));
        case engine::ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(g.radius);
        case engine::ShapeKind::Capsule:
            if (g.axis == 0)
                return std::make_unique<btCapsuleShapeX>(g.radius, 2.0f * g.half_segment);
            if (g.axis == 2)
                return std::make_unique<btCapsuleShapeZ>(g.radius, 2.0f * g.half_segment);
            return std::make_unique<btCapsuleShape>(g.radius, 2.0f * g.half_segment);
        }
        return nullptr;
    }

    static Motion motion_of(const engine::Collider& collider) {
        const auto* rigidbody = collider.get_component<engine::Rigidbody>();
        if (!rigidbody || !rigidbody->is_active_and_enabled())
            return Motion::Static;
        return rigidbody->is_kinematic() ? Motion::Kinematic : Motion::Dynamic;
    }

    void add_new_colliders() {
        for (engine::Collider* collider : m_world.find_objects_of_type<engine::Collider>())
            if (collider->is_active_and_enabled() && !m_known.contains(collider))
                add(*collider);
    }

    void add(engine::Collider& collider) {
        m_known.insert(&collider);
        Body body;
        body.collider = &collider;
        body.address = &collider;
        body.shape = shape_of(collider.geometry(collider.transform().lossy_scale()));
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.shape.get());
        info.m_startWorldTransform = pose_of(collider);
        body.rigid = std::make_unique<btRigidBody>(info);
        if (collider.is_trigger())
            body.rigid->setCollisionFlags(body.rigid->getCollisionFlags() |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
        set_motion(body, motion_of(collider));
        m_dynamics.addRigidBody(body.rigid.get());
        m_bodies.push_back(std::move(body));
    }

    // As a plain user switches a body: out of the world, new mass and flags, back in.
    void switch_motion(Body& body, Motion motion) {
        m_dynamics.removeRigidBody(body.rigid.get());
        set_motion(body, motion);
        m_dynamics.addRigidBody(body.rigid.get());
    }

    static void set_motion(Body& body, Motion motion) {
        body.motion = motion;
        btRigidBody& rigid = *body.rigid;
        const float mass = motion == Motion::Dynamic ? 1.0f : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            body.shape->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        int flags = rigid.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (motion == Motion::Kinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (motion == Motion::Static)
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        rigid.setCollisionFlags(flags);
        rigid.forceActivationState(motion == Motion::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    }

    engine::World& m_world;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_dynamics{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    std::vector<Body> m_bodies;
    std::unordered_set<const engine::Collider*> m_known; // every collider that has had a body here
};

} // namespace bench
