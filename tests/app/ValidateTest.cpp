/*
 * Runs the built program in a scratch folder and compares its exit status and printed text with
 * what a designer should see. A test writes or copies JSON into a test::TempDir, passes that
 * folder to run_rebound as the working folder, and reads back status, out and err. In these runs
 * status 0 means no faults, though warnings may be printed, 1 means validate found faults, and 2
 * means a scene run refused to start. Several expectations compare the whole output, so the order
 * of the lines and their punctuation are pinned as well as their words.
 */
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The number of files is left out of the expectation, so adding an asset does not break this test.
// A fault anywhere in the shipped assets does, and the streamed output then shows which one.
TEST(Validate, TheShippedAssetsAreClean) {
    test::TempDir dir;
    const auto run =
        test::run_rebound({"--data", std::string(REBOUND_SOURCE_DIR) + "/assets", "validate"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.out.ends_with(" files ok\n")) << run.out;
}

TEST(Validate, EveryFaultOfEveryFileIsPrintedAndTheStatusIs1) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "assets" / "scenes");
    // The misspelt field is a fault, yet the tag list beside it still counts: ok.json uses "Ball"
    // and is expected to raise nothing. The temporary stream closes at the end of the statement,
    // so the text is on disk before the program starts.
    std::ofstream(dir.file("assets/project.json")) << R"({ "tags": ["Ball"], "layerz": [] })";
    std::ofstream(dir.file("assets/scenes/a.json")) << R"({ "objects": [{ "name": "A", "tag": "Boss" }] })";
    std::ofstream(dir.file("assets/scenes/b.json")) << "{ \"objects\": [\n  { \"name\": \"B\" }\n  { } ] }";
    std::ofstream(dir.file("assets/scenes/ok.json"))
        << R"({ "objects": [{ "name": "Fine", "tag": "Ball" }] })";

    const auto all = test::run_rebound({"validate"}, dir.path());
    EXPECT_EQ(all.status, 1);
    // The project comes first, then the scenes by name. Comparing everything also proves that one
    // broken file does not stop the check of the next, that ok.json goes unmentioned, and that no
    // "files ok" line follows when there are faults.
    EXPECT_EQ(all.out,
              "assets/project.json: /layerz: unknown field \"layerz\" of the project\n"
              "assets/scenes/a.json: /objects/0/tag (A): unknown tag \"Boss\" (not in project.json)\n"
              "assets/scenes/b.json: /: malformed JSON at line 3, column 3: syntax error while parsing array "
              "- unexpected '{'; expected ']' (a missing comma?)\n");

    // Opening the file again truncates it, which repairs the project. The scenes a.json and b.json
    // stay broken, so status 0 below shows that naming one file leaves its neighbours unchecked.
    std::ofstream(dir.file("assets/project.json")) << R"({ "tags": ["Ball"] })";
    const auto one = test::run_rebound({"validate", "assets/scenes/ok.json"}, dir.path());
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, "1 files ok (assets/scenes/ok.json)\n"); // the file it read
}

