#include "platform/render/ScreenKick.hpp"

#include "platform/core/World.hpp"
#include "platform/services/Sound.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

const glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, -1};

engine::LookTable kick_looks() {
    engine::LookTable looks;
    engine::CueLook goal;
    goal.punch = 0.7f;
    goal.flash = 0.3f;
    engine::CueLook result;
    result.punch = 0.8f;
    result.flash = 0.3f;
    result.only_after = 0.5f;
    looks.cues = {{"goal", goal}, {"result", result}};
    return looks;
}

float push(const engine::ScreenKick& kick) {
    return glm::dot(kick.eye_offset(right, up, forward), forward);
}

} // namespace

// A listed cue punches the camera in and flashes, both gone within the kick's length of real time; an
// unlisted cue does nothing; nothing is left once it is over.
TEST(ScreenKick, AGoalPunchesInAndFlashesThenSettles) {
    const engine::LookTable looks = kick_looks();
    engine::World world;
    engine::ScreenKick kick;
    kick.watch(world, looks); // the first look: nothing played yet
    world.system<engine::Sound>().play("other");
    kick.watch(world, looks);
    kick.advance(1.0f / 60.0f);
    EXPECT_EQ(kick.eye_offset(right, up, forward), glm::vec3(0.0f));

    world.system<engine::Sound>().play("goal");
    kick.watch(world, looks);
    kick.advance(1.0f / 60.0f);
    EXPECT_GT(push(kick), 0.4f);
    EXPECT_GT(kick.flash().r, 0.2f);
    kick.advance(engine::ScreenKick::seconds);
    EXPECT_EQ(kick.eye_offset(right, up, forward), glm::vec3(0.0f));
    EXPECT_EQ(kick.flash(), glm::vec3(0.0f));
}

// A result alone does not kick; just after a goal it makes that goal's punch and flash the stronger.
TEST(ScreenKick, AResultRightAfterItsGoalMakesTheKickStronger) {
    const engine::LookTable looks = kick_looks();
    engine::ScreenKick alone;
    alone.kick(looks.cues.at("result"));
    alone.advance(1.0f / 60.0f);
    EXPECT_EQ(alone.eye_offset(right, up, forward), glm::vec3(0.0f));

    engine::ScreenKick goal, winning;
    goal.kick(looks.cues.at("goal"));
    winning.kick(looks.cues.at("goal"));
    goal.advance(2.0f / 60.0f);
    winning.advance(2.0f / 60.0f);
    winning.kick(looks.cues.at("result"));
    goal.advance(1.0f / 60.0f);
    winning.advance(1.0f / 60.0f);
    EXPECT_GT(push(winning), 1.5f * push(goal));
    EXPECT_GT(winning.flash().r, 1.5f * goal.flash().r);

    engine::ScreenKick late;
    late.kick(looks.cues.at("goal"));
    late.advance(0.52f);
    const float before = push(late);
    late.kick(looks.cues.at("result"));
    EXPECT_EQ(push(late), before) << "a result long after the goal";
}
