// One physics step of a pitch like the game's: 40 static boxes (floor, walls, goal volumes, blocks),
// 12 kinematic bodies moved by code every step (characters and helpers), 2 dynamic balls, then one
// look-ahead ray and one sphere overlap. Measured through the engine and as the same bodies in a bare
// Bullet world, so the cost of the engine's layer (pose sync, write-back, trigger diffing, exact queries)
// shows as the ratio of the two.

#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Lays out a pitch through plain data and functions of an index and a step number, then builds and
// steps it twice: once as engine objects, once as Bullet bodies. Because both benchmarks take
// their boxes, walker paths and ball starts from the same helpers, their workloads match and the
// two times can be compared. Each iteration keeps one order: move the walkers, step, cast a ray
// from the first ball, then look for overlaps around the second. Both queries therefore see the
// poses the step has just produced.
struct StaticBox {
    glm::vec3 centre;
    glm::vec3 size;
    bool trigger;
};

// Floor, four walls, two goal volumes and 33 blocks in a grid over both halves.
std::vector<StaticBox> pitch_boxes() {
    std::vector<StaticBox> boxes{
        {{0, -0.5f, 0}, {18, 1, 40}, false}, {{-9.5f, 1, 0}, {1, 2, 40}, false},
        {{9.5f, 1, 0}, {1, 2, 40}, false},   {{0, 1, -20.5f}, {20, 2, 1}, false},
        {{0, 1, 20.5f}, {20, 2, 1}, false},  {{0, 1, -19}, {4, 2, 1}, true},
        {{0, 1, 19}, {4, 2, 1}, true},
    };
    // Rows run from z = -15 to 15 in steps of 3, columns stand at x = -6, 0 and 6. A centre height
    // of 0.5 with a height of 1 rests each block on the floor, whose top is at y = 0.
    for (int row = 0; row < 11; ++row)
        for (int column = 0; column < 3; ++column)
            boxes.push_back(
                {{-6.0f + 6.0f * static_cast<float>(column), 0.5f, -15.0f + 3.0f * static_cast<float>(row)},
                 {1.5f, 1, 0.5f},
                 false});
    return boxes;
}

constexpr int kinematic_count = 12;
constexpr float step_seconds = 0.02f;

// Where kinematic body i stands at step s: each walks its own circle.
glm::vec3 walker_position(int i, std::int64_t s) {
    // The angle grows by 0.05 rad a step, so a lap of the unit circle takes about 126 steps. Body
    // 0 at step 0 has angle 0 and centre (-7.5, 1, -8), which puts it at (-6.5, 1, -8); odd bodies
    // circle around z = 8 instead.
    const float angle = 0.05f * static_cast<float>(s) + static_cast<float>(i);
    const glm::vec3 centre(-7.5f + 1.4f * static_cast<float>(i), 1.0f, (i % 2 == 0 ? -8.0f : 8.0f));
    return centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
}

glm::vec3 ball_start(int i) {
    // Ball 0 starts at x = -2 and ball 1 at x = 2, between the block columns, so both drop clear
    // to the floor.
    return {-2.0f + 4.0f * static_cast<float>(i), 3.0f, -4.0f};
}

void engine_step(benchmark::State& state) {
    engine::World world;
    for (const StaticBox& box : pitch_boxes()) {
        engine::GameObject& object = world.create_object("Box");
        object.transform().set_position(box.centre);
        auto& collider = object.add_component<engine::BoxCollider>();
        collider.set_size(box.size);
        collider.set_trigger(box.trigger);
    }
    std::vector<engine::GameObject*> walkers;
    for (int i = 0; i < kinematic_count; ++i) {
        engine::GameObject& walker = world.create_object("Walker");
        walker.transform().set_position(walker_position(i, 0));
        walker.add_component<engine::CapsuleCollider>();
        walker.add_component<engine::Rigidbody>().set_kinematic(true);
        walkers.push_back(&walker);
    }
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& ball = world.create_object("Ball");
        ball.transform().set_position(ball_start(i));
        ball.add_component<engine::SphereCollider>().set_radius(0.35f);
        ball.add_component<engine::Rigidbody>();
        balls.push_back(&ball);
    }
    engine::Physics& physics = world.system<engine::Physics>();
    // Lives outside the loop so that its storage can be reused from one iteration to the next.
    std::vector<engine::Collider*> overlapping;
    std::int64_t s = 0;
    for (auto _ : state) {
        // Step 0 is the pose the walkers were built in, so counting first makes even the first
        // iteration move them.
        ++s;
        for (int i = 0; i < kinematic_count; ++i)
            walkers[static_cast<std::size_t>(i)]->transform().set_position(walker_position(i, s));
        // Calls the physics system directly instead of ticking the world, which keeps the rest of
        // a frame out of the time.
        physics.fixed_step(step_seconds);
        const glm::vec3 ball = balls[0]->transform().position();
        // The ray is 12 * 0.02 + 0.35 = 0.59 long, the last term being the ball's radius; the bare
        // version must use the same length.
        benchmark::DoNotOptimize(physics.raycast(ball, {0, 0, 1}, 12.0f * step_seconds + 0.35f));
        physics.overlap_sphere(balls[1]->transform().position(), 3.0f, overlapping);
        benchmark::DoNotOptimize(overlapping.data());
    }
}

