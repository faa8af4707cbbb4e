#include "platform/data/Replay.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Replay;
using Kind = Replay::Event::Kind;

Replay sample() {
    Replay replay;
    replay.program = "1.2.3";
    replay.seed = 18446744073709551615ull;
    replay.scene = "game";
    replay.size = {540, 960};
    replay.safe_area = glm::ivec4(40, 0, 20, 0);
    replay.fitted_views = true;
    replay.store = {{"lvlCount", 3}, {"tutNum", 5}};
    replay.frames = 130;
    Replay::Event click{61, Kind::Click, {}, "UI/StartPanel/StartButton", 0.0, {}};
    Replay::Event press{90, Kind::Press, {270.1f, 300.33f}, {}, 0.0, {}};
    Replay::Event move{91, Kind::Move, {1.0f / 3.0f, 1e-7f}, {}, 0.0, {}};
    Replay::Event key{95, Kind::KeyClick, {}, "UI/PausePanel/ResumeButton", 0.0, {}};
    Replay::Event slow{96, Kind::FrameTime, {}, {}, 0.0171234567891, {}};
    Replay::Event resized{97, Kind::Screen, {}, {}, 0.0, {1080, 1920}};
    Replay::Event release{98, Kind::Release, {270.1f, 700.0f}, {}, 0.0, {}};
    Replay::Event touch{99, Kind::Press, {12.5f, 800.0f}, {}, 0.0, {}, true};
    replay.events = {click, press, move, key, slow, resized, release, touch};
    replay.checkpoints = {{60, 0x0123456789abcdefull}, {120, 42}};
    replay.final_hash = 0xfedcba9876543210ull;
    replay.report = {"frame 1  tutorial", "frame 121  countdown"};
    return replay;
}

TEST(Replay, ReadsBackWhatItWrote) {
    const Replay written = sample();
    std::string error;
    const auto read = Replay::parse(written.to_text(), "1.2.3", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, written.seed);
    EXPECT_EQ(read->scene, "game");
    EXPECT_EQ(read->size, written.size);
    EXPECT_EQ(read->safe_area, written.safe_area);
    EXPECT_TRUE(read->fitted_views);
    EXPECT_EQ(read->store, written.store);
    ASSERT_EQ(read->events.size(), written.events.size());
    for (std::size_t i = 0; i < written.events.size(); ++i) {
        const auto& a = written.events[i];
        const auto& b = read->events[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.kind, b.kind) << i;
        // Bit for bit: a pixel off by one ulp plays another match.
        EXPECT_EQ(a.at, b.at) << i;
        EXPECT_EQ(a.target, b.target) << i;
        EXPECT_EQ(a.seconds, b.seconds) << i;
        EXPECT_EQ(a.size, b.size) << i;
        EXPECT_EQ(a.by_finger, b.by_finger) << i << ": a finger's press plays differently from a mouse's";
    }
    EXPECT_EQ(read->checkpoints, written.checkpoints);
    EXPECT_EQ(read->frames, 130);
    EXPECT_EQ(read->final_hash, written.final_hash);
    EXPECT_EQ(read->report, written.report);
}

std::string replace_once(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Every damaged replay is refused with one line that says what is wrong, never read as a replay.
TEST(Replay, RefusesDamagedReplaysInOneLineEach) {
    const std::string good = sample().to_text();
    const std::size_t end_line = good.rfind("{\"end\"");
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"an older format", replace_once(good, "{\"replay\":2", "{\"replay\":1"),
         "a replay of format 1; this rebound reads format 2"},
        {"a newer format", replace_once(good, "{\"replay\":2", "{\"replay\":3"), "format 3"},
        {"another program", replace_once(good, "\"1.2.3\"", "\"1.2.4\""), "recorded by rebound 1.2.4"},
        {"cut before its end line", good.substr(0, end_line), "cut short"},
        {"cut inside a line", good.substr(0, good.size() / 2), "cut short"},
        {"cut inside its end line", good.substr(0, end_line + 20), "damaged"},
        {"a pixel changed", replace_once(good, "270.1,300.33", "270.1,300.34"), "damaged"},
        {"a frame changed", replace_once(good, "[61,", "[62,"), "damaged"},
        {"a byte zeroed", replace_once(good, "StartButton", std::string("Start\0utton", 11)), "damaged"},
        {"empty", "", "not a replay"},
        {"not a replay", "{\"frame\": 12, \"click\": \"StartButton\"}\n", "not a replay"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::parse(c.text, "1.2.3", error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
}

// A line that is wrong but sealed as if right (a hand-edited file, a writer's fault) names its line.
TEST(Replay, NamesTheLineOfAnEventItCannotRead) {
    std::string text = sample().to_text();
    text = replace_once(text, "[91,\"m\",", "[91,\"x\",");
    const std::size_t end_line = text.rfind("{\"end\"");
    const std::string body = text.substr(0, end_line);
    std::string end = text.substr(end_line);
    const std::size_t check = end.find("\"check\":\"") + 9;
    end.replace(check, 16, engine::hash_text(engine::hash_bytes(body)));
    std::string error;
    EXPECT_FALSE(Replay::parse(body + end, "1.2.3", error));
    EXPECT_EQ(error, "line 5: unknown event kind \"x\"");
}

TEST(Replay, StateHashLeavesOutOnlyTheTriggersThePresentationTakes) {
    const auto state = [](int pending, float x) {
        return nlohmann::ordered_json{
            {"frame", 3},
            {"objects",
             {{{"path", "Hud"},
               {"position", {x, 0, 0}},
               {"components",
                {{"Animator",
                  {{"triggers", {{{"name", "goal"}, {"pending", pending}}}}, {"enabled", true}}}}}}}}};
    };
    EXPECT_EQ(engine::hash_state(state(0, 1.0f)), engine::hash_state(state(1, 1.0f)));
    EXPECT_NE(engine::hash_state(state(0, 1.0f)), engine::hash_state(state(0, 1.0001f)));
}

} // namespace
