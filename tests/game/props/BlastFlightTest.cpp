// A bomb blast on the shipped templates: every character it throws is seen flying off and coming down
// over the arena during its knock-out, instead of leaving the view at hundreds of units a second.

#include "game/props/Bomba.hpp"
#include "game/support/ShippedGame.hpp"

#include <gtest/gtest.h>

TEST(BlastFlight, AThrownCharacterStaysInTheArenasViewWhileKnockedOut) {
    const test::GameAssets assets;
    int blasts = 0;
    for (std::size_t i = 0; i < assets.files("levels").size(); ++i) {
        const std::vector<std::string> files = assets.files("levels");
        for (int b = 0;; ++b) {
            test::ShippedGame game({{"tutNum", 5}, {"lvlCount", static_cast<int>(i)}});
            std::vector<Bomba*> bombs = game.world.find_objects_of_type<Bomba>();
            if (b >= static_cast<int>(bombs.size()))
                break;
            SCOPED_TRACE(testing::Message() << files[i] << ", bomb " << b);
            ++blasts;
            game.kick_off();
            GameManager& gm = game.gm();
            Bomba& bomb = *bombs[static_cast<std::size_t>(b)];
            bomb.ActivateBomba();
            const glm::vec3 at = bomb.transform().position();
            const bool player_side = at.z < 0.0f;
            // The side's character stands 3 units from the bomb, toward the middle of the pitch.
            engine::Transform& character = player_side ? gm.player->transform() : gm.enemy->transform();
            const glm::vec3 toward = glm::normalize(glm::vec3(-at.x, 0.0f, -at.z));
            const glm::vec3 start{at.x + 3.0f * toward.x, 1.0f, at.z + 3.0f * toward.z};
            character.set_position(start);
            gm.ball->inPlayer = gm.ball->inEnemy = false;
            gm.ball->transform().set_position(at);
            game.frames(1);
            ASSERT_TRUE(player_side ? gm.player->outThis : gm.enemy->outThis);
            // The ball goes out of the way: passing the thrown player it would be caught and stop it.
            gm.ball->transform().set_position({0.0f, 0.0f, 14.0f});
            gm.ball->inEnemy = true;
            float farthest = 0.0f, highest = -1e9f;
            bool inside = true;
            for (int frame = 0; frame < 295; ++frame) { // the knock-out, short of the recovery
                game.world.tick();
                const glm::vec3 p = character.position();
                farthest =
                    std::max(farthest, glm::distance(glm::vec2(p.x, p.z), glm::vec2(start.x, start.z)));
                highest = std::max(highest, p.y);
                inside &= std::abs(p.x) < 10.0f && std::abs(p.z) < 18.0f && p.y > -15.0f && p.y < 12.0f;
            }
            EXPECT_TRUE(inside) << "ended at " << character.position().x << ", " << character.position().y
                                << ", " << character.position().z;
            EXPECT_GT(farthest, 1.0f) << "thrown";
            EXPECT_GT(highest, start.y + 0.2f) << "off its feet";
        }
    }
    EXPECT_GE(blasts, 6);
}
