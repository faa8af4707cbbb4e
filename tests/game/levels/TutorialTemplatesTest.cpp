// The tutorial templates of the shipped game: steps 2 to 4 each play a template of their own, with the
// hint of the step and a pitch built around its idea, and each won step leads on to the next one, the
// last to the first regular level.

#include "game/characters/Helpers.hpp"
#include "game/levels/Tutorial.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

namespace {

bool shown(const engine::Animator* hint) {
    return hint && hint->game_object().active_in_hierarchy();
}

int helpers_on_side(engine::World& world, bool playerSide) {
    int count = 0;
    for (const Helpers* helper : world.find_objects_of_type<Helpers>())
        count += helper->pTeam == playerSide;
    return count;
}

} // namespace

TEST(TutorialTemplates, StepsTwoToFourEachPlayTheirOwnTemplateAndLeadOn) {
    struct Case {
        int step;
        const char* level;
        const char* text;
        int hint; // 3 or 4: which hint object shows at kick-off; 0 none
        const char* next;
    };
    const Case cases[] = {
        {2, "tutorial_02", "Use rebound", 3, "tutorial_03"},
        {3, "tutorial_03", "Use pass", 4, "tutorial_04"},
        {4, "tutorial_04", "Win your first match", 0, "level_01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        test::ShippedGame game({{"tutNum", c.step}});
        GameManager& gm = game.gm();
        ASSERT_TRUE(gm.tutorialMode);
        ASSERT_EQ(game.levels().currentLvl->name(), c.level);
        game.kick_off();
        Tutorial& tutorial = *gm.tutorial;
        EXPECT_EQ(tutorial.tutTxt->text, c.text);
        EXPECT_TRUE(tutorial.tutTxt->enabled());
        EXPECT_EQ(shown(tutorial.tut03Anim), c.hint == 3);
        EXPECT_EQ(shown(tutorial.tut04Anim), c.hint == 4);
        EXPECT_FALSE(shown(tutorial.tut01Anim));

        gm.Goal();
        gm.scorePlayer = gm.curGoal;
        game.frames(100); // the win, then 1.5 s on the next match
        EXPECT_EQ(game.levels().currentLvl->name(), c.next);
        EXPECT_EQ(gm.tutorialMode, c.step < 4);
    }
}

TEST(TutorialTemplates, EachStepsPitchIsBuiltAroundItsIdea) {
    {
        SCOPED_TRACE("rebound");
        test::ShippedGame game({{"tutNum", 2}});
        // A block screens the goal from the kick-off spot: the way in is off a side wall.
        const glm::vec3 from = game.gm().ball->transform().position() + glm::vec3(0.0f, 1.5f, 0.0f);
        const glm::vec3 goal{0.0f, 1.5f, 15.6f};
        const auto hit = game.world.system<engine::Physics>().raycast(
            from, glm::normalize(goal - from), glm::distance(goal, from), game.gm().ball->collisionMask);
        ASSERT_TRUE(hit && hit->object);
        EXPECT_TRUE(hit->object->compare_tag("Block")) << hit->object->name();
        EXPECT_EQ(helpers_on_side(game.world, true) + helpers_on_side(game.world, false), 0);
    }
    {
        SCOPED_TRACE("pass");
        test::ShippedGame game({{"tutNum", 3}});
        game.frames(1);
        EXPECT_GE(helpers_on_side(game.world, true), 1) << "a team-mate to pass to";
        EXPECT_EQ(helpers_on_side(game.world, false), 0);
    }
    {
        SCOPED_TRACE("first match");
        test::ShippedGame game({{"tutNum", 4}});
        game.frames(1);
        EXPECT_GE(helpers_on_side(game.world, false), 1) << "an opponent's helper, as in the levels";
    }
}