// A designer's own assets folder, named every way a designer would: after the subcommand, as the path to
// check, or by a file inside it. Its project is read as the project and its templates resolve inside it.
TEST(Validate, AFolderOfItsOwnIsCheckedAgainstItsOwnProjectAndTemplates) {
    test::TempDir dir;
    const std::filesystem::path mine = dir.path() / "mine";
    std::filesystem::create_directories(mine / "scenes");
    std::filesystem::create_directories(mine / "fx");
    // The tag "Special" is declared in this project alone. If another project were read, both the
    // scene and the template would be reported for an unknown tag.
    std::ofstream(mine / "project.json") << R"({ "tags": ["Special"] })";
    std::ofstream(mine / "fx" / "spark.json") << R"({ "objects": [{ "name": "Spark", "tag": "Special" }] })";
    // The effect path has no "mine" in it: it is written relative to the assets folder and has to
    // resolve there, although the program runs one level above.
    std::ofstream(mine / "scenes" / "a.json")
        << R"({ "objects": [{ "name": "A", "tag": "Special", "components": { "Ball": { "hitVFX": "fx/spark.json" } } }] })";

    // The count of 3 is project.json, fx/spark.json and scenes/a.json. The path in brackets
    // appears when it was given as the thing to check, not when it came through --data. Naming the
    // scene itself brings the count down to 1.
    const std::pair<std::vector<std::string>, const char*> forms[] = {
        {{"validate", "mine"}, "3 files ok (mine)\n"},
        {{"validate", "--data", "mine"}, "3 files ok\n"},
        {{"--data", "mine", "validate"}, "3 files ok\n"},
        {{"validate", "mine/scenes/a.json"}, "1 files ok (mine/scenes/a.json)\n"},
    };
    for (const auto& [args, expected] : forms) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const auto run = test::run_rebound(args, dir.path());
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

// Faults name the object by its path of names and offer the nearest known name for a misspelt one.
TEST(Validate, FaultsNameTheObjectAndSuggestTheNearestName) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "assets" / "scenes");
    std::ofstream(dir.file("assets/project.json")) << R"({ "tags": ["Block"] })";
    // Both names are one letter short of a known one: "Blok" of "Block", "EnemyControler" of
    // "EnemyController". They sit on the same nested object, so the output must hold two faults
    // with the same name path, Arena/Helper03.
    std::ofstream(dir.file("assets/scenes/a.json")) << R"({ "objects": [{ "name": "Arena", "children": [
        { "name": "Helper03", "tag": "Blok", "components": { "EnemyControler": {} } }] }] })";
    const auto run = test::run_rebound({"validate"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "assets/scenes/a.json: /objects/0/children/0/tag (Arena/Helper03): unknown tag \"Blok\" "
              "(not in project.json) (did you mean \"Block\"?)\n"
              "assets/scenes/a.json: /objects/0/children/0/components/EnemyControler (Arena/Helper03): "
              "unknown component \"EnemyControler\" (did you mean \"EnemyController\"?)\n");

    // A scene name misspelt on the command line is refused by the run itself: the message goes to
    // err, not out, and the status is 2. Just the start of the message is pinned.
    const auto scene = test::run_rebound({"--headless", "--scene", "gmae"}, dir.path());
    EXPECT_EQ(scene.status, 2);
    EXPECT_NE(scene.err.find("no scene \"gmae\""), std::string::npos) << scene.err;
}

// Effects are named by the game's look table; a misspelt one would draw nothing, so it is refused.
TEST(Validate, AParticleEffectNamesAnEffectOfTheGame) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "assets" / "scenes");
    std::ofstream(dir.file("assets/project.json")) << "{}";
    // "smoke" is the control case: it is spelt correctly, so /objects/0/children/1 must not appear
    // in the output.
    std::ofstream(dir.file("assets/scenes/a.json")) << R"({ "objects": [{ "name": "Ball", "children": [
        { "name": "Fire", "components": { "ParticleEffect": { "kind": "firebal" } } },
        { "name": "Smoke", "components": { "ParticleEffect": { "kind": "smoke" } } }] }] })";
    const auto run = test::run_rebound({"validate"}, dir.path());
    EXPECT_EQ(run.status, 1);
    // The fault points at the object, not at its "kind" field. The known effects are listed in
    // alphabetical order, so a new effect in the game changes this text.
    EXPECT_EQ(run.out,
              "assets/scenes/a.json: /objects/0/children/0 (Ball/Fire): ParticleEffect kind \"firebal\" "
              "is not an effect of the game (confetti, explosion, fireball, glow, hit, smoke) (did you "
              "mean \"fireball\"?)\n");
}

// A template that breaks a level rule is refused by a run as by validate, in the same words.
TEST(Validate, ARunRefusesATemplateThatBreaksALevelRule) {
    test::TempDir dir;
    std::ifstream in(std::string(REBOUND_SOURCE_DIR) + "/assets/levels/level_01.json");
    nlohmann::json level = nlohmann::json::parse(in);
    // Indexing a mutable JSON value creates keys that are missing. Without this check, a reordered
    // level file would quietly receive the override on some other object and the test would no
    // longer break the goal.
    ASSERT_EQ(level["objects"][0]["instance"], "rigs/arena.json");
    level["objects"][0]["overrides"]["EnemyGoal"]["tag"] = "Untagged";
    std::filesystem::create_directories(dir.path() / "drafts" / "levels");
    std::ofstream(dir.path() / "drafts" / "levels" / "no_goal.json") << level.dump(1);

    // The draft lies outside the assets folder, so its rigs come from --data while the draft
    // itself is found from the working folder.
    const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";
    const std::string fault =
        "drafts/levels/no_goal.json: /: no goal tagged \"EnemyGoal\": the player could never "
        "score\n";
    // The same fault text is expected twice: validate prints it to out with status 1, the run
    // below prints it to err with status 2.
    const auto check =
        test::run_rebound({"validate", "--data", assets, "drafts/levels/no_goal.json"}, dir.path());
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, fault);
    const auto run = test::run_rebound(
        {"--data", assets, "--headless", "--scene", "game", "--test-level", "drafts/levels/no_goal.json"},
        dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, fault);
    // Named by its absolute path, the same draft is read from there.
    const std::string absolute = (dir.path() / "drafts" / "levels" / "no_goal.json").string();
    const auto by_path = test::run_rebound(
        {"--data", assets, "--headless", "--scene", "game", "--test-level", absolute}, dir.path());
    EXPECT_EQ(by_path.status, 2);
    EXPECT_EQ(by_path.err, absolute + ": /: no goal tagged \"EnemyGoal\": the player could never score\n");
}

