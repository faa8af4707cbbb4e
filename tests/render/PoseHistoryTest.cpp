#include "platform/render/PoseHistory.hpp"

#include "platform/core/World.hpp"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::PoseHistory;
using engine::World;

namespace {

// Moves its object by `step` every fixed step, as the ball's flight does.
class Stepper : public engine::Component {
public:
    static constexpr std::string_view type_name = "Stepper";
    glm::vec3 step{0.0f};

protected:
    void fixed_update() override { transform().set_position(transform().position() + step); }
};

// Moves its object by `step` every frame, as a carried ball does.
class Carrier : public engine::Component {
public:
    static constexpr std::string_view type_name = "Carrier";
    glm::vec3 step{0.0f};

protected:
    void update() override { transform().set_position(transform().position() + step); }
};

glm::vec3 drawn(const PoseHistory& poses, const GameObject& o) {
    return glm::vec3(poses.draw_matrix(o)[3]);
}

// Frames of 1/60 s against steps of 1/50 s: most frames fall between two steps.
TEST(PoseHistory, DrawsSteppedObjectsBetweenTheirLastTwoSteps) {
    World world;
    auto& poses = world.add_system<PoseHistory>();
    GameObject& ball = world.create_object("Ball");
    ball.add_component<Stepper>().step = {0.0f, 0.0f, 1.0f};
    GameObject& child = world.create_object("Glow", &ball);
    child.transform().set_local_position({0.0f, 1.0f, 0.0f});
    for (int i = 0; i < 7; ++i)
        world.tick();
    const float z = ball.transform().position().z;
    const float t = poses.blend();
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.0f);
    EXPECT_NEAR(drawn(poses, ball).z, z - 1.0f + t, 1e-4f);
    // What the object carries is carried in the blend too.
    EXPECT_NEAR(drawn(poses, child).z, z - 1.0f + t, 1e-4f);
    EXPECT_NEAR(drawn(poses, child).y, 1.0f, 1e-5f);
}

TEST(PoseHistory, DrawsWhereItIsWhatFramesMoveStillOrJump) {
    World world;
    auto& poses = world.add_system<PoseHistory>();
    GameObject& carried = world.create_object("Carried");
    carried.add_component<Carrier>().step = {0.1f, 0.0f, 0.0f};
    GameObject& still = world.create_object("Still");
    still.transform().set_position({3.0f, 0.0f, 3.0f});
    GameObject& jumper = world.create_object("Jumper");
    jumper.add_component<Stepper>().step = {0.0f, 0.0f, 5.0f}; // more than a jump each step
    for (int i = 0; i < 7; ++i)
        world.tick();
    for (const GameObject* o : {&carried, &still, &jumper})
        EXPECT_EQ(drawn(poses, *o), o->transform().position()) << o->name();
}

TEST(PoseHistory, ForgetsDestroyedObjects) {
    World world;
    auto& poses = world.add_system<PoseHistory>();
    GameObject& ball = world.create_object("Ball");
    ball.add_component<Stepper>().step = {0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
        world.tick();
    world.destroy(ball);
    world.tick();
    // A new object made at once may reuse the address; it has no history to blend from.
    GameObject& fresh = world.create_object("Fresh");
    fresh.transform().set_position({9.0f, 0.0f, 0.0f});
    world.tick();
    EXPECT_EQ(drawn(poses, fresh), fresh.transform().position());
}

} // namespace
