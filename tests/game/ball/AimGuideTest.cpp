// The aim guide against the ball it guides: on every template of the game's assets, for a fan of aims from
// the player's spot, the first rebound the guide's line shows is where the thrown ball then turns. And the
// line itself: it starts at the ball, ends a short stretch past the rebound, shows only while the player
// aims with the guide on, and fades after the throw.

#include "game/ball/AimGuide.hpp"

#include "game/props/Moving.hpp"
#include "game/settings/PlayerSettings.hpp"
#include "game/support/ShippedGame.hpp"
#include "game/support/TemplateWorld.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/storage/Prefs.hpp"

#include <cmath>
#include <optional>

namespace {

constexpr float agreement = 0.05f; // world units, on the pitch

// Notes where the ball turns: watched before every physics step, a change of facing since the step before
// happened either before that step's advance (the turn is where the step began) or after it (where it
// ended). And where it enters a goal or a portal.
class TurnWatch : public engine::Component {
public:
    static constexpr std::string_view type_name = "TurnWatch";
    static constexpr int execution_order = -1000; // before the ball moves

    std::optional<glm::vec3> first_turn;
    const engine::GameObject* entered = nullptr; // the first goal or portal entered, before any turn
    glm::vec3 entered_at{0.0f};

protected:
    void fixed_update() override {
        const engine::Transform& t = transform();
        const glm::vec3 at{t.position().x, 0.0f, t.position().z};
        const glm::vec3 facing = t.forward();
        if (m_seen && !first_turn && glm::distance(facing, m_facing) > 1e-4f) {
            const glm::vec3 moved = at - m_at;
            const bool turned_first = glm::dot(moved, facing) > glm::dot(moved, m_facing);
            first_turn = turned_first ? m_at : at;
        }
        m_seen = true;
        m_at = at;
        m_facing = facing;
    }

    void on_trigger_enter(engine::Collider& other) override {
        const engine::GameObject& volume = other.game_object();
        const bool takes_over = volume.compare_tag("PlayerGoal") || volume.compare_tag("EnemyGoal") ||
                                volume.compare_tag("Portal");
        // A portal may have moved the ball on already: where the step took it from where it began.
        if (takes_over && !entered && !first_turn && m_seen) {
            const Ball* ball = get_component<Ball>();
            entered = &volume;
            entered_at = m_at + m_facing * (ball->speed * world().time().fixed_delta);
            entered_at.y = 0.0f;
        }
    }

private:
    bool m_seen = false;
    glm::vec3 m_at{0.0f};
    glm::vec3 m_facing{0.0f};
};

std::vector<std::string> every_template(const test::GameAssets& game) {
    std::vector<std::string> files = game.files("levels");
    for (const std::string& file : game.files("tutorial"))
        files.push_back(file);
    return files;
}

// A template with its moving obstacles held still too: the line shows the pitch as it stands at the throw.
struct GuidedLevel {
    GuidedLevel(test::GameAssets& game, const std::string& file) : level(game, file) {
        for (Moving* mover : level.world.find_objects_of_type<Moving>())
            mover->set_enabled(false);
        guide = &level.world.create_object("AimGuide").add_component<AimGuide>();
    }
    test::TemplateWorld level;
    AimGuide* guide = nullptr;
};

} // namespace

TEST(AimGuide, TheFirstReboundOfTheLineIsWhereTheThrownBallTurnsOnEveryTemplate) {
    test::GameAssets game;
    const std::vector<std::string> files = every_template(game);
    ASSERT_GE(files.size(), 15u);
    for (const std::string& file : files) {
        for (const float heading : {-70.0f, -45.0f, -20.0f, 0.0f, 10.0f, 30.0f, 55.0f, 80.0f}) {
            SCOPED_TRACE(file + " at heading " + std::to_string(heading));
            GuidedLevel guided(game, file);
            test::TemplateWorld& level = guided.level;
            ASSERT_TRUE(level.ball && level.player);
            const glm::vec3 spot = level.player->transform().position();
            // Held in the player's hands, aimed along the heading: what the guide shows then.
            level.ball->transform().set_position({spot.x, 0.0f, spot.z + 1.0f});
            level.ball->inPlayer = true;
            level.world.tick(0.02);
            level.ball->transform().set_rotation(engine::heading_rotation(heading));
            AimGuide::Trace shown;
            guided.guide->trace(*level.ball, shown);
            ASSERT_TRUE(shown.rebound || shown.volume) << "the line meets nothing";

            level.throw_from(level.ball->transform().position(), heading);
            auto& watch = level.ball->game_object().add_component<TurnWatch>();
            while (!watch.first_turn && !watch.entered && level.world.time().time < 5.0)
                level.world.tick(0.02);
            if (shown.rebound && !shown.volume) {
                ASSERT_TRUE(watch.first_turn) << "the ball never turned";
                EXPECT_EQ(watch.entered, nullptr) << "the ball entered " << watch.entered->name();
                EXPECT_LT(glm::distance(*watch.first_turn, *shown.rebound), agreement)
                    << "line (" << shown.rebound->x << ", " << shown.rebound->z << "), ball ("
                    << watch.first_turn->x << ", " << watch.first_turn->z << ")";
            } else if (!shown.rebound) {
                // Straight into a goal or a portal: the line ends where the ball enters it.
                ASSERT_EQ(watch.entered, shown.volume) << "the ball took another way";
                EXPECT_LT(glm::distance(watch.entered_at, shown.corners.back()), agreement);
            }
        }
    }
}

namespace {

int dots_shown(const AimGuide& guide) {
    int shown = 0;
    for (const engine::GameObject* dot : guide.game_object().children())
        shown += dot->active_self() ? 1 : 0;
    return shown;
}

float first_dot_alpha(const AimGuide& guide) {
    for (const engine::GameObject* dot : guide.game_object().children())
        if (dot->active_self())
            return dot->get_component<engine::SpriteRenderer>()->color.a;
    return 0.0f;
}

} // namespace

TEST(AimGuide, ShowsWhileThePlayerAimsWithTheSettingOnAndFadesAfterTheThrow) {
    test::ShippedGame game({{"tutNum", 5}});
    game.kick_off();
    auto* guide = game.world.find_object_of_type<AimGuide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->game_object().in_presentation());
    Ball& ball = *game.gm().ball;
    const glm::vec3 spot = game.gm().player->transform().position();
    ball.transform().set_position({spot.x, 0.0f, spot.z + 1.0f});
    ball.inPlayer = true;
    game.frames(1);
    EXPECT_EQ(dots_shown(*guide), 0) << "held without a drag, nothing is aimed";

    game.gm().press = true;
    game.frames(1);
    const int aiming = dots_shown(*guide);
    EXPECT_GT(aiming, 5);

    player_settings::set(game.world, player_settings::aim_guide_key, false);
    game.frames(2);
    EXPECT_EQ(dots_shown(*guide), 0) << "turned off in the settings";
    player_settings::set(game.world, player_settings::aim_guide_key, true);
    game.frames(1);
    EXPECT_EQ(dots_shown(*guide), aiming);
    const float full = first_dot_alpha(*guide);

    // Thrown: the line stays where it lay, fading, and is gone within its fade time.
    game.gm().press = false;
    ball.inPlayer = false;
    game.frames(6);
    EXPECT_EQ(dots_shown(*guide), aiming);
    EXPECT_LT(first_dot_alpha(*guide), full);
    game.frames(static_cast<int>(guide->fadeSeconds * 60.0f));
    EXPECT_EQ(dots_shown(*guide), 0);
}
