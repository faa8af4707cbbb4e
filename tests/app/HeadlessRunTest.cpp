/*
 * Runs the rebound program without a window and checks what it wrote, so the tests cover the
 * command line, the scenes and the storage together. Arguments and, where needed, a scripted input
 * file go into a temporary folder's run; the program writes its state there as one JSON object per
 * line, and the helpers turn those lines back into values to look up by frame or object path. The
 * exit status is asserted before a dump is read, with the program's error text as the message. Two
 * tests also look at the save file itself, once the run that wrote it has ended.
 */
#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

// Keeps the order of the lines, so index 0 is the earliest dump written. A file that can't be
// opened gives an empty vector, which the callers' size or frame checks then catch; a line that
// isn't valid JSON throws and fails the test.
std::vector<nlohmann::json> read_dumps(const std::string& path) {
    std::vector<nlohmann::json> dumps;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

// The dumps are const, so looking up "frame" doesn't add a missing key: every dump must have one.
std::vector<std::int64_t> frames_of(const std::vector<nlohmann::json>& dumps) {
    std::vector<std::int64_t> frames;
    for (const auto& dump : dumps)
        frames.push_back(dump["frame"].get<std::int64_t>());
    return frames;
}

// Returns the first object whose path matches in full, or null. The pointer leads into the given
// dump, so that dump must outlive it; don't pass a temporary.
const nlohmann::json* find_object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& object : dump["objects"])
        if (object["path"] == path)
            return &object;
    return nullptr;
}

} // namespace

TEST(HeadlessRun, DumpsFollowDumpAtAndDumpEveryAndTheLastFrame) {
    struct Case {
        std::vector<std::string> extra;
        std::vector<std::int64_t> frames;
    };
    // The expected frames are the union of both options and the last frame, ascending and without
    // repeats. With 12 frames, every 4 gives 4, 8, 12 and the list adds 6 and 3; 12 is also the
    // last frame yet appears once. Frame 50 lies past a run of 10 and is dropped, and a run of 0
    // frames still dumps frame 0.
    const std::vector<Case> cases{
        {{"--frames", "10"}, {10}},
        {{"--frames", "10", "--dump-every", "4"}, {4, 8, 10}},
        {{"--frames", "10", "--dump-at", "1,6,10,50"}, {1, 6, 10}},
        {{"--frames", "12", "--dump-every", "4", "--dump-at", "6,3"}, {3, 4, 6, 8, 12}},
        {{"--frames", "0"}, {0}},
    };
    // Shared by all cases, so the run must replace d.jsonl: appending would make the second case
    // read 10, 4, 8, 10.
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.extra));
        std::vector<std::string> args{"--data", assets,   "--headless",       "--scene",
                                      "demo",   "--dump", dir.file("d.jsonl")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto run = test::run_rebound(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(frames_of(read_dumps(dir.file("d.jsonl"))), c.frames);
    }
}

