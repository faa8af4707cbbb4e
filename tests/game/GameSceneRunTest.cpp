// Whole runs of the program on the game scene: what a fresh store shows, the start button's countdown,
// the first regular level, and saved progress that outlives a process killed at any moment.

#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Progress = std::map<std::string, int>;

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

std::vector<std::string> game_run(std::vector<std::string> extra) {
    std::vector<std::string> args{"--data", assets, "--headless", "--scene", "game", "--seed", "5"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// The dumps of a run, by frame.
std::map<std::int64_t, nlohmann::json> read_dumps(const std::string& file) {
    std::map<std::int64_t, nlohmann::json> dumps;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json dump = nlohmann::json::parse(line);
        const auto frame = dump["frame"].get<std::int64_t>();
        dumps[frame] = std::move(dump);
    }
    return dumps;
}

const nlohmann::json& object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path)
            return o;
    ADD_FAILURE() << "no object " << path << " in the dump of frame " << dump["frame"];
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

bool active(const nlohmann::json& dump, const std::string& path) {
    return object(dump, path).value("active", false);
}

std::string text(const nlohmann::json& dump, const std::string& path) {
    return object(dump, path)["components"]["Text"]["text"].get<std::string>();
}

const nlohmann::json& match(const nlohmann::json& dump) {
    return object(dump, "GameManager")["components"]["GameManager"];
}

// The root objects of the scene that come from level or tutorial templates.
std::vector<std::string> level_roots(const nlohmann::json& dump) {
    std::vector<std::string> roots;
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.find('/') == std::string::npos &&
            (path.starts_with("level_") || path.starts_with("tutorial_")))
            roots.push_back(path);
    }
    return roots;
}

// The progress among a store's keys: the stars and bests of won levels live beside it and are none of it.
template <class Entries> Progress progress_of(const Entries& entries) {
    Progress progress;
    for (const auto& [key, value] : entries)
        if (!key.starts_with("stars_") && !key.starts_with("bestWin_"))
            progress.emplace(key, value);
    return progress;
}

Progress dumped_prefs(const nlohmann::json& dump) {
    return progress_of(dump["prefs"].get<Progress>());
}

// What the store file holds now, read as the next start of the game would read it.
Progress stored(const fs::path& file, std::vector<std::string>& log) {
    engine::World world;
    world.log().set_echo(false);
    engine::Prefs& prefs = world.add_system<engine::Prefs>(file.string());
    const Progress progress = progress_of(prefs.entries());
    log = world.log().take_recent();
    return progress;
}

bool has_set_aside_files(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged") != std::string::npos)
            return true;
    return false;
}

