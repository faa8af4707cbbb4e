// The rings of the player's side: one under the player's character's figure, brighter while it holds the
// ball, a smaller one under each team-mate, and none under the opponent or its helpers, on a level with
// helpers of both sides; and one round the aim marker while the player aims.

#include "game/characters/SideMarks.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/support/ScreenFinger.hpp"
#include "game/support/ShippedGame.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/graphics/SpriteRenderer.hpp"

#include <algorithm>

namespace {

// A copy of what one ring showed in a frame, so a colour read before a later frame can still be
// compared with the one after it.
struct Ring {
    glm::vec3 at;
    float across;
    engine::Color color;
};

// Reads only active children, since a ring that is not wanted is expected to be switched off, not
// removed. Each active child must carry a SpriteRenderer, as the pointer is used unchecked. The
// result keeps the order of the children, and the first test takes the front one as the player's
// ring.
std::vector<Ring> rings_shown(const SideMarks& marks) {
    std::vector<Ring> shown;
    for (const engine::GameObject* ring : marks.game_object().children())
        if (ring->active_self()) {
            const auto* sprite = ring->get_component<engine::SpriteRenderer>();
            shown.push_back({ring->transform().position(), sprite->size.x, sprite->color});
        }
    return shown;
}

// The place of the skinned figure, not of the character's own object, because the ring belongs
// under the figure. The character needs a SkinnedMeshRenderer on itself or below.
glm::vec3 feet_of(const engine::Component& character) {
    return character.game_object()
        .get_component_in_children<engine::SkinnedMeshRenderer>()
        ->transform()
        .position();
}

// Height is left out, so a ring may lie a little above or below the feet. The width must match
// exactly: it tells a player's, a mate's and a marker's ring apart when they share a spot.
bool ring_under(const std::vector<Ring>& rings, const glm::vec3& feet, float across) {
    return std::any_of(rings.begin(), rings.end(), [&](const Ring& ring) {
        return std::abs(ring.at.x - feet.x) < 1e-3f && std::abs(ring.at.z - feet.z) < 1e-3f &&
               ring.across == across;
    });
}

} // namespace

TEST(SideMarks, TheyRingThePlayerAndItsTeamMatesAndNobodyOfTheOtherSide) {
    // Level 6 has a helper on the player's side and two on the opponent's.
    test::ShippedGame game({{"tutNum", 5}, {"lvlCount", 5}});
    game.kick_off();
    const auto* marks = game.world.find_object_of_type<SideMarks>();
    ASSERT_NE(marks, nullptr);
    EXPECT_TRUE(marks->game_object().in_presentation());

    int mates = 0;
    int others = 0;
    for (const Helpers* helper : game.world.find_objects_of_type<Helpers>())
        (helper->game_object().name() == "PlayerHelper" ? mates : others) += 1;
    // With no helper on one of the sides, the checks below would pass without proving anything
    // about it.
    ASSERT_GT(mates, 0);
    ASSERT_GT(others, 0);

    // The ball away from the player's character, out of its reach.
    Ball& ball = *game.gm().ball;
    ball.inPlayer = false;
    ball.playerOut = true;
    ball.transform().set_position({0.0f, 0.0f, -3.0f});
    game.frames(1);
    // The frame must not have handed the ball back, or the idle colour read below would be the
    // holding one.
    ASSERT_FALSE(ball.inPlayer);
    std::vector<Ring> rings = rings_shown(*marks);
    // The exact count is what rules out the other side: with one mate it is 2, and the position
    // checks below account for both.
    EXPECT_EQ(static_cast<int>(rings.size()), 1 + mates) << "none under the other side";
    EXPECT_TRUE(ring_under(rings, feet_of(*game.gm().player), marks->size));
    for (const Helpers* helper : game.world.find_objects_of_type<Helpers>()) {
        if (helper->game_object().name() == "PlayerHelper") {
            EXPECT_TRUE(ring_under(rings, feet_of(*helper), marks->mateSize));
        }
    }
    EXPECT_LT(marks->mateSize, marks->size);
    const engine::Color idle = rings.front().color;

    // Brighter while the player's character holds the ball.
    ball.inPlayer = true;
    // The flag alone changes no ring; a frame has to run before the colours are read again.
    game.frames(1);
    rings = rings_shown(*marks);
    ASSERT_FALSE(rings.empty());
    const engine::Color holding = rings.front().color;
    EXPECT_GT(holding.a, idle.a);
    EXPECT_GT(holding.r + holding.g + holding.b, idle.r + idle.g + idle.b);
}

TEST(SideMarks, ARingRimsTheAimMarkerWhileThePlayerAims) {
    test::ShippedGame game({{"tutNum", 5}, {"lvlCount", 0}});
    test::ScreenFinger finger;
    auto& pointer = game.world.system<engine::Pointer>();
    pointer.set_source(&finger);
    game.kick_off();
    const auto* marks = game.world.find_object_of_type<SideMarks>();
    ASSERT_NE(marks, nullptr);
    const PlayerController& player = *game.gm().player;
    ASSERT_TRUE(game.gm().ball->inPlayer);
    // Reads the marker and the rings anew on each call, so the same check serves before and during
    // the aim.
    const auto marker_ringed = [&] {
        const glm::vec3 marker = player.point->transform().position();
        return ring_under(rings_shown(*marks), marker, marks->markerSize);
    };
    EXPECT_FALSE(marker_ringed()) << "no ring while the player holds the ball without aiming";

    const glm::vec3 at = player.transform().position();
    const glm::vec3 beside{at.x + 3.0f, 0.0f, at.z - 1.0f};
    finger.next(test::ScreenFinger::Act::Down, beside);
    game.frames(1);
    for (int i = 1; i <= 4; ++i) {
        // The drag is relative to the press: the fourth step ends at beside + (2, 0, 6), the very
        // point where the finger lifts below, so the release adds no movement of its own.
        finger.next(test::ScreenFinger::Act::Move,
                    beside + glm::vec3(0.5f, 0.0f, 1.5f) * static_cast<float>(i));
        game.frames(1);
    }
    EXPECT_TRUE(marker_ringed()) << "the marker's disc is rimmed while the player aims";
    // Kept from before the throw, because the last check asks about this spot even if the marker
    // has moved since.
    const glm::vec3 aimed_at = player.point->transform().position();

    finger.next(test::ScreenFinger::Act::Up, beside + glm::vec3(2.0f, 0.0f, 6.0f));
    game.frames(2);
    EXPECT_FALSE(ring_under(rings_shown(*marks), aimed_at, marks->markerSize)) << "gone with the throw";
    // The finger is declared after the game and so is destroyed before it; the pointer has to let
    // go of it first.
    pointer.set_source(nullptr);
}
