/*
 * Drives the tutorial's hints and text by setting the match's flags by hand, ticking the world and
 * reading what the tutorial shows. The kick-off, through StartTutorial, picks the hint for the
 * current step; after that each tick of running play refreshes the text and follows the finger's
 * gesture. The two sides meet in the match's fields: stopGame freezes the tutorial, goal hides the
 * text and ends a gesture, and pressDown and swipe tell a tap from a drag. The last test uses the
 * shipped scene instead, because there the order in which the match and the tutorial run matters.
 */
#include "game/support/GameScene.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest.h>
#include <optional>

using test::Game;
using test::GameScene;

namespace {

// Reads the hint object's own switch, whatever its parents' state, and needs a hint that is not
// null.
bool shown(const engine::Animator* hint) {
    return hint->game_object().active_self();
}

// A started tutorial level with play running, at the given step.
struct Playing : Game {
    // The stored step 0 makes the scene start in tutorial mode; the wanted step is then written
    // straight into the tutorial. No kick-off happens, so hints stay hidden until a test calls
    // StartTutorial. stopGame must be false or ticks would change nothing, and goal must be false
    // or the text would be hidden.
    explicit Playing(int step = 0) : Game({{"tutNum", 0}}) {
        scene.tutorial->tutNum = step;
        scene.match->stopGame = false;
        scene.match->goal = false;
    }
    Tutorial& tutorial() { return *scene.tutorial; }
    GameManager& match() { return *scene.match; }
};

} // namespace

TEST(Tutorial, StartsWithEveryHintHiddenAndNoText) {
    Game game;
    Tutorial& tutorial = *game.scene.tutorial;
    EXPECT_FALSE(shown(tutorial.tut01Anim));
    EXPECT_FALSE(shown(tutorial.tut03Anim));
    EXPECT_FALSE(shown(tutorial.tut04Anim));
    EXPECT_FALSE(tutorial.tutTxt->enabled());
    EXPECT_FALSE(tutorial.starAnim);
}

TEST(Tutorial, KickOffShowsTheHintOfTheStep) {
    struct Case {
        int step;
        bool first, rebound, pass;
    };
    // Only steps 0, 2 and 3 have a hint object. Step 1, step 4 and a number past the last step
    // show none, and starAnim then stays false.
    for (const Case c :
         {Case{0, true, false, false}, Case{1, false, false, false}, Case{2, false, true, false},
          Case{3, false, false, true}, Case{4, false, false, false}, Case{9, false, false, false}}) {
        SCOPED_TRACE(c.step);
        Playing game(c.step);
        game.tutorial().StartTutorial();
        EXPECT_EQ(shown(game.tutorial().tut01Anim), c.first);
        EXPECT_EQ(shown(game.tutorial().tut03Anim), c.rebound);
        EXPECT_EQ(shown(game.tutorial().tut04Anim), c.pass);
        EXPECT_EQ(game.tutorial().starAnim, c.first || c.rebound || c.pass);
    }
}

TEST(Tutorial, TheCountdownOfATutorialLevelShowsTheFirstHint) {
    Game game;
    game.scene.match->StartGame();
    // The two runs add up to 1.9 s and 2.1 s, on either side of the moment the countdown ends and
    // the hint appears.
    game.run_seconds(1.9);
    EXPECT_FALSE(shown(game.scene.tutorial->tut01Anim));
    game.run_seconds(0.2);
    EXPECT_TRUE(shown(game.scene.tutorial->tut01Anim));
    EXPECT_TRUE(game.scene.tutorial->tutTxt->enabled());
    EXPECT_EQ(game.scene.tutorial->tutTxt->text, "Score a goal");
}

TEST(Tutorial, HintTextFollowsTheStepWhilePlaying) {
    const std::pair<int, std::optional<const char*>> cases[] = {
        {0, "Score a goal"}, {1, "Score a goal"},         {2, "Use rebound"},
        {3, "Use pass"},     {4, "Win your first match"}, {6, std::nullopt}};
    for (const auto& [step, text] : cases) {
        SCOPED_TRACE(step);
        Playing game(step);
        // A marker text tells a written text from an untouched one: step 6 has no words of its
        // own, so the marker survives, though the text is still switched on.
        game.tutorial().tutTxt->text = "as before";
        game.world.tick();
        EXPECT_TRUE(game.tutorial().tutTxt->enabled());
        EXPECT_EQ(game.tutorial().tutTxt->text, text.value_or("as before"));
    }
}

TEST(Tutorial, TextHidesDuringAGoalAndOutsideTutorialMode) {
    Playing game;
    game.world.tick();
    EXPECT_TRUE(game.tutorial().tutTxt->enabled());
    game.match().goal = true;
    game.world.tick();
    EXPECT_FALSE(game.tutorial().tutTxt->enabled());
    // Visibility is worked out anew on each tick, so the text returns once the goal is over. It
    // has to be back before tutorialMode is cleared, or the last check would prove nothing.
    game.match().goal = false;
    game.world.tick();
    EXPECT_TRUE(game.tutorial().tutTxt->enabled());
    game.match().tutorialMode = false;
    game.world.tick();
    EXPECT_FALSE(game.tutorial().tutTxt->enabled());
}

