#include "platform/core/World.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/render/AnimationPlayer.hpp"
#include "platform/services/Sound.hpp"
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest.h>

using engine::AnimationPlayer;
using engine::Animator;
using engine::BannerMotion;
using engine::HumanoidMotion;
using engine::Joint;
using engine::World;

namespace {

// The angle is in radians and says nothing of the axis, so checks built on it tell how far a joint
// has turned, not which way.
float angle_of(const engine::HumanoidPose& pose, Joint joint) {
    return glm::angle(pose.rotation[static_cast<std::size_t>(joint)]);
}

// A small table of our own: a countdown with a closing text, a goal that depends on a bool, a trigger
// that shows nothing.
engine::LookTable test_looks() {
    engine::LookTable table;
    engine::ControllerLook banner;
    banner.family = engine::MotionFamily::Banner;
    banner.banner.hold_bool = "hold";
    engine::BannerClipLook count;
    count.trigger = "count";
    count.entrance = engine::BannerEntrance::Countdown;
    count.count_from = 3;
    count.count_seconds = 2.0f;
    count.text = "NOW";
    count.hold_seconds = 0.0f;
    engine::BannerClipLook mine;
    mine.trigger = "scored";
    mine.only_if = "mine";
    mine.text = "MINE";
    engine::BannerClipLook other = mine;
    other.only_if.clear();
    other.entrance = engine::BannerEntrance::Drop;
    other.text = "THEIRS";
    engine::BannerClipLook quiet;
    quiet.trigger = "quiet";
    quiet.shows = false;
    banner.banner.clips = {count, mine, other, quiet};
    engine::ControllerLook figure;
    figure.family = engine::MotionFamily::Figure;
    figure.figure = {"run", "move", "side", "throw", "tumble", "cheer"};
    engine::ControllerLook hand;
    hand.family = engine::MotionFamily::Hint;
    hand.hint.sweep_bool = "sweep";
    engine::ControllerLook bounce;
    bounce.family = engine::MotionFamily::Pulse;
    bounce.pulse.triggers = {"bump"};
    table.controllers = {{"banner", banner}, {"figure", figure}, {"hand", hand}, {"bounce", bounce}};
    table.figure_controller = "figure";
    table.ui_controller = "banner";
    table.kits = {{"Home", {}}, {"Away", {}}};
    engine::CueLook caught;
    caught.squash = 0.1f;
    engine::CueLook final_whistle;
    final_whistle.cheers = "Home";
    final_whistle.slumps = "Away";
    table.cues = {{"caught", caught}, {"final", final_whistle}};
    table.cue_object = "Ball";
    engine::UiLoop drop;
    drop.kind = engine::UiLoopKind::DropIn;
    drop.delay = 0.5f;
    table.ui_loops = {{"Menu/Logo", drop}, {"Menu/Go", {}}};
    table.other_controller = "bounce";
    return table;
}

// Clips handed to play() are references into this table, and the player's looks are compared with
// it by pointer, so it has to outlive the tests and stay unchanged.
const engine::LookTable looks = test_looks();
const engine::BannerClipLook& clip(std::size_t i) {
    return looks.controller("banner")->banner.clips[i];
}

// The countdown shows 3, 2, 1 over the first three quarters of its time, each number in its own third of
// that, then its text.
TEST(BannerMotion, CountsDownThenShowsItsText) {
    struct Case {
        float at;
        int number;
        std::string_view text;
    };
    // The clip counts for 2 seconds, so the numbers fill 1.5 and each gets 0.5: 0.45 still shows
    // 3, 0.55 shows 2, and 1.55 is past the count, leaving number 0 and the text.
    for (const Case c :
         {Case{0.05f, 3, ""}, Case{0.45f, 3, ""}, Case{0.55f, 2, ""}, Case{0.95f, 2, ""}, Case{1.05f, 1, ""},
          Case{1.45f, 1, ""}, Case{1.55f, 0, "NOW"}, Case{1.95f, 0, "NOW"}}) {
        BannerMotion banner;
        banner.play(&clip(0));
        banner.advance(c.at, false);
        EXPECT_EQ(banner.motion().countdown, c.number) << "at " << c.at;
        EXPECT_EQ(banner.motion().text, c.text) << "at " << c.at;
    }
    // Each number pops: larger when it appears than when it has settled.
    BannerMotion banner;
    banner.play(&clip(0));
    banner.advance(0.01f, false);
    // Read before the next step, which reaches 0.31 s. That is still inside the first number's
    // half second, so both scales belong to the same 3.
    const float appearing = banner.motion().overlay_scale;
    banner.advance(0.3f, false);
    EXPECT_GT(appearing, banner.motion().overlay_scale + 0.3f);
}

// Every clip comes in, holds and leaves; after that nothing of the banner is drawn. A banner that never
// played shows nothing: its labels hold some earlier banner's text.
TEST(BannerMotion, EveryClipLeavesAfterItsMoment) {
    EXPECT_TRUE(BannerMotion().motion().hidden);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(clip(i).text);
        BannerMotion banner;
        banner.play(&clip(i));
        const float length = BannerMotion::length(clip(i));
        banner.advance(length - 0.31f, false);
        EXPECT_FALSE(banner.motion().hidden);
        EXPECT_GT(banner.motion().alpha, 0.9f);
        banner.advance(0.2f, false);
        EXPECT_LT(banner.motion().alpha, 0.5f) << "fading";
        banner.advance(0.12f, false);
        EXPECT_TRUE(banner.motion().hidden);
    }
    BannerMotion quiet;
    quiet.play(&clip(3));
    EXPECT_TRUE(quiet.motion().hidden);
}