// Starts the program and kills it (SIGKILL) after `delay` of wall-clock time, wherever it is.
void run_and_kill(const std::vector<std::string>& args, const fs::path& work_dir,
                  std::chrono::microseconds delay) {
    const pid_t child = test::start_rebound(args, work_dir);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

// Starts the game again on the store and returns the dump of its first frame.
nlohmann::json restart(const test::TempDir& dir, const std::string& save) {
    const auto run = test::run_rebound(
        game_run({"--save", save, "--frames", "1", "--dump", dir.file("restart.jsonl")}), dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    return read_dumps(dir.file("restart.jsonl")).rbegin()->second;
}

const Progress fresh_progress{{"random", 0}, {"lvlCount", 0}, {"lvlNum", 1}, {"partLvl", 1}, {"tutNum", 0}};

} // namespace

TEST(GameSceneRun, AFreshStoreWaitsOnTheTutorialLevel) {
    test::TempDir dir;
    const auto run =
        test::run_rebound(game_run({"--frames", "5", "--dump", dir.file("d.jsonl")}), dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = read_dumps(dir.file("d.jsonl")).at(5);
    EXPECT_EQ(text(dump, "UI/TopBar/Dock/MatchPanel/LevelLabel"), "Tutorial");
    EXPECT_FALSE(active(dump, "UI/TopBar/Dock/MatchPanel"));
    EXPECT_EQ(level_roots(dump), (std::vector<std::string>{"tutorial_01"}));
    EXPECT_TRUE(active(dump, "UI/StartPanel"));
    EXPECT_TRUE(match(dump)["stopGame"].get<bool>());
    EXPECT_TRUE(match(dump)["goal"].get<bool>());
    EXPECT_TRUE(match(dump)["tutorialMode"].get<bool>());
    EXPECT_EQ(text(dump, "UI/TopBar/Timer"), "0:00");
    EXPECT_EQ(dumped_prefs(dump), fresh_progress);
}

TEST(GameSceneRun, TheStartButtonRunsTheCountdownThenPlay) {
    test::TempDir dir;
    std::ofstream(dir.file("input.jsonl")) << R"({"frame": 12, "click": "StartButton"})"
                                           << "\n";
    const auto run =
        test::run_rebound(game_run({"--frames", "150", "--input", dir.file("input.jsonl"), "--dump",
                                    dir.file("d.jsonl"), "--dump-at", "11,12,130,134"}),
                          dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = read_dumps(dir.file("d.jsonl"));
    EXPECT_TRUE(active(dumps.at(11), "UI/StartPanel"));

    const nlohmann::json& clicked = dumps.at(12);
    EXPECT_FALSE(active(clicked, "UI/StartPanel"));
    EXPECT_TRUE(active(clicked, "UI/StartTimerPanel"));
    EXPECT_TRUE(match(clicked)["startGame"].get<bool>());
    EXPECT_TRUE(match(clicked)["stopGame"].get<bool>());

    // The countdown lasts 2 s of game time: 120 frames.
    EXPECT_TRUE(match(dumps.at(130))["stopGame"].get<bool>());
    const nlohmann::json& playing = dumps.at(134);
    EXPECT_FALSE(match(playing)["stopGame"].get<bool>());
    EXPECT_FALSE(match(playing)["goal"].get<bool>());
    EXPECT_FALSE(active(playing, "UI/StartTimerPanel"));
    EXPECT_EQ(text(playing, "UI/TopBar/Timer"), "0:59");
    // The intro card stays through the countdown and leaves once play runs (the tutorial has no level
    // marker or name to dock).
    EXPECT_FALSE(active(dumps.at(130), "UI/Intro"));
    EXPECT_FALSE(active(playing, "UI/Intro"));
    EXPECT_TRUE(active(playing, "UI/TopBar/Dock"));
    EXPECT_FALSE(active(dumps.at(130), "UI/TopBar/Dock"));
}

TEST(GameSceneRun, AFinishedTutorialStartsLevelOne) {
    test::TempDir dir;
    const auto run = test::run_rebound(
        game_run({"--pref", "tutNum=5", "--frames", "5", "--dump", dir.file("d.jsonl")}), dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = read_dumps(dir.file("d.jsonl")).at(5);
    EXPECT_EQ(text(dump, "UI/TopBar/Dock/MatchPanel/LevelLabel"), "Level 1");
    EXPECT_TRUE(active(dump, "UI/TopBar/Dock/MatchPanel"));
    EXPECT_EQ(level_roots(dump), (std::vector<std::string>{"level_01"}));
    EXPECT_FALSE(match(dump)["tutorialMode"].get<bool>());
    EXPECT_EQ(text(dump, "UI/TopBar/Dock/NameBg/EnemyName"), GameManager::NAMES[0]);
    // Before play the level and the opponent are shown big on the intro card, the top bar's row waits.
    EXPECT_TRUE(active(dump, "UI/Intro"));
    EXPECT_FALSE(active(dump, "UI/TopBar/Dock"));
    EXPECT_EQ(text(dump, "UI/Intro/LevelRow/Level"), "Level 1");
    EXPECT_EQ(text(dump, "UI/Intro/NameRow/Name"), GameManager::NAMES[0]);
}

// A fresh store gets its first save at the first match reset: killed before, during or after it, the
// next start finds either no progress or the whole of it, and plays the level it names.
TEST(GameSceneRun, TheFirstSaveSurvivesAKillAtAnyMoment) {
    for (int ms = 0; ms <= 60; ms += 5) {
        SCOPED_TRACE(testing::Message() << "killed after " << ms << " ms");
        test::TempDir dir;
        const std::string save = dir.file("progress.db");
        run_and_kill(game_run({"--save", save, "--frames", "1000000"}), dir.path(),
                     std::chrono::milliseconds(ms));
        std::vector<std::string> log;
        const Progress progress = fs::exists(save) ? stored(save, log) : Progress{};
        EXPECT_TRUE(progress.empty() || progress == fresh_progress) << testing::PrintToString(progress);
        EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
        EXPECT_FALSE(has_set_aside_files(dir.path()));

        const nlohmann::json again = restart(dir, save);
        EXPECT_EQ(level_roots(again), (std::vector<std::string>{"tutorial_01"}));
        EXPECT_EQ(dumped_prefs(again), fresh_progress);
    }
}

// Progress in the middle of the game: each run writes a new level number at start-up (as a won part 2
// would) and is killed somewhere in its match. Every start after a kill finds the old or the new
// progress whole, never a mix, and resumes on its level.
TEST(GameSceneRun, SavedProgressSurvivesAKillAtAnyPointOfAMatch) {
    test::TempDir dir;
    const std::string save = dir.file("progress.db");
    std::ofstream(dir.file("input.jsonl")) << R"({"frame": 12, "click": "StartButton"})"
                                           << "\n";
    Progress progress{{"random", 0}, {"lvlCount", 3}, {"lvlNum", 2}, {"partLvl", 2}, {"tutNum", 5}};
    ASSERT_EQ(test::run_rebound(
                  game_run({"--save", save, "--frames", "0", "--pref", "lvlCount=3", "--pref", "lvlNum=2",
                            "--pref", "partLvl=2", "--pref", "tutNum=5", "--pref", "random=0"}),
                  dir.path())
                  .status,
              0);
    for (int i = 0; i < 12; ++i) {
        const int next_level = 3 + i;
        const auto delay = std::chrono::milliseconds(3 + 37 * i);
        SCOPED_TRACE(testing::Message() << "run " << i << ", killed after " << delay.count() << " ms");
        run_and_kill(game_run({"--save", save, "--frames", "1000000", "--input", dir.file("input.jsonl"),
                               "--pref", "lvlNum=" + std::to_string(next_level)}),
                     dir.path(), delay);

        std::vector<std::string> log;
        const Progress found = stored(save, log);
        Progress advanced = progress;
        advanced["lvlNum"] = next_level;
        ASSERT_TRUE(found == progress || found == advanced) << testing::PrintToString(found);
        EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
        EXPECT_FALSE(has_set_aside_files(dir.path()));
        progress = found;

        const nlohmann::json again = restart(dir, save);
        EXPECT_EQ(level_roots(again), (std::vector<std::string>{"level_04"}));
        EXPECT_EQ(text(again, "UI/TopBar/Dock/MatchPanel/LevelLabel"),
                  "Level " + std::to_string(progress.at("lvlNum")));
        EXPECT_EQ(dumped_prefs(again), progress);
    }
}

// The ball of the level being played, as a dump shows it.
const nlohmann::json& dumped_ball(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        if (o["components"].contains("Ball"))
            return o["components"]["Ball"];
    ADD_FAILURE() << "no ball in the dump of frame " << dump["frame"];
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

// Nobody plays after the start: the start button is pressed and the finger never touches the pitch. The
// hold timer throws the idle player's ball, it leaves (it is not caught straight back), the opponent
// takes it and shoots it back, and it keeps coming back, whatever the seed.
TEST(GameSceneRun, AnIdlePlayersBallIsThrownByTheHoldTimerAndComesBack) {
    for (const char* seed : {"1", "2", "5"}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        test::TempDir dir;
        std::ofstream(dir.file("start.jsonl")) << R"({"frame": 12, "click": "StartButton"})"
                                               << "\n";
        const auto run =
            test::run_rebound({"--data", assets, "--headless", "--scene", "game", "--seed", seed, "--pref",
                               "tutNum=5", "--frames", "4000", "--input", dir.file("start.jsonl"), "--dump",
                               dir.file("d.jsonl"), "--dump-every", "10"},
                              dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        int player_holdings = 0;
        int enemy_holdings = 0;
        bool player_held = false;
        bool enemy_held = false;
        for (const auto& [frame, dump] : read_dumps(dir.file("d.jsonl"))) {
            const nlohmann::json& ball = dumped_ball(dump);
            const bool in_player = ball["inPlayer"].get<bool>();
            const bool in_enemy = ball["inEnemy"].get<bool>();
            player_holdings += in_player && !player_held;
            enemy_holdings += in_enemy && !enemy_held;
            player_held = in_player;
            enemy_held = in_enemy;
        }
        EXPECT_GE(player_holdings, 2) << "the ball came back to the idle player";
        EXPECT_GE(enemy_holdings, 2) << "the opponent took the ball the hold timer threw";
    }
}

// A run that neither a script nor the bot drives presses nothing: it waits where a window nobody touches
// waits, on the title or on the game's start panel with play stopped.
TEST(GameSceneRun, ARunWithNoInputPressesNothing) {
    for (const char* scene : {"title", "game"}) {
        SCOPED_TRACE(scene);
        test::TempDir dir;
        const auto run =
            test::run_rebound({"--data", assets, "--headless", "--scene", scene, "--seed", "1", "--pref",
                               "tutNum=5", "--frames", "300", "--dump", dir.file("d.jsonl")},
                              dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dumps = read_dumps(dir.file("d.jsonl"));
        ASSERT_EQ(dumps.size(), 1u);
        const nlohmann::json& dump = dumps.begin()->second;
        EXPECT_EQ(dump["scene"], scene);
        if (std::string_view(scene) == "game") {
            EXPECT_TRUE(active(dump, "UI/StartPanel"));
            EXPECT_TRUE(match(dump)["stopGame"].get<bool>());
            EXPECT_FALSE(match(dump)["startGame"].get<bool>());
        }
    }
}