TEST(HeadlessRun, PrefsReachTheStoreBeforeTheSceneLoads) {
    test::TempDir dir;
    // lvlNum is given twice on purpose: the later 7 must win over 5.
    const auto run = test::run_rebound({"--data", assets, "--headless", "--scene", "demo", "--frames", "1",
                                        "--save", dir.file("save.db"), "--pref", "lvlNum=5", "--pref",
                                        "tutNum=-2", "--pref", "lvlNum=7", "--dump", dir.file("d.jsonl")},
                                       dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = read_dumps(dir.file("d.jsonl"));
    ASSERT_EQ(dumps.size(), 1u);
    // Compares the whole object, so a further key in the store would fail here too.
    EXPECT_EQ(dumps[0]["prefs"], nlohmann::json::parse(R"({"lvlNum": 7, "tutNum": -2})"));

    // Opens the save file again from this process, which shows that the values were written to
    // disk and not just held by the run that dumped them.
    engine::World world;
    world.log().set_echo(false);
    const auto& store = world.add_system<engine::Prefs>(dir.file("save.db"));
    EXPECT_EQ(store.get_int("lvlNum"), 7);
    EXPECT_EQ(store.get_int("tutNum"), -2);
}

TEST(HeadlessRun, TheSameSeedGivesTheSameDump) {
    test::TempDir dir;
    for (const char* name : {"a.jsonl", "b.jsonl"}) {
        const auto run = test::run_rebound({"--data", assets, "--headless", "--scene", "demo", "--frames",
                                            "30", "--seed", "7", "--dump", dir.file(name)},
                                           dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const auto a = read_dumps(dir.file("a.jsonl"));
    // Compares every field, so anything put into the dump that differs between runs, such as a
    // clock time or the dump's own file name, breaks this test.
    EXPECT_EQ(a, read_dumps(dir.file("b.jsonl")));
    // Also rules out that two empty files passed as equal.
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]["seed"], 7);
    EXPECT_EQ(a[0]["scene"], "demo");
}

TEST(HeadlessRun, AScriptedClickReachesTheDemoButtonAndItsLabel) {
    test::TempDir dir;
    // Frame 20 clicks and frame 40 ends the run long before its 300 frames, so the final dump
    // falls on 40. The dumps at 19 and 20 lie on either side of the click, which must take effect
    // within its own frame.
    std::ofstream(dir.file("in.jsonl")) << "{\"frame\": 20, \"click\": \"UI/Panel/Button\"}\n"
                                           "{\"frame\": 40, \"quit\": true}\n";
    const auto run =
        test::run_rebound({"--data", assets, "--headless", "--scene", "demo", "--frames", "300", "--input",
                           dir.file("in.jsonl"), "--dump", dir.file("d.jsonl"), "--dump-at", "19,20"},
                          dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = read_dumps(dir.file("d.jsonl"));
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    ASSERT_EQ(frames_of(dumps), (std::vector<std::int64_t>{19, 20, 40}));
    const auto* before = find_object(dumps[0], "UI/Panel/Label");
    const auto* after = find_object(dumps[1], "UI/Panel/Label");
    ASSERT_TRUE(before && after);
    EXPECT_EQ((*before)["components"]["Text"]["text"], "Clicks: 0");
    EXPECT_EQ((*after)["components"]["Text"]["text"], "Clicks: 1");
    EXPECT_EQ(dumps[1]["log"], nlohmann::json::parse(R"(["Clicks: 1"])"));
    // The click's line was in the dump at 20 and is gone at 40: a dump's log holds what came since
    // the dump before it.
    EXPECT_EQ(dumps[2]["log"], nlohmann::json::array());
}

TEST(HeadlessRun, TheDemoBoxSlidesDownTheRampIntoTheGoal) {
    test::TempDir dir;
    std::ofstream(dir.file("in.jsonl")) << "{\"frame\": 30, \"click\": \"UI/Panel/Button\"}\n";
    const auto run = test::run_rebound({"--data", assets, "--headless", "--scene", "demo", "--frames", "300",
                                        "--dump", dir.file("out.jsonl"), "--input", dir.file("in.jsonl")},
                                       dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = read_dumps(dir.file("out.jsonl"));
    ASSERT_EQ(dumps.size(), 1u);
    const auto& dump = dumps[0];
    EXPECT_EQ(dump["frame"], 300);

    // The box's path, a point every half second: down the ramp (lower and further along +z each time),
    // then at rest past the goal's near edge.
    const auto* box = find_object(dump, "Box");
    ASSERT_TRUE(box);
    const auto& path = (*box)["components"]["PathRecorder"]["positions"];
    // Guards the indexing below, which reads points 0 to 5.
    ASSERT_GE(path.size(), 8u);
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_LT(path[i][1].get<float>(), path[i - 1][1].get<float>()) << "point " << i;
        EXPECT_GT(path[i][2].get<float>(), path[i - 1][2].get<float>()) << "point " << i;
    }
    const float rest_z = (*box)["position"][2].get<float>();
    EXPECT_GT(rest_z, 3.0f);
    EXPECT_LT(rest_z, 6.0f);

    // With a single dump at the end, the log covers the whole run; the array comparison also fixes
    // the order and allows neither line twice.
    EXPECT_EQ(dump["log"], nlohmann::json::parse(R"(["Clicks: 1", "Box entered the goal"])"));
    EXPECT_EQ((*find_object(dump, "UI/Panel/Label"))["components"]["Text"]["text"], "Clicks: 1");
    EXPECT_EQ((*find_object(dump, "UI/Panel/Status"))["components"]["Text"]["text"], "entered the goal: 1");
    EXPECT_EQ((*find_object(dump, "Goal"))["components"]["TriggerLogger"]["entries"], 1);
}

TEST(HeadlessRun, TestLevelMakesTheLevelManagerPlayThatTemplate) {
    test::TempDir dir;
    // The same template, once relative to the data folder and once with that folder in front; both
    // must end up as the relative path in testLevel.
    for (const std::string& level : {std::string("levels/level_03.json"), assets + "/levels/level_03.json"}) {
        SCOPED_TRACE(level);
        const auto run = test::run_rebound({"--data", assets, "--headless", "--scene", "game", "--frames",
                                            "2", "--test-level", level, "--dump", dir.file("d.jsonl")},
                                           dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dumps = read_dumps(dir.file("d.jsonl"));
        ASSERT_EQ(dumps.size(), 1u);
        const auto* manager = find_object(dumps[0], "LevelManager");
        ASSERT_TRUE(manager);
        const auto& fields = (*manager)["components"]["LevelManager"];
        EXPECT_EQ(fields["testLvl"], true);
        EXPECT_EQ(fields["testLevel"], "levels/level_03.json");
        EXPECT_EQ(fields["currentLvl"], "level_03");
    }
}

// A designer's test run plays on a store of its own: the player's store is neither read nor changed, a
// regular template plays under regular match rules and a tutorial template as the tutorial, whatever the
// player's progress says, and --pref still reaches the run's own store.
TEST(HeadlessRun, TestLevelPlaysOnAStoreOfItsOwn) {
    struct Case {
        const char* level;
        std::vector<std::string> prefs;
        bool tutorialMode;
        int tutNum, partLvl; // of the run's own store
    };
    // The player's store below holds tutNum 0, partLvl 2 and lvlCount 4. Some expected values
    // coincide with these, so no single check tells the stores apart in every row: tutNum 5 does
    // for the regular levels, partLvl 1 for the first and last rows, and lvlCount 0 for all three.
    const Case cases[] = {
        {"levels/level_03.json", {}, false, 5, 1},
        {"levels/level_03.json", {"--pref", "partLvl=2"}, false, 5, 2},
        {"tutorial/tutorial_01.json", {}, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + testing::PrintToString(c.prefs));
        test::TempDir dir;
        const std::string save = dir.file("player.db");
        // The player is in the tutorial (step 0) and has reached template 4, part 2 of level 3.
        ASSERT_EQ(test::run_rebound({"--data", assets, "--headless", "--scene", "game", "--frames", "0",
                                     "--save", save, "--pref", "tutNum=0", "--pref", "lvlCount=4", "--pref",
                                     "lvlNum=3", "--pref", "partLvl=2"},
                                    dir.path())
                      .status,
                  0);
        // Read after the first run has exited and before the second starts; binary mode keeps the
        // bytes as they are on disk.
        std::ifstream before_file(save, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(before_file)), {});

        // Passes the player's file as --save all the same, so the run has to set it aside by
        // itself. Autoplay over 600 frames gives a match time to make progress that might be
        // stored.
        std::vector<std::string> args{
            "--data",     assets,   "--headless", "--scene",           "game",
            "--autoplay", "--seed", "3",          "--frames",          "600",
            "--save",     save,     "--dump",     dir.file("d.jsonl"), "--test-level",
            c.level};
        args.insert(args.end(), c.prefs.begin(), c.prefs.end());
        const auto run = test::run_rebound(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dumps = read_dumps(dir.file("d.jsonl"));
        ASSERT_EQ(dumps.size(), 1u);
        const auto* match = find_object(dumps[0], "GameManager");
        ASSERT_TRUE(match);
        EXPECT_EQ((*match)["components"]["GameManager"]["tutorialMode"], c.tutorialMode);
        EXPECT_EQ(dumps[0]["prefs"]["tutNum"], c.tutNum);
        EXPECT_EQ(dumps[0]["prefs"]["partLvl"], c.partLvl);
        EXPECT_EQ(dumps[0]["prefs"]["lvlCount"], 0) << "not the player's";

        std::ifstream after_file(save, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(after_file)), {});
        // Compares bytes rather than values, so a rewrite that leaves different bytes fails even
        // if the preferences read the same.
        EXPECT_EQ(after, before) << "the player's store changed";
    }
}

TEST(HeadlessRun, TestLevelReachesTheLevelManagerOfASceneLoadedLater) {
    // The title's launcher, tapped by the bot, loads the game scene some 120 frames in.
    test::TempDir dir;
    const auto run =
        test::run_rebound({"--data", assets, "--headless", "--scene", "title", "--autoplay", "--seed", "1",
                           "--frames", "300", "--test-level", "levels/level_03.json", "--dump",
                           dir.file("d.jsonl"), "--save", dir.file("store.db")},
                          dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = read_dumps(dir.file("d.jsonl"));
    ASSERT_EQ(dumps.size(), 1u);
    // Shows that the change of scene took place, so the manager checked below belongs to the scene
    // loaded later.
    EXPECT_EQ(dumps[0]["scene"], "game");
    const auto* manager = find_object(dumps[0], "LevelManager");
    ASSERT_TRUE(manager);
    EXPECT_EQ((*manager)["components"]["LevelManager"]["testLvl"], true);
    EXPECT_EQ((*manager)["components"]["LevelManager"]["currentLvl"], "level_03");
}
