#pragma once
// The bare Bullet step of a running game's bodies, to hold the game's frame against: every enabled
// collider of the world set up in a Bullet world of its own as a plain user of Bullet would (as
// physics_step's bare step does: rigid bodies, default filtering, kinematic bodies moved by their world
// transform). Before each step the moving bodies take the game's poses, and the dynamic ones its
// velocities, so the bare world meets the contacts the game meets.

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace bench {

class BulletMirror {
public:
    explicit BulletMirror(engine::World& world) {
        m_dynamics.setGravity(bt(world.system<engine::Physics>().settings().gravity));
        for (engine::Collider* collider : world.find_objects_of_type<engine::Collider>())
            if (collider->is_active_and_enabled())
                add(*collider);
    }
    BulletMirror(const BulletMirror&) = delete;
    BulletMirror& operator=(const BulletMirror&) = delete;
    ~BulletMirror() {
        for (Body& body : m_bodies)
            m_dynamics.removeRigidBody(body.rigid.get());
    }

    std::size_t bodies() const { return m_bodies.size(); }

    // The game's poses (and velocities) to the moving bodies; bodies whose collider is gone leave.
    void follow() {
        for (Body& body : m_bodies) {
            const engine::Collider* collider = body.collider.get();
            if (!collider || !collider->is_active_and_enabled()) {
                if (body.rigid->isInWorld())
                    m_dynamics.removeRigidBody(body.rigid.get());
                continue;
            }
            if (body.motion == Motion::Static)
                continue;
            const btTransform pose = pose_of(*collider);
            if (body.motion == Motion::Kinematic) {
                body.rigid->setWorldTransform(pose);
                continue;
            }
            body.rigid->setCenterOfMassTransform(pose);
            if (const auto* rigidbody = collider->get_component<engine::Rigidbody>())
                body.rigid->setLinearVelocity(bt(rigidbody->velocity()));
        }
    }

    void step(float seconds) { m_dynamics.stepSimulation(seconds, 0); }

private:
    enum class Motion { Static, Kinematic, Dynamic };
    struct Body {
        engine::Ref<engine::Collider> collider;
        Motion motion = Motion::Static;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> rigid;
    };

    static btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

    static glm::vec3 lossy_scale(const engine::Transform& transform) {
        glm::vec3 scale = transform.local_scale();
        for (const engine::Transform* parent = transform.parent(); parent; parent = parent->parent())
            scale *= parent->local_scale();
        return scale;
    }

    // The collider's centre and its object's rotation, in the world.
    static btTransform pose_of(const engine::Collider& collider) {
        const engine::Transform& transform = collider.transform();
        const glm::quat r = transform.rotation();
        const glm::vec3 centre = transform.position() + r * (collider.center() * lossy_scale(transform));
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

    void add(engine::Collider& collider) {
        Body body;
        body.collider = &collider;
        const auto* rigidbody = collider.get_component<engine::Rigidbody>();
        if (rigidbody && rigidbody->is_active_and_enabled())
            body.motion = rigidbody->is_kinematic() ? Motion::Kinematic : Motion::Dynamic;
        body.shape = shape_of(collider.geometry(lossy_scale(collider.transform())));
        const float mass = body.motion == Motion::Dynamic ? 1.0f : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            body.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape.get(), inertia);
        info.m_startWorldTransform = pose_of(collider);
        body.rigid = std::make_unique<btRigidBody>(info);
        int flags = body.rigid->getCollisionFlags();
        if (body.motion == Motion::Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        if (collider.is_trigger())
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.rigid->setCollisionFlags(flags);
        m_dynamics.addRigidBody(body.rigid.get());
        m_bodies.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_dynamics{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    std::vector<Body> m_bodies;
};

} // namespace bench
