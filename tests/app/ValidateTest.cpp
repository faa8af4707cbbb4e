#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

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
    std::ofstream(dir.file("assets/project.json")) << R"({ "tags": ["Ball"], "layerz": [] })";
    std::ofstream(dir.file("assets/scenes/a.json")) << R"({ "objects": [{ "name": "A", "tag": "Boss" }] })";
    std::ofstream(dir.file("assets/scenes/b.json")) << "{ \"objects\": [\n  { \"name\": \"B\" }\n  { } ] }";
    std::ofstream(dir.file("assets/scenes/ok.json"))
        << R"({ "objects": [{ "name": "Fine", "tag": "Ball" }] })";

    const auto all = test::run_rebound({"validate"}, dir.path());
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.out,
              "assets/project.json: /layerz: unknown field \"layerz\" of the project\n"
              "assets/scenes/a.json: /objects/0/tag: unknown tag \"Boss\" (not in project.json)\n"
              "assets/scenes/b.json: /: malformed JSON at line 3, column 3: syntax error while parsing array "
              "- unexpected '{'; expected ']'\n");

    std::ofstream(dir.file("assets/project.json")) << R"({ "tags": ["Ball"] })";
    const auto one = test::run_rebound({"validate", "assets/scenes/ok.json"}, dir.path());
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, "1 files ok\n");
}