// The same bodies in Bullet as a plain user would set them up: rigid bodies with default filtering,
// kinematic bodies moved by world transform, a closest-hit ray test and a contact test.
void bare_bullet_step(benchmark::State& state) {
    // The world keeps pointers to these four objects, so it is declared after them and destroyed
    // before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    // Set explicitly because Bullet's own default is -10.
    world.setGravity(btVector3(0, -9.81f, 0));

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Declared after the shapes so that bodies are destroyed before the shapes they point to.
    // Holding each body by pointer also keeps its address fixed while the vector grows, as the
    // world and the lists below store raw addresses.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Takes ownership of the shape and returns a body that is not yet in the world, so callers can
    // set its flags before adding it. Mass 0 makes the body static and leaves its inertia at zero.
    auto add = [&](btCollisionShape* shape, const glm::vec3& at, float mass) -> btRigidBody& {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            shape->calculateLocalInertia(mass, inertia);
        // There is no motion state, so poses are written to and read from the body's own world
        // transform.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        return *bodies.back();
    };
    for (const StaticBox& box : pitch_boxes()) {
        btRigidBody& body =
            add(new btBoxShape(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f), box.centre, 0);
        if (box.trigger)
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(&body);
    }
    std::vector<btRigidBody*> walkers;
    for (int i = 0; i < kinematic_count; ++i) {
        btRigidBody& body = add(new btCapsuleShape(0.5f, 1.0f), walker_position(i, 0), 0);
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Keeps Bullet from putting to sleep a body that only code moves.
        body.setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(&body);
        walkers.push_back(&body);
    }
    std::vector<btRigidBody*> balls;
    for (int i = 0; i < 2; ++i) {
        btRigidBody& body = add(new btSphereShape(0.35f), ball_start(i), 1);
        world.addRigidBody(&body);
        balls.push_back(&body);
    }
    btSphereShape probe_shape(3.0f);
    btCollisionObject probe;
    probe.setCollisionShape(&probe_shape);
    struct Collect : btCollisionWorld::ContactResultCallback {
        std::vector<const btCollisionObject*> found;
        // Runs once per contact point, not once per object, so one touching body can add several
        // entries.
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            found.push_back(a->getCollisionObject());
            return 0;
        }
    } collect;

    std::int64_t s = 0;
    for (auto _ : state) {
        ++s;
        for (int i = 0; i < kinematic_count; ++i) {
            const glm::vec3 at = walker_position(i, s);
            btTransform pose = walkers[static_cast<std::size_t>(i)]->getWorldTransform();
            // Only the origin is replaced; the rotation read from the body is kept.
            pose.setOrigin(btVector3(at.x, at.y, at.z));
            walkers[static_cast<std::size_t>(i)]->setWorldTransform(pose);
        }
        // Zero substeps makes Bullet advance by exactly the given time in one step. With the
        // defaults it would cut time into 1/60 s pieces and carry the remainder over, so
        // iterations would not match the engine's 0.02 s step.
        world.stepSimulation(step_seconds, 0);
        const btVector3 from = balls[0]->getWorldTransform().getOrigin();
        btCollisionWorld::ClosestRayResultCallback ray(from,
                                                       from + btVector3(0, 0, 12.0f * step_seconds + 0.35f));
        world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
        benchmark::DoNotOptimize(ray.m_collisionObject);
        // The probe is never added to the world, so it affects no step; it only has to be moved to
        // the ball before the test.
        probe.getWorldTransform().setOrigin(balls[1]->getWorldTransform().getOrigin());
        collect.found.clear();
        world.contactTest(&probe, collect);
        benchmark::DoNotOptimize(collect.found.data());
    }
    // Bodies are destroyed before the world, which would otherwise still hold pointers to them
    // when it cleans up.
    for (const auto& body : bodies)
        world.removeRigidBody(body.get());
}

} // namespace

BENCHMARK(engine_step);
BENCHMARK(bare_bullet_step);