// Held (the pause), a clip shows nothing and stands still; let go, it goes on where it was.
TEST(BannerMotion, HoldingStopsTheClip) {
    BannerMotion banner;
    banner.play(&clip(0));
    banner.advance(0.3f, false);
    banner.advance(5.0f, true);
    EXPECT_TRUE(banner.motion().hidden);
    banner.advance(0.0f, false);
    EXPECT_EQ(banner.motion().countdown, 3);
    banner.play(&clip(1));
    banner.advance(0.05f, false);
    const float early = banner.motion().scale;
    banner.advance(BannerMotion::pop_seconds, false);
    EXPECT_LT(early, 0.9f);
    EXPECT_NEAR(banner.motion().scale, 1.0f, 1e-3f);
    EXPECT_EQ(banner.motion().text, "MINE");
}

TEST(HumanoidMotion, ActionsPlayOnceFromTheirTrigger) {
    HumanoidMotion motion;
    const float rest_arm = angle_of(motion.pose(), Joint::UpperArmRight);
    // The trigger comes with zero time, so the action starts without moving on. The empty inputs
    // that follow show that it continues without being triggered again.
    motion.advance({.hit = true}, 0.0f);
    motion.advance({}, HumanoidMotion::throw_seconds * 0.4f);
    EXPECT_GT(angle_of(motion.pose(), Joint::UpperArmRight), rest_arm + 1.5f); // the arm is up
    motion.advance({}, HumanoidMotion::throw_seconds);
    // A negative throw time means that no throw is playing. By now 1.4 times its length has
    // passed.
    EXPECT_LT(motion.throw_time(), 0.0f);
    EXPECT_NEAR(angle_of(motion.pose(), Joint::UpperArmRight), rest_arm, 1e-3f);

    motion.advance({.win = true}, 0.0f);
    motion.advance({}, HumanoidMotion::jump_seconds / 6.0f); // the top of the first hop
    EXPECT_GT(motion.pose().root_offset.y, 0.3f);

    // Only a sixth of the jump has passed, so the flight starts while the win action is still
    // under way.
    motion.advance({.fly = true}, 0.0f);
    motion.advance({}, HumanoidMotion::tumble_seconds * 0.5f);
    EXPECT_GT(glm::angle(motion.pose().root_rotation), 2.0f); // upside down, mid-flip
}

// A throw crouches while the arm winds up and stretches up as it comes through; a squash dips and springs
// back; both keep the body's volume and end at its own size.
TEST(HumanoidMotion, AThrowAndASquashStretchTheBodyAndGiveItBack) {
    const auto volume = [](const glm::vec3& s) { return s.x * s.y * s.z; };
    HumanoidMotion motion;
    motion.advance({.hit = true}, 0.0f);
    motion.advance({}, HumanoidMotion::throw_seconds * 0.15f);
    EXPECT_LT(motion.pose().body_scale.y, 0.97f) << "no crouch in the wind-up";
    motion.advance({}, HumanoidMotion::throw_seconds * 0.4f);
    EXPECT_GT(motion.pose().body_scale.y, 1.05f) << "no stretch as the arm comes through";
    EXPECT_NEAR(volume(motion.pose().body_scale), 1.0f, 0.01f);
    motion.advance({}, HumanoidMotion::throw_seconds);
    EXPECT_EQ(motion.pose().body_scale, glm::vec3(1.0f));

    motion.advance({.squash = 0.12f}, 0.0f);
    EXPECT_NEAR(motion.pose().body_scale.y, 0.88f, 1e-3f);
    EXPECT_GT(motion.pose().body_scale.x, 1.0f);
    motion.advance({}, HumanoidMotion::squash_seconds);
    EXPECT_EQ(motion.pose().body_scale, glm::vec3(1.0f));
}

