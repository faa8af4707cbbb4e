// The match controller in a headless run of the game scene, driven through the scene's own buttons by an
// input script: the pause button only takes a tap while play runs, and a pause holds the clock until the
// pause panel's resume button lets it go on.

#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

class Dump {
public:
    explicit Dump(nlohmann::json dump) : m_dump(std::move(dump)) {}

    const nlohmann::json& object(const std::string& path) const {
        for (const auto& o : m_dump["objects"])
            if (o["path"] == path)
                return o;
        ADD_FAILURE() << "no object " << path << " in the dump of frame " << m_dump["frame"];
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }
    bool active(const std::string& path) const { return object(path).value("active", false); }
    std::string text(const std::string& path) const {
        return object(path)["components"]["Text"]["text"].get<std::string>();
    }
    const nlohmann::json& match() const { return object("GameManager")["components"]["GameManager"]; }
    bool stopped() const { return match()["stopGame"].get<bool>(); }
    float clock() const { return match()["currenttime"].get<float>(); }
    // The banner animator's "pause" bool; false while it was never set.
    bool banner_paused() const {
        for (const auto& b : object("UI/StartTimerPanel")["components"]["Animator"]["bools"])
            if (b["name"] == "pause")
                return b["value"].get<bool>();
        return false;
    }

private:
    nlohmann::json m_dump;
};

std::map<std::int64_t, Dump> read_dumps(const std::string& file) {
    std::map<std::int64_t, Dump> dumps;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json dump = nlohmann::json::parse(line);
        const auto frame = dump["frame"].get<std::int64_t>();
        dumps.emplace(frame, Dump(std::move(dump)));
    }
    return dumps;
}

} // namespace

TEST(MatchSceneRun, ThePauseButtonHoldsTheClockUntilTheResumeButton) {
    test::TempDir dir;
    // Start at 20: the countdown runs to frame 140, play from 141.
    std::ofstream(dir.file("input.jsonl"))
        << R"({"frame": 10, "click": "UI/PauseButton"})"
           "\n"
        << R"({"frame": 20, "click": "UI/StartPanel/StartButton"})"
           "\n"
        << R"({"frame": 60, "click": "UI/PauseButton"})"
           "\n"
        << R"({"frame": 200, "click": "UI/PauseButton"})"
           "\n"
        << R"({"frame": 250, "click": "UI/PauseButton"})"
           "\n"
        << R"({"frame": 300, "click": "UI/WinPanel/PausePanel/ResumeButton"})"
           "\n";
    const auto run =
        test::run_rebound({"--data", assets, "--headless", "--scene", "game", "--pref", "tutNum=5", "--seed",
                           "7", "--frames", "310", "--input", dir.file("input.jsonl"), "--dump",
                           dir.file("d.jsonl"), "--dump-at", "60,199,200,299,300"},
                          dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // Before the start, during the countdown and while paused the pause button is hidden: no tap lands.
    for (const char* line : {":1:", ":3:", ":5:"})
        EXPECT_NE(run.err.find(std::string(line) + " button \"UI/PauseButton\" is not active"),
                  std::string::npos)
            << line << "\n"
            << run.err;
    const auto dumps = read_dumps(dir.file("d.jsonl"));

    const Dump& countdown = dumps.at(60);
    EXPECT_TRUE(countdown.stopped());
    EXPECT_FALSE(countdown.active("UI/WinPanel/PausePanel"));
    EXPECT_FALSE(countdown.banner_paused());

    const Dump& playing = dumps.at(199);
    ASSERT_FALSE(playing.stopped());
    EXPECT_TRUE(playing.active("UI/PauseButton"));
    const float held = playing.clock();

    // The tap lands before the frame's clock step, so the clock stops where it was.
    const Dump& paused = dumps.at(200);
    EXPECT_TRUE(paused.stopped());
    EXPECT_TRUE(paused.active("UI/WinPanel"));
    EXPECT_TRUE(paused.active("UI/WinPanel/PausePanel"));
    EXPECT_FALSE(paused.active("UI/WinPanel/LoseP"));
    EXPECT_FALSE(paused.active("UI/PauseButton"));
    EXPECT_TRUE(paused.banner_paused());
    EXPECT_EQ(paused.clock(), held);
    EXPECT_EQ(dumps.at(299).clock(), held);
    EXPECT_EQ(dumps.at(299).text("UI/TopBar/Timer"), playing.text("UI/TopBar/Timer"));

    const Dump& resumed = dumps.at(300);
    EXPECT_FALSE(resumed.stopped());
    EXPECT_FALSE(resumed.active("UI/WinPanel"));
    EXPECT_FALSE(resumed.active("UI/WinPanel/PausePanel"));
    EXPECT_FALSE(resumed.banner_paused());
    EXPECT_NEAR(resumed.clock(), held - 1.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(resumed.active("UI/PauseButton")) << "shown again on the fifth frame";

    const Dump& last = dumps.rbegin()->second;
    EXPECT_NEAR(last.clock(), held - 11.0f / 60.0f, 1e-4f);
}
