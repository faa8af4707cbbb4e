/*
 * Runs the program in a real window, or with the display taken away, and checks what it leaves
 * behind: screenshots, dumps, logs, saved progress and exit status. Most tests wait for the run to
 * end, but the Ctrl+C test starts a child process and watches its dump to know when to send the
 * signal. Display, sound and data folder are steered through environment variables of the test
 * process itself, so a test has to undo its changes or later runs would inherit them.
 */
#include "support/Picture.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"
#include "support/VirtualDisplay.hpp"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

// GTEST_SKIP returns from the function it stands in, so this has to be used directly in a test
// body and before the first run that needs a window. The do-while makes it a single statement.
#define DISPLAY_OR_SKIP()                                                                                    \
    do {                                                                                                     \
        if (!test::VirtualDisplay::shared().ok())                                                            \
            GTEST_SKIP() << "no window can be opened: " << test::VirtualDisplay::shared().reason();          \
    } while (false)

// Green must lead both other channels by 0.15, whatever the brightness: (0.3, 0.5, 0.3) passes,
// (0.5, 0.6, 0.5) does not.
bool greenish(glm::vec3 c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}

TEST(WindowedRun, WritesAPictureOfTheLastFrame) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    const auto run = test::run_rebound({"--data", assets, "--scene", "demo", "--frames", "20", "--size",
                                        "360x640", "--screenshot", dir.file("shot.png")},
                                       dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const test::Picture shot(dir.file("shot.png"));
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.size(), glm::ivec2(360, 640));
    // The demo's floor fills the lower screen; its orange button sits in the middle.
    EXPECT_TRUE(greenish(shot.at({180.0f, 100.0f})));
    // (180, 320) is the centre of the 360x640 picture. High red with low blue picks out the
    // orange, and green is left open.
    EXPECT_GT(shot.count({180.0f, 320.0f}, {100, 60}, [](glm::vec3 c) { return c.r > 0.85f && c.b < 0.25f; }),
              500);
}