// A slump hangs the head and bends the back for a few seconds, then the figure stands up again.
TEST(HumanoidMotion, ASlumpHangsTheHeadAndStandsUpAgain) {
    HumanoidMotion motion;
    motion.advance({.slump = true}, 0.0f);
    motion.advance({}, 1.0f);
    EXPECT_GT(angle_of(motion.pose(), Joint::Head), 0.4f);
    EXPECT_GT(angle_of(motion.pose(), Joint::Chest), 0.35f);
    motion.advance({}, HumanoidMotion::slump_seconds);
    EXPECT_LT(angle_of(motion.pose(), Joint::Head), 1e-3f);
}

TEST(HumanoidMotion, RunningSwingsTheLegsAndStandingStillStops) {
    HumanoidMotion motion;
    // A swinging leg passes back through its rest angle, so the largest angle over the half second
    // is kept instead of the last one.
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        motion.advance({.run = true}, 1.0f / 60.0f);
        widest = std::max(widest, angle_of(motion.pose(), Joint::ThighLeft));
    }
    EXPECT_GT(widest, 0.5f);
    for (int i = 0; i < 60; ++i)
        motion.advance({.run = false}, 1.0f / 60.0f);
    EXPECT_LT(angle_of(motion.pose(), Joint::ThighLeft), 0.02f);
}

// The test framework builds a new fixture for each test, so no trigger or motion carries over from
// one to the next.
class AnimationPlayerTest : public testing::Test {
protected:
    World world;
    AnimationPlayer player{looks};
};

TEST_F(AnimationPlayerTest, PicksTheAnimationsFromTheControllerOrWhatTheObjectDraws) {
    auto& named = world.create_object("Named").add_component<Animator>();
    named.controller = "hand";
    engine::GameObject& character = world.create_object("Character");
    auto& body_anim = character.add_component<Animator>();
    // The mesh sits on a child, so the player has to look below the animator's own object to
    // recognise a figure.
    world.create_object("Model", &character).add_component<engine::SkinnedMeshRenderer>();
    engine::GameObject& banner = world.create_object("Banner");
    banner.add_component<engine::RectTransform>();
    auto& banner_anim = banner.add_component<Animator>();
    auto& goal_anim = world.create_object("Goal").add_component<Animator>();
    auto& unknown = world.create_object("Unknown").add_component<Animator>();
    // A name that is not in the table gives no look at all; it does not fall back to a default.
    unknown.controller = "nothing";
    EXPECT_EQ(player.look_of(named), looks.controller("hand"));
    EXPECT_EQ(player.look_of(body_anim), looks.controller("figure"));
    EXPECT_EQ(player.look_of(banner_anim), looks.controller("banner"));
    EXPECT_EQ(player.look_of(goal_anim), looks.controller("bounce"));
    EXPECT_EQ(player.look_of(unknown), nullptr);
}

// Triggers are the presentation's to take, one firing per frame; a disabled animator keeps them.
TEST_F(AnimationPlayerTest, TakesTriggersOfEnabledAnimatorsOnly) {
    engine::GameObject& banner = world.create_object("Banner");
    // The RectTransform is what gives this unnamed animator the "banner" look, whose clips know
    // "count" and "scored".
    banner.add_component<engine::RectTransform>();
    auto& anim = banner.add_component<Animator>();
    anim.set_trigger("count");
    anim.set_trigger("unknown");
    world.tick();
    player.advance(world);
    EXPECT_EQ(anim.pending_triggers("count"), 0);
    EXPECT_EQ(anim.pending_triggers("unknown"), 1); // not one this animation set plays
    EXPECT_EQ(player.ui_motion(banner).countdown, 3);

    // Two clips share a trigger: the bool picks, and the trigger is taken once.
    anim.set_trigger("scored");
    world.tick();
    player.advance(world);
    // With "mine" unset the conditional clip is passed over. Once the bool is true, the same
    // trigger shows "MINE".
    EXPECT_EQ(player.ui_motion(banner).text, "THEIRS");
    anim.set_bool("mine", true);
    anim.set_trigger("scored");
    world.tick();
    player.advance(world);
    EXPECT_EQ(player.ui_motion(banner).text, "MINE");
    EXPECT_EQ(anim.pending_triggers("scored"), 0);

    anim.set_enabled(false);
    anim.set_trigger("scored");
    world.tick();
    player.advance(world);
    EXPECT_EQ(anim.pending_triggers("scored"), 1);
}

