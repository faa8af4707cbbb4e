#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// A run without --verbose keeps the console to warnings: a store that is someone's text file gets one
// line naming the file and where it went, and the file is kept whole beside the new store.
TEST(StoreWarningRun, ATextFileForAStoreIsSetAsideWithOneWarningLine) {
    test::TempDir dir;
    const std::string store = dir.file("S");
    std::ofstream(store) << "my shopping list\n";
    const auto run = test::run_rebound(
        {"--data", assets, "--headless", "--scene", "game", "--frames", "10", "--save", store}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "warning: " + store + ": damaged store (not a database); set aside as " + store +
                           ".damaged-1, starting with an empty store\n");
    EXPECT_EQ(read_bytes(store + ".damaged-1"), "my shopping list\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(store));
}

// The same run on a store it cannot open: one warning, and the run plays on.
TEST(StoreWarningRun, AFolderForAStoreGetsOneWarningLineAndTheRunPlaysOn) {
    test::TempDir dir;
    const std::string store = dir.file("a-folder");
    std::filesystem::create_directory(store);
    const auto run = test::run_rebound(
        {"--data", assets, "--headless", "--scene", "game", "--frames", "10", "--save", store}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "warning: " + store +
                  ": cannot open the store (not a regular file); this run's progress is not saved\n");
}
