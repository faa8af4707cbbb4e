#include "PhysicsTestSupport.hpp"
#include "platform/physics/ConstantForce.hpp"

#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// A small pile: a floor, bodies of every shape dropped onto each other off-centre, a pushed ball and a
// kinematic sweeper carrying a trigger. Returns each body's pose after every step.
std::vector<std::vector<Pose>> run_pile(int steps) {
    std::vector<std::string> journal; // outlives the world: its teardown sends exits
    engine::World world;
    test::make_box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<engine::GameObject*> bodies;
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i);
        engine::GameObject& box = test::make_box(world, "Box", {0.13f * f, 0.6f + 1.1f * f, -0.07f * f});
        box.transform().set_euler_angles({7.0f * f, 11.0f * f, 3.0f});
        test::add_body(box, false);
        bodies.push_back(&box);
        engine::GameObject& ball = test::make_sphere(world, "Ball", {1.5f - 0.1f * f, 0.5f + 1.2f * f, 0.2f});
        test::add_body(ball, false);
        bodies.push_back(&ball);
    }
    engine::GameObject& pill = world.create_object("Pill");
    pill.transform().set_position({-1.5f, 3, 0});
    pill.transform().set_euler_angles({0, 0, 80});
    pill.add_component<engine::CapsuleCollider>();
    test::add_body(pill, false);
    pill.add_component<engine::ConstantForce>().force = {2, 0, 0.5f};
    bodies.push_back(&pill);
    engine::GameObject& sweeper = test::make_box(world, "Sweeper", {-6, 0.5f, 0}, {0.5f, 1, 4});
    sweeper.add_component<engine::SphereCollider>().set_trigger(true);
    sweeper.add_component<test::TriggerProbe>(journal, "sweeper");
    test::add_body(sweeper, true);

    std::vector<std::vector<Pose>> trace;
    for (int s = 0; s < steps; ++s) {
        sweeper.transform().set_position({-6.0f + 0.05f * static_cast<float>(s), 0.5f, 0});
        test::step(world);
        std::vector<Pose>& poses = trace.emplace_back();
        for (engine::GameObject* body : bodies)
            poses.push_back({body->transform().position(), body->transform().rotation()});
    }
    EXPECT_FALSE(journal.empty()); // the sweeper did meet the pile
    return trace;
}

TEST(Determinism, TwoRunsOfTheSameSceneGiveBitIdenticalPosesEveryStep) {
    const auto first = run_pile(300);
    const auto second = run_pile(300);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t s = 0; s < first.size(); ++s)
        for (std::size_t b = 0; b < first[s].size(); ++b) {
            ASSERT_EQ(std::memcmp(&first[s][b].position, &second[s][b].position, sizeof(glm::vec3)), 0)
                << "step " << s << ", body " << b;
            ASSERT_EQ(std::memcmp(&first[s][b].rotation, &second[s][b].rotation, sizeof(glm::quat)), 0)
                << "step " << s << ", body " << b;
        }
    // The pile did move: the test compares motion, not rest.
    EXPECT_NE(first.front()[0].position, first.back()[0].position);
}

} // namespace