TEST(Tutorial, StoppedPlayLeavesEverythingAsItIs) {
    Playing game;
    game.world.tick();
    // With play running, the goal would hide the text, the press would be taken up and step 0
    // would write its own words. The first tick has already switched the text on, so a change to
    // any of these would show.
    game.match().stopGame = true;
    game.match().goal = true;
    game.match().pressDown = true;
    game.tutorial().tutTxt->text = "paused";
    game.world.tick();
    EXPECT_TRUE(game.tutorial().tutTxt->enabled());
    EXPECT_EQ(game.tutorial().tutTxt->text, "paused");
    EXPECT_TRUE(game.match().pressDown);
    EXPECT_FALSE(game.tutorial().starAnim);
}

TEST(Tutorial, ATapWithoutADragKeepsTheHint) {
    Playing game;
    test::ScriptedPointer finger(game.world);
    game.tutorial().StartTutorial();
    engine::Animator& hint = *game.tutorial().tut01Anim;

    finger.press();
    // The tick takes pressDown up and clears it, so one press starts the gesture once.
    game.match().pressDown = true; // the finger landed on the pitch
    game.world.tick();
    EXPECT_TRUE(hint.get_bool("swipe"));
    EXPECT_FALSE(game.match().pressDown);

    // match.swipe was never set, so the release only ends the hint's "swipe" state; the hint
    // itself stays for another try.
    finger.release();
    game.world.tick();
    EXPECT_FALSE(hint.get_bool("swipe"));
    EXPECT_TRUE(shown(&hint));
}

TEST(Tutorial, AReleasedDragHidesEveryHint) {
    Playing game(2);
    test::ScriptedPointer finger(game.world);
    game.tutorial().StartTutorial();
    // Step 2 shows only the rebound hint. The other two are switched on by hand to prove that the
    // release hides all three, not just the step's own.
    game.tutorial().tut01Anim->game_object().set_active(true);
    game.tutorial().tut04Anim->game_object().set_active(true);
    finger.press();
    game.match().swipe = true;
    game.match().press = true;
    game.world.tick();
    EXPECT_TRUE(shown(game.tutorial().tut03Anim)); // still dragging

    // A release with swipe set counts as a finished drag: the hints go and swipe is cleared for
    // the next gesture. starAnim stays true, so it does not tell whether a hint is still visible.
    finger.release();
    game.world.tick();
    EXPECT_FALSE(shown(game.tutorial().tut01Anim));
    EXPECT_FALSE(shown(game.tutorial().tut03Anim));
    EXPECT_FALSE(shown(game.tutorial().tut04Anim));
    EXPECT_FALSE(game.match().swipe);
    EXPECT_TRUE(game.tutorial().starAnim);
}

// The hint at step 0 arms itself on the first press, even before the kick-off showed it.
TEST(Tutorial, TheFirstPressOfStepZeroArmsTheHint) {
    // StartTutorial is not called, so starAnim is still false and the press alone has to set it.
    Playing game;
    game.match().pressDown = true;
    game.world.tick();
    EXPECT_TRUE(game.tutorial().starAnim);
    EXPECT_TRUE(game.tutorial().tut01Anim->get_bool("swipe"));
    // A goal counts as the end of the gesture.
    game.match().goal = true;
    game.world.tick();
    EXPECT_FALSE(game.tutorial().tut01Anim->get_bool("swipe"));
}

// The hints pause with play: at the end of a tutorial match, won or lost, the text keeps its last state,
// and the result's overlay draws above it. On the shipped scene, whose match controller runs before the
// hints: the frame that ends the match stops the hints before they see the goal.
TEST(Tutorial, TheTextKeepsItsLastStateUnderTheResult) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        test::ShippedGame game({{"tutNum", 0}});
        GameManager& match = game.gm();
        game.kick_off();
        ASSERT_FALSE(match.stopGame);
        const engine::Text& text = *match.tutorial->tutTxt;
        EXPECT_TRUE(text.enabled());
        // What the ball's goal routine does one frame after the ball entered a goal.
        match.Goal();
        (won ? match.scorePlayer : match.scoreEnemy) = 1;
        // A single goal for either side decides this match, and the same winPanel shows both
        // results. The text was visible before the goal, so finding it still enabled means the
        // tutorial did not react to the goal.
        game.frames(3);
        ASSERT_TRUE(match.stopGame);
        ASSERT_TRUE(match.winPanel->active_self());
        EXPECT_TRUE(text.enabled());
        EXPECT_EQ(text.text, "Score a goal");
        // Both objects sit on layers, and the higher one is drawn later, so the hint needs the
        // smaller number.
        const auto* hint = text.game_object().get_component<engine::RectTransform>();
        const auto* result = match.winPanel->get_component<engine::RectTransform>();
        EXPECT_LT(hint->layer(), result->layer()) << "the result draws over the hint";
    }
}