TEST(WindowedRun, ScriptedClicksReachButtonsInAWindow) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    // Both clicks fall within the 12 frames of the run, so the label must have counted to 2 by the
    // dump.
    std::ofstream(dir.file("input.jsonl")) << R"({"frame": 5, "click": "UI/Panel/Button"})"
                                           << "\n"
                                           << R"({"frame": 9, "click": "UI/Panel/Button"})"
                                           << "\n";
    const auto run = test::run_rebound({"--data", assets, "--scene", "demo", "--frames", "12", "--input",
                                        dir.file("input.jsonl"), "--dump", dir.file("dump.jsonl")},
                                       dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(dir.file("dump.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto dump = nlohmann::json::parse(line);
    EXPECT_EQ(dump["frame"], 12);
    // Without this flag a dump that lacks the label would pass, as the check inside the loop would
    // not run.
    bool found = false;
    for (const auto& object : dump["objects"])
        if (object["path"] == "UI/Panel/Label") {
            EXPECT_EQ(object["components"]["Text"]["text"], "Clicks: 2");
            found = true;
        }
    EXPECT_TRUE(found);
}

// Without a display the game says so in one line and plays on headless.
TEST(WindowedRun, FallsBackToHeadlessInOneLineWithoutADisplay) {
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, since the pointer from getenv may not stay valid once the
    // environment changes.
    const std::string kept = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    test::TempDir dir;
    const auto run = test::run_rebound(
        {"--data", assets, "--scene", "demo", "--frames", "5", "--dump", dir.file("dump.jsonl")}, dir.path());
    // Put back before the checks, so that a failed ASSERT cannot leave later windowed tests
    // without a display.
    if (!kept.empty())
        setenv("DISPLAY", kept.c_str(), 1);
    EXPECT_EQ(run.status, 0);
    // An exact match, so a second line in err would fail the test.
    EXPECT_EQ(run.err, "rebound: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; running headless\n");
    std::ifstream in(dir.file("dump.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["frame"], 5);
}

} // namespace

// Standing in for the window, the headless run prints the match as it goes: here a scripted throw
// that scores the tutorial's one goal.
TEST(FallbackRun, PrintsTheMatchAsItGoes) {
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    test::TempDir dir;
    // The click at frame 30 starts the countdown, and the throw waits until 200 so that play is
    // running. The drag gets 15 frames from 201, about up to 216, which leaves it finished before
    // the release at 220.
    std::ofstream(dir.file("throw.jsonl"))
        << R"({"frame": 30, "click": "UI/StartPanel/StartButton"})"
        << "\n"
        << R"({"frame": 200, "pointer": "down", "world": [0, -10]})"
        << "\n"
        << R"({"frame": 201, "pointer": "drag", "world": [3, -5], "frames": 15})"
        << "\n"
        << R"({"frame": 220, "pointer": "up", "world": [3, -5]})"
        << "\n";
    const auto run = test::run_rebound({"--data", assets, "--scene", "game", "--seed", "3", "--frames", "400",
                                        "--input", dir.file("throw.jsonl")},
                                       dir.path());
    if (!kept.empty())
        setenv("DISPLAY", kept.c_str(), 1);
    ASSERT_EQ(run.status, 0) << run.err;
    // Each search starts where the last text was found, so the texts must appear in this order and
    // not merely somewhere in the output.
    std::size_t at = 0;
    for (const char* expected : {"frame 1  start panel shown", "frame 30  countdown", "kick-off",
                                 "goal: player scores, 1-0 at 0:", "result: player wins 1-0"}) {
        const std::size_t found = run.out.find(expected, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << expected << "\n" << run.out;
        at = found;
    }
}

// Ctrl+C ends a windowed run as closing the window does: the last dump is written and the status is 0.
TEST(WindowedRun, CtrlCQuitsCleanly) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    const std::string dump = dir.file("dump.jsonl");
    // No frame limit is given, so the run is meant to end through the signal. A dump for every
    // frame lets the test see how far it has come.
    const pid_t child = test::start_rebound(
        {"--data", assets, "--scene", "demo", "--dump", dump, "--dump-every", "1"}, dir.path());
    ASSERT_GT(child, 0);
    // Once frames run, the window (and with it the handling of Ctrl+C) is up.
    const auto last_frame = [&dump] {
        // Reads the file anew on each call and keeps its last line. A missing or empty file, or a
        // half-written line, gives 0, because parse without exceptions returns a discarded value
        // that is not an object.
        std::ifstream in(dump);
        std::string line, last;
        while (std::getline(in, line))
            last = line;
        // A line still being written does not parse yet.
        const auto dump_line = nlohmann::json::parse(last, nullptr, false);
        return dump_line.is_object() ? dump_line["frame"].get<int>() : 0;
    };
    // Polls every 50 ms for at most 400 rounds, about 20 s, so a child that never gets going
    // cannot hang the test here.
    for (int waited = 0; waited < 400 && last_frame() < 3; ++waited)
        usleep(50000);
    kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a handled Ctrl+C from a process killed by SIGINT. The exit status below has a meaning
    // only when this holds.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GE(last_frame(), 3);
}

namespace {

// A file that cannot be opened reads as empty text.
std::string read_text(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search moves on by one character after each match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// With an audio driver that plays nowhere, the game's sound starts and plays without a word; with one
// that cannot open, one log line says so and the game plays on, silent.
TEST(WindowedRun, PlaysWithSoundOrSaysOnceThatThereIsNone) {
    DISPLAY_OR_SKIP();
    // The number is how many "sound: " lines the log must hold. Each pass has a fresh folder, so
    // the second count does not include the first pass's log.
    for (const auto& [driver, notes] : {std::pair{"dummy", 0u}, {"no-such-driver", 1u}}) {
        test::TempDir dir;
        setenv("SDL_AUDIODRIVER", driver, 1);
        // With --save the progress goes to the temporary folder and not to the user data folder
        // that a windowed run would use.
        const auto run = test::run_rebound({"--data", assets, "--scene", "game", "--frames", "90", "--save",
                                            dir.file("progress.db"), "--log", dir.file("log.txt")},
                                           dir.path());
        unsetenv("SDL_AUDIODRIVER");
        ASSERT_EQ(run.status, 0) << run.err;
        // Nothing may reach err even when the driver cannot open: the note belongs in the log
        // alone.
        EXPECT_EQ(run.err, "") << driver;
        EXPECT_EQ(count_of(read_text(dir.file("log.txt")), "sound: "), notes) << driver;
    }
}

// A window a player plays keeps the progress in the user data folder: the next run goes on from it.
TEST(WindowedRun, KeepsTheProgressInTheUserDataFolderForTheNextRun) {
    DISPLAY_OR_SKIP();
    test::TempDir dir;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The program keeps its store under this folder, as rebound/progress.db, so the test stays
    // away from the real user's progress.
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    const auto first = test::run_rebound({"--data", assets, "--scene", "game", "--frames", "5", "--pref",
                                          "tutNum=1", "--pref", "lvlNum=4", "--pref", "lvlCount=6"},
                                         dir.path());
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "rebound" / "progress.db"));
    // No --pref is passed this time, so the 4 and the 1 expected below have to come from the store
    // the first run left.
    const auto second = test::run_rebound(
        {"--data", assets, "--scene", "game", "--frames", "5", "--dump", dir.file("dump.jsonl")}, dir.path());
    ASSERT_EQ(second.status, 0) << second.err;
    const auto dump = nlohmann::json::parse(read_text(dir.file("dump.jsonl")));
    EXPECT_EQ(dump["prefs"]["lvlNum"], 4);
    EXPECT_EQ(dump["prefs"]["tutNum"], 1);

    // A headless run, like a scripted one, leaves the player's store alone.
    const auto headless = test::run_rebound({"--data", assets, "--headless", "--scene", "game", "--frames",
                                             "5", "--pref", "lvlNum=9", "--dump", dir.file("dump.jsonl")},
                                            dir.path());
    ASSERT_EQ(headless.status, 0) << headless.err;
    // Had the headless run saved its lvlNum of 9, this windowed run would load it; 4 shows that
    // the store was left as it was.
    const auto third = test::run_rebound(
        {"--data", assets, "--scene", "game", "--frames", "5", "--dump", dir.file("dump.jsonl")}, dir.path());
    ASSERT_EQ(third.status, 0) << third.err;
    // The dump name is used again by each run, and parse accepts just one JSON document, so a run
    // has to replace the old dump and not append to it.
    EXPECT_EQ(nlohmann::json::parse(read_text(dir.file("dump.jsonl")))["prefs"]["lvlNum"], 4);
    unsetenv("XDG_DATA_HOME");
    unsetenv("SDL_AUDIODRIVER");
}
