// Every regular level template of the game's assets, as the level manager instantiates it: a ball thrown
// from the player's spot flies a minute of game time, rebounding off whatever the level holds, and after
// every physics step it is still inside the playable box, inside the walls and no higher than its flight
// height.

#include "game/support/TemplateWorld.hpp"

#include <cmath>
#include <sstream>

namespace {

// The playable box the ball keeps itself in, and the faces inside it that hold it: the side walls and the
// backs of the goals at |z| = 16.2 (world units). Past the back of the opponent's goal the box is the
// limit: the heading a goal gives the next rebound points toward +z, which can carry the ball through that
// wall until the end bound puts it back.
constexpr float box_x = 9.0f;
constexpr float box_z = 20.0f;
constexpr float wall_x = 8.0f;
constexpr float goal_back_z = 16.2f;
constexpr float flight_height = 1.5f;
constexpr float end_wall_z = 15.5f; // the faces of the end walls beside each goal...
constexpr float pocket_x = 3.0f;    // ...and of their ends at the goal's sides

// Looks at the ball at the start of every physics step, that is after the last step and its trigger calls.
class BallWatch : public engine::Component {
public:
    static constexpr std::string_view type_name = "BallWatch";
    static constexpr int execution_order = -1000; // before the ball moves

    explicit BallWatch(const Ball& ball) : m_ball(ball) {}

    int steps = 0;
    float travelled = 0.0f;
    std::vector<std::string> faults; // the first few, with the step and the position

protected:
    void fixed_update() override {
        const glm::vec3 p = m_ball.transform().position();
        if (steps > 0)
            travelled += glm::distance(p, m_last);
        m_last = p;
        ++steps;
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        const bool in_box = std::abs(p.x) <= box_x && std::abs(p.z) <= box_z;
        const bool on_pitch = p.z > goal_back_z || (std::abs(p.x) <= wall_x && p.z >= -goal_back_z);
        const bool in_height = p.y >= 0.0f && p.y <= flight_height;
        if ((!finite || !in_box || !on_pitch || !in_height) && faults.size() < 3) {
            std::ostringstream out;
            out << "step " << steps << ": (" << p.x << ", " << p.y << ", " << p.z << ")"
                << (in_box ? "" : " outside the box") << (on_pitch ? "" : " behind a wall");
            faults.push_back(out.str());
        }
    }

private:
    const Ball& m_ball;
    glm::vec3 m_last{0.0f};
};

} // namespace

TEST(TemplateFlight, AThrownBallStaysOnThePitchOfEveryRegularTemplateForAMinute) {
    test::GameAssets game;
    const std::vector<std::string> files = game.files("levels");
    ASSERT_GE(files.size(), 15u);
    for (const std::string& file : files) {
        // Straight at the opponent's goal, and across the pitch both ways.
        for (const float heading : {0.0f, 20.0f, -35.0f, 60.0f, -75.0f}) {
            SCOPED_TRACE(file + " at heading " + std::to_string(heading));
            test::TemplateWorld level(game, file);
            ASSERT_TRUE(level.ball && level.player);
            const glm::vec3 spot = level.player->transform().position();
            level.throw_from({spot.x, 0.0f, spot.z + 1.0f}, heading);
            auto& watch = level.ball->game_object().add_component<BallWatch>(*level.ball);

            while (level.world.time().time < 60.0)
                level.world.tick(0.02);

            EXPECT_GE(watch.steps, 2990);
            EXPECT_TRUE(watch.faults.empty()) << watch.faults.front();
            // It kept flying: a minute at flight speed, less the slower goal speed after goals.
            EXPECT_GT(watch.travelled, 20.0f * level.ball->startSpeed);
        }
    }
}

// The pocket of each goal, between the goal's back wall and the end walls beside it: a ball sent along
// it toward the side leaves by the pocket's mouth, never out behind an end wall.
TEST(TemplateFlight, ABallAlongAGoalPocketStaysOnThePitch) {
    test::GameAssets game;
    for (const std::string& file : game.files("levels")) {
        for (const float side : {1.0f, -1.0f}) {
            for (const float end : {1.0f, -1.0f}) {
                SCOPED_TRACE(file + " side " + std::to_string(side) + " end " + std::to_string(end));
                test::TemplateWorld level(game, file);
                ASSERT_TRUE(level.ball);
                // Just inside the back wall's face, heading for the side a little toward the back.
                level.throw_from({side * 2.9f, 0.0f, end * 16.12f}, side * (90.0f - end * 3.0f));
                for (int step = 0; level.world.time().time < 5.0; ++step) {
                    level.world.tick(0.02);
                    const glm::vec3 p = level.ball->transform().position();
                    const bool behind_an_end_wall = std::abs(p.x) > pocket_x && std::abs(p.z) > end_wall_z;
                    ASSERT_TRUE(std::abs(p.x) <= wall_x && std::abs(p.z) <= goal_back_z &&
                                !behind_an_end_wall)
                        << "step " << step << ": (" << p.x << ", " << p.z << ")";
                }
            }
        }
    }
}
