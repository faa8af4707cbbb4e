// The install rules: a prefix gets the program, its assets, the menu entry and the icon, and the
// installed program finds its assets from its own place and plays a match.

#include "support/TempDir.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <type_traits>

namespace fs = std::filesystem;

namespace {

// A command line from its parts, paths in single quotes.
template <class... Parts> std::string command(const Parts&... parts) {
    std::ostringstream line;
    const auto put = [&line](const auto& part) {
        if constexpr (std::is_same_v<std::decay_t<decltype(part)>, fs::path>)
            line << '\'' << part.string() << '\'';
        else
            line << part;
    };
    (put(parts), ...);
    return line.str();
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(Install, TheInstalledProgramFindsItsAssetsAndPlaysAMatch) {
    test::TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    const std::string install = command(CMAKE_COMMAND_PATH, " --install ", fs::path(REBOUND_BUILD_DIR),
                                        " --prefix ", prefix, " > ", dir.path() / "install.txt", " 2>&1");
    ASSERT_EQ(std::system(install.c_str()), 0) << read_text(dir.path() / "install.txt");
    for (const char* file :
         {"bin/rebound", "share/rebound/project.json", "share/rebound/scenes/title.json",
          "share/applications/rebound.desktop", "share/icons/hicolor/256x256/apps/rebound.png"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    EXPECT_NE(read_text(prefix / "share/applications/rebound.desktop").find("Exec=rebound"),
              std::string::npos);

    // From a folder of its own (no ./assets), with a user data folder of its own.
    const fs::path work = dir.path() / "elsewhere";
    fs::create_directories(work);
    const std::string play =
        command("cd ", work, " && XDG_DATA_HOME=", dir.path() / "user", " ", prefix / "bin/rebound",
                " --headless --autoplay --frames 3600 --seed 3 > out.txt 2> err.txt");
    ASSERT_EQ(std::system(play.c_str()), 0) << read_text(work / "err.txt");
    EXPECT_NE(read_text(work / "out.txt").find("goal:"), std::string::npos) << read_text(work / "out.txt");
    EXPECT_EQ(read_text(work / "err.txt"), "");
}