// The level list as a designer reads it, and a new template that no list names yet.
TEST(Levels, TheListsInPlayOrderAndTheTemplatesNoListNames) {
    test::TempDir dir;
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(std::string(REBOUND_SOURCE_DIR) + "/assets", assets,
                          std::filesystem::copy_options::recursive);
    // The copied assets can take an extra template without touching the source tree. It is a copy
    // of a shipped level, and its name appears in no list.
    std::filesystem::copy_file(assets / "levels" / "level_14.json", assets / "levels" / "level_99.json");

    // No --data is given, so the program has to find the "assets" folder in its working folder.
    const auto run = test::run_rebound({"levels"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("scenes/game.json, LevelManager: levels\n   0  levels/level_01.json "),
              std::string::npos)
        << run.out;
    EXPECT_NE(
        run.out.find("levels/level_14.json         level_14       to 1 goal   helpers 0  bombs 0  portals 2"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("level_Tutorial\n   0  tutorial/tutorial_01.json"), std::string::npos) << run.out;
    // The unlisted template must be the last thing printed, after all the lists.
    EXPECT_TRUE(run.out.ends_with("not in any list: levels/level_99.json\n")) << run.out;
}

// A relative path is looked for under --data first, then in the working folder, the same way for
// validate and --test-level, and each names the file it read.
TEST(Validate, ARelativePathIsReadUnderDataFirstThenTheWorkingFolder) {
    test::TempDir dir;
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(std::string(REBOUND_SOURCE_DIR) + "/assets", assets,
                          std::filesystem::copy_options::recursive);
    std::ifstream in(assets / "levels" / "level_01.json");
    nlohmann::json level = nlohmann::json::parse(in);
    // The height of 0 draws a warning, while the working folder's draft gets 2 and draws none.
    // Both are called levels/draft.json, so the presence of the warning tells which one was read.
    level["objects"][1]["scale"] = {2, 0, 0.6}; // advice, to tell the two drafts apart
    std::ofstream(assets / "levels" / "draft.json") << level.dump(1);
    std::filesystem::create_directories(dir.path() / "work" / "levels");
    level["objects"][1]["scale"] = {2, 2, 0.6};
    std::ofstream(dir.path() / "work" / "levels" / "draft.json") << level.dump(1);
    std::ofstream(dir.path() / "work" / "levels" / "mine.json") << level.dump(1);
    const std::filesystem::path work = dir.path() / "work";

    const auto under_data = test::run_rebound({"validate", "--data", "../assets", "levels/draft.json"}, work);
    EXPECT_EQ(under_data.status, 0);
    EXPECT_EQ(under_data.out,
              "../assets/levels/draft.json: /objects/1 (Block01): warning: has a scale of (2, 0, 0.6): "
              "keep each axis above 0 (0 flattens it to nothing, below 0 turns it inside out) and at "
              "most 1000\n1 files ok (../assets/levels/draft.json), 1 warning\n");
    // mine.json exists in the working folder alone, so the search under --data fails and falls
    // through to it. The printed path then has no ../assets in front.
    const auto here = test::run_rebound({"validate", "--data", "../assets", "levels/mine.json"}, work);
    EXPECT_EQ(here.status, 0);
    EXPECT_EQ(here.out, "1 files ok (levels/mine.json)\n");

    // A warning does not stop a run, so the status is 0 and the advice goes to err. The relative
    // --log path is taken from the working folder, where the test reads it back.
    const auto run = test::run_rebound({"--data", "../assets", "--headless", "--scene", "game", "--frames",
                                        "2", "--test-level", "levels/draft.json", "--log", "run.log"},
                                       work);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("warning: has a scale of (2, 0, 0.6)"), std::string::npos) << run.err;
    std::ifstream log(work / "run.log");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("--test-level reads ../assets/levels/draft.json"), std::string::npos) << text;
}
