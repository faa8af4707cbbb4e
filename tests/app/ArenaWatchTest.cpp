#include "app/ArenaWatch.hpp"

#include "game/support/GameScene.hpp"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> watch_lines(engine::World& world) {
    std::vector<std::string> lines;
    for (const std::string& line : world.log().recent())
        if (line.starts_with("arena check: "))
            lines.push_back(line);
    return lines;
}

} // namespace

// Each stretch off the pitch is one line when it begins and one when it ends, seen at the physics step
// that first finds it, however many steps it lasts.
TEST(ArenaWatch, LogsEachStretchOffThePitchOnceAtItsStartAndEnd) {
    test::Game game({{"tutNum", 5}});
    game.world.add_system<ArenaWatch>();
    Ball& ball = *game.scene.match->ball;
    const struct {
        glm::vec3 at;
        const char* logged; // empty: nothing new
    } steps[] = {
        {{0, 1.5f, -4}, ""},
        {{8.8f, 1.5f, 2}, "the ball is off the pitch at (8.80, 1.50, 2.00)"},
        {{8.7f, 1.5f, 2}, ""},
        {{0, 1.5f, 0}, "the ball is back on the pitch"},
        {{0, 7, 0}, "the ball is off the pitch at (0.00, 7.00, 0.00)"}, // (a stopped ball never sinks below)
        {{0, 1.5f, 0}, "the ball is back on the pitch"},
        {{1, 1.5f, 17}, "the ball is off the pitch at (1.00, 1.50, 17.00)"},
        {{0, std::nanf(""), 0}, ""},
    };
    std::size_t seen = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.logged);
        game.world.log().clear_recent();
        ball.transform().set_position(step.at);
        testing::internal::CaptureStderr();
        game.world.tick(0.02); // one physics step
        const std::string err = testing::internal::GetCapturedStderr();
        const auto lines = watch_lines(game.world);
        // The soak reads stderr, which shows the line whether or not the log is shown there.
        EXPECT_EQ(err, lines.empty() ? "" : lines[0] + "\n");
        if (*step.logged) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(step.logged), std::string::npos) << lines[0];
            ++seen;
        } else {
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }
    EXPECT_EQ(seen, 5u);
}
