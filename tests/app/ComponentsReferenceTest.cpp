/*
 * Runs the program's components command and holds its output against the page kept in docs and
 * against a sample of component names.
 */
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// docs/components.md is the program's own reference: any change to a component's fields changes both.
TEST(ComponentsReference, TheDocsPageIsTheProgramsOutput) {
    test::TempDir dir;
    const auto run = test::run_rebound({"components", "--markdown"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // Binary mode leaves the page's bytes untouched, so line endings count in the comparison as
    // well.
    std::ifstream page(std::string(REBOUND_SOURCE_DIR) + "/docs/components.md", std::ios::binary);
    std::stringstream text;
    text << page.rdbuf();
    EXPECT_TRUE(text.str() == run.out)
        << "docs/components.md is out of date: run build/release/app/rebound components --markdown > "
           "docs/components.md";
}

TEST(ComponentsReference, EveryComponentOfTheShippedDataIsListed) {
    test::TempDir dir;
    const auto run = test::run_rebound({"components"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The newline after the name keeps a longer name that merely starts with it from matching.
    for (const char* name :
         {"Ball", "EnemyController", "Portal", "Moving", "BoxCollider", "Text", "MyAnalytics"})
        EXPECT_NE(run.out.find(std::string(name) + "\n"), std::string::npos) << name;
}
