// Every shipped template played by the autoplay bot for a minute, as `rebound --headless --autoplay`
// plays it: after every physics step the ball is inside the pitch, and in play it flies level, at height
// 1.5 once a throw has raised it, and at exactly its flight speed while it is free; a result's score
// stands until the next match.

#include "app/Session.hpp"
#include "game/ball/Ball.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path assets = std::filesystem::path(REBOUND_SOURCE_DIR) / "assets";

// The pitch inside the walls: the side walls' faces at x = +-8 and the backs of the goals at z = +-16.2.
constexpr float wall_x = 8.0f;
constexpr float goal_back_z = 16.2f;
constexpr float flight_height = 1.5f;
constexpr float step_seconds = 0.02f;
constexpr int rise_steps = 30; // a thrown ball is at its flight height within this many steps

// Looks at the ball after every physics step (a system added after the physics world steps after it).
class BallWatch final : public engine::System {
public:
    explicit BallWatch(engine::World& world) : System(world) {}

    int steps = 0;
    int free_steps = 0; // steps checked for the flight speed
    std::vector<std::string> faults;

    void fixed_step(float) override {
        ++steps;
        Ball* ball = world().find_object_of_type<Ball>();
        GameManager* match = GameManager::instance.get();
        if (!ball || !match) {
            m_last = {};
            return;
        }
        const glm::vec3 p = ball->transform().position();
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        if (!finite || std::abs(p.x) > wall_x || std::abs(p.z) > goal_back_z || p.y < -0.05f ||
            p.y > flight_height + 1e-4f)
            fault("outside the pitch", p);

        const bool play = !match->stopGame;
        const bool free = play && !ball->inPlayer && !ball->inEnemy;
        if (play && std::abs(ball->transform().forward().y) > 1e-5f)
            fault("tilted, forward y " + std::to_string(ball->transform().forward().y), p);

        // Something put the ball elsewhere (the bounds of the pitch, a portal at its own height): a thrown
        // ball climbs back to its flight height from there.
        const float advance = glm::length(glm::vec2(p.x - m_last.at.x, p.z - m_last.at.z));
        const bool put_elsewhere = advance > ball->speed * step_seconds + 0.1f;
        const int raised =
            free && ball->hitBall && m_last.free && m_last.thrown && !put_elsewhere ? m_last.raised + 1 : 0;
        if (raised > rise_steps && std::abs(p.y - flight_height) > 1e-4f)
            fault("thrown but not at its flight height", p);

        // The flight speed: the speed of a free ball, and its advance over one step, unless something
        // put it elsewhere.
        const bool flying = free && !ball->falling && !ball->goal;
        if (flying) {
            const float expected = ball->goalS ? ball->goalspeed : ball->startSpeed;
            if (ball->speed != expected)
                fault("speed " + std::to_string(ball->speed) + " instead of " + std::to_string(expected), p);
            if (m_last.flying && m_last.speed == ball->speed) {
                ++free_steps;
                const float step = ball->speed * step_seconds;
                if (!put_elsewhere && std::abs(advance - step) > 1e-3f)
                    fault("advanced " + std::to_string(advance) + " instead of " + std::to_string(step), p);
            }
        }
        // A match's result is final until the next match.
        const int score = match->scorePlayer * 1000 + match->scoreEnemy;
        if (m_last.over && match->matchOver && score != m_last.score)
            fault("a goal after the result", p);
        m_last = {p, free, free && ball->hitBall, flying, raised, ball->speed, match->matchOver, score};
    }

private:
    struct Last {
        glm::vec3 at{0.0f};
        bool free = false, thrown = false, flying = false;
        int raised = 0;
        float speed = 0.0f;
        bool over = false;
        int score = 0;
    };

    void fault(const std::string& what, glm::vec3 p) {
        if (faults.size() >= 5)
            return;
        std::ostringstream out;
        out << "frame " << world().time().frame_count << ": " << what << " at (" << p.x << ", " << p.y << ", "
            << p.z << ")";
        faults.push_back(out.str());
    }

    Last m_last;
};

// "levels/level_01.json"... every template of a folder of the assets, in name order.
std::vector<std::string> templates(const char* folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(assets / folder))
        if (entry.path().extension() == ".json")
            found.push_back(std::string(folder) + "/" + entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST(AutoplayOnEveryTemplate, TheBallFliesLevelAtItsSpeedInsideThePitchForAMinuteOfPlay) {
    std::vector<std::string> files = templates("tutorial");
    const std::vector<std::string> levels = templates("levels");
    ASSERT_GE(files.size(), 1u);
    ASSERT_GE(levels.size(), 15u);
    files.insert(files.end(), levels.begin(), levels.end());

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Options options;
        options.data = assets.string();
        options.scene = "game";
        options.headless = true;
        options.autoplay = true;
        options.seed = 11;
        options.frames = 1 + 120 + 120 + 3600; // the start panel, the countdown, a minute of play
        options.test_level = file;             // that template, under the rules of its kind
        const auto session = Session::open(options);
        ASSERT_TRUE(session);
        session->world().log().set_echo(false);
        auto& watch = session->world().add_system<BallWatch>();
        while (!session->done()) {
            session->world().tick(engine::World::headless_frame_seconds);
            ASSERT_TRUE(session->after_frame());
        }
        EXPECT_GE(watch.steps, 2500); // a goal's slow motion takes fewer steps
        EXPECT_GT(watch.free_steps, 500) << "the ball flew free for ten seconds at least";
        for (const std::string& fault : watch.faults)
            ADD_FAILURE() << fault;
    }
}
