/*
 * Checks an animator that has been given nothing to play, so that what is tested is its store of
 * named parameters. Triggers are tallied by name and used up one take at a time, while bools and
 * floats can be read before they were ever set. Both tests build a world of their own, so no
 * parameter carries over.
 */
#include "platform/anim/Animator.hpp"

#include "platform/core/World.hpp"

#include <gtest/gtest.h>

using engine::Animator;
using engine::World;

TEST(Animator, TriggersAreCountedUntilTaken) {
    World world;
    auto& anim = world.create_object("Player").add_component<Animator>();
    EXPECT_FALSE(anim.take_trigger("hit"));

    anim.set_trigger("hit");
    anim.set_trigger("hit");
    anim.set_trigger("fly");
    // Two sets make a count of 2, so two takes succeed and the third finds nothing.
    EXPECT_EQ(anim.pending_triggers("hit"), 2);
    EXPECT_TRUE(anim.take_trigger("hit"));
    EXPECT_TRUE(anim.take_trigger("hit"));
    EXPECT_FALSE(anim.take_trigger("hit"));
    EXPECT_EQ(anim.pending_triggers("fly"), 1);

    anim.set_trigger("win");
    anim.set_trigger("win");
    // A reset drops the whole count, not one of the two, and leaves the "fly" set earlier in
    // place.
    anim.reset_trigger("win");
    EXPECT_FALSE(anim.take_trigger("win"));
    EXPECT_TRUE(anim.take_trigger("fly"));
}

TEST(Animator, ParametersNeedNoDeclarationAndStaySeparateByKind) {
    World world;
    auto& anim = world.create_object("Player").add_component<Animator>();
    EXPECT_FALSE(anim.get_bool("run"));
    EXPECT_EQ(anim.get_float("move"), 0.0f);

    anim.set_bool("run", true);
    anim.set_float("move", -1.0f);
    anim.set_float("side", 1.0f);
    anim.set_float("move", 1.0f);
    EXPECT_TRUE(anim.get_bool("run"));
    EXPECT_EQ(anim.get_float("move"), 1.0f);
    EXPECT_EQ(anim.get_float("side"), 1.0f);
    // A bool and a float of one name are two parameters.
    EXPECT_EQ(anim.get_float("run"), 0.0f);
    EXPECT_FALSE(anim.get_bool("move"));

    // Parameters keep their values while the animator is off (the crowd switches animators on and off).
    anim.set_enabled(false);
    anim.set_bool("run", false);
    anim.set_trigger("hit");
    EXPECT_FALSE(anim.get_bool("run"));
    EXPECT_TRUE(anim.take_trigger("hit"));
}