TEST_F(AnimationPlayerTest, PosesACharacterFromTheAnimatorAboveItsModel) {
    engine::GameObject& character = world.create_object("Character");
    auto& anim = character.add_component<Animator>();
    engine::GameObject& model = world.create_object("Model", &character);
    model.add_component<engine::SkinnedMeshRenderer>();
    // Fired once before the loop; the later frames only carry the action forward until the body is
    // off the ground.
    anim.set_trigger("cheer");
    for (int i = 0; i < 16; ++i) {
        world.tick();
        player.advance(world);
    }
    // The pose is asked for by the model, although the trigger was set on its parent. An object
    // with no animator gets a pose with no offset.
    EXPECT_GT(player.humanoid_pose(model).root_offset.y, 0.2f);
    EXPECT_EQ(player.humanoid_pose(world.create_object("Stranger")).root_offset.y, 0.0f);
}

// Cues the table lists move the figures: a catch squashes the figure nearest the ball, the final whistle
// makes one kit cheer and the other slump. What played before the first frame drawn is old news.
TEST_F(AnimationPlayerTest, CuesSquashTheCatcherAndMakeTheKitsCheerOrSlump) {
    const auto figure = [this](const char* name, float z) -> engine::GameObject& {
        engine::GameObject& character = world.create_object(name);
        character.add_component<Animator>();
        character.transform().set_position({0.0f, 0.0f, z});
        engine::GameObject& model = world.create_object("Model", &character);
        model.add_component<engine::SkinnedMeshRenderer>();
        return model;
    };
    engine::GameObject& home = figure("Home", -8.0f);
    engine::GameObject& away = figure("Away", 8.0f);
    world.create_object("Ball").transform().set_position({0.5f, 1.5f, 7.0f});
    auto& sound = world.system<engine::Sound>();
    sound.play("final");
    world.tick();
    player.advance(world);
    EXPECT_EQ(player.humanoid_pose(home).root_offset.y, 0.0f) << "a cue from before the first frame";

    world.tick();
    sound.play("caught");
    player.advance(world);
    EXPECT_LT(player.humanoid_pose(away).body_scale.y, 0.95f);
    EXPECT_EQ(player.humanoid_pose(home).body_scale.y, 1.0f);

    world.tick(1.0);
    sound.play("final");
    for (int i = 0; i < 16; ++i) {
        player.advance(world);
        world.tick();
    }
    EXPECT_GT(player.humanoid_pose(home).root_offset.y, 0.2f) << "the winners jump";
    EXPECT_GT(angle_of(player.humanoid_pose(away), Joint::Head), 0.2f) << "the losers hang their heads";
}

// The logo waits for its delay, falls in from above and comes to rest; the button beats, never smaller
// than itself; an element of the same name elsewhere does not move.
TEST_F(AnimationPlayerTest, UiLoopsDropTheLogoInAndBeatTheButtonFromTheScenesStart) {
    engine::GameObject& menu = world.create_object("Menu");
    engine::GameObject& logo = world.create_object("Logo", &menu);
    engine::GameObject& go = world.create_object("Go", &menu);
    engine::GameObject& other = world.create_object("Logo", &world.create_object("Settings"));
    const auto at = [&](double seconds) {
        while (world.time().time < seconds) {
            world.tick();
            player.advance(world);
        }
    };
    at(0.2);
    EXPECT_TRUE(player.ui_motion(logo).hidden);
    at(0.7);
    EXPECT_FALSE(player.ui_motion(logo).hidden);
    EXPECT_GT(player.ui_motion(logo).offset.y, 50.0f);
    float smallest = 2.0f, largest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        at(world.time().time + 1.0 / 60.0);
        smallest = std::min(smallest, player.ui_motion(go).scale);
        largest = std::max(largest, player.ui_motion(go).scale);
    }
    EXPECT_EQ(player.ui_motion(logo).offset, glm::vec2(0.0f));
    EXPECT_NEAR(player.ui_motion(logo).scale, 1.0f, 1e-4f);
    EXPECT_GE(smallest, 1.0f);
    EXPECT_GT(largest, 1.03f);
    EXPECT_FALSE(player.ui_motion(other).hidden);
    EXPECT_EQ(player.ui_motion(other).scale, 1.0f);
}

} // namespace
