/*
 * Records runs of the game with --record, plays them back with the replay command and compares
 * what both printed and dumped. The recorded file goes into a temporary folder; its last line
 * holds the match report and a check hash over everything before it. Headless playback prints the
 * report again and then one line with the verdict. The exit status is 0 for an exact replay, 1 for
 * one that drifts or is stopped early, and 2 for a file that is refused. Tests that need a window
 * are skipped when none can be opened.
 */
#include "platform/data/Replay.hpp"
#include "support/RunRebound.hpp"
#include "support/TempDir.hpp"
#include "support/VirtualDisplay.hpp"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

const std::string assets = std::string(REBOUND_SOURCE_DIR) + "/assets";

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns only lines that end in a line break: "a\nb" gives just "a". An empty text gives an empty
// list, which is why the tests check for that before they call back().
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        out.push_back(text.substr(from, end - from));
    return out;
}

// The match report a replay recorded, from its end line.
std::vector<std::string> recorded_report(const std::string& replay) {
    // Works because the end line is the last one and is itself closed by a line break.
    const auto end = nlohmann::json::parse(lines(replay).back());
    return end["report"].get<std::vector<std::string>>();
}

// A start click, a drag that throws, and a tap on the ground after the kick-off of the tutorial's match.
constexpr const char* match_script = R"({"frame": 121, "click": "StartButton"}
{"frame": 250, "pointer": "down", "screen": [270, 300]}
{"frame": 251, "pointer": "drag", "screen": [270, 700], "frames": 6}
{"frame": 258, "pointer": "up"}
{"frame": 400, "pointer": "down", "world": [0, -3]}
{"frame": 401, "pointer": "drag", "screen": [200, 800], "frames": 8}
{"frame": 410, "pointer": "up"}
)";

TEST(ReplayRun, AHeadlessMatchPlaysBackExactWithTheSameReportAndDumps) {
    test::TempDir dir;
    const auto recorded = test::run_rebound({"--data", assets, "--scene", "game", "--headless", "--autoplay",
                                             "--seed", "7", "--frames", "1500", "--record", dir.file("r.txt"),
                                             "--dump", dir.file("recorded.jsonl"), "--dump-every", "100"},
                                            dir.path());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string replay = read(dir.file("r.txt"));
    // 3072 bytes for 1500 frames is about two bytes a frame, so storing even a little for each
    // frame would break the limit.
    EXPECT_LT(replay.size(), 3u * 1024) << "a bot's 25 s match: the bot plays again, only hashes are kept";
    // The recorded run prints its match report; the replay's equals it.
    EXPECT_EQ(recorded_report(replay), lines(recorded.out));

    const auto played = test::run_rebound({"replay", dir.file("r.txt"), "--headless", "--data", assets,
                                           "--dump", dir.file("played.jsonl"), "--dump-every", "100"},
                                          dir.path());
    ASSERT_EQ(played.status, 0) << played.err;
    std::vector<std::string> out = lines(played.out);
    ASSERT_FALSE(out.empty());
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The verdict may go on after it.
    EXPECT_EQ(out.back().rfind("exact: 1500 frames", 0), 0u) << out.back();
    // With the verdict gone, what is left must be the report alone, line for line.
    out.pop_back();
    EXPECT_EQ(out, lines(recorded.out));
    // With a dump every 100 frames this compares states along the way and not just the last one.
    EXPECT_EQ(read(dir.file("played.jsonl")), read(dir.file("recorded.jsonl")));
}

TEST(ReplayRun, RecordingChangesNothingARunDumps) {
    test::TempDir dir;
    const std::vector<std::string> run = {"--data", assets, "--scene",  "game", "--headless",   "--autoplay",
                                          "--seed", "3",    "--frames", "900",  "--dump-every", "50"};
    auto plain = run;
    plain.insert(plain.end(), {"--dump", dir.file("plain.jsonl")});
    auto recording = run;
    // The only difference that matters between the two runs is --record, so any difference in the
    // dumps would come from recording.
    recording.insert(recording.end(), {"--dump", dir.file("recording.jsonl"), "--record", dir.file("r.txt")});
    ASSERT_EQ(test::run_rebound(plain, dir.path()).status, 0);
    ASSERT_EQ(test::run_rebound(recording, dir.path()).status, 0);
    EXPECT_EQ(read(dir.file("plain.jsonl")), read(dir.file("recording.jsonl")));
}

// A replay sealed as sound but of another start (here, another seed) plays on and names where it drifts.
TEST(ReplayRun, NamesTheFirstCheckedFrameThatDiffers) {
    test::TempDir dir;
    ASSERT_EQ(test::run_rebound({"--data", assets, "--scene", "game", "--headless", "--autoplay", "--seed",
                                 "7", "--frames", "600", "--record", dir.file("r.txt")},
                                dir.path())
                  .status,
              0);
    std::string text = read(dir.file("r.txt"));
    // Old and new text are both eight characters long, so only the digit changes.
    text.replace(text.find("\"seed\":7"), 8, "\"seed\":8");
    // Splits the text where the hash stops: the check covers all that comes before the end line.
    const std::size_t end_line = text.rfind("{\"end\"");
    const std::string body = text.substr(0, end_line);
    std::string end = text.substr(end_line);
    // The hash must be made again for the changed body, or the file would be refused as damaged
    // and never played. `"check":"` is nine characters long, so the 16 replaced ones are the hash
    // itself.
    end.replace(end.find("\"check\":\"") + 9, 16, engine::hash_text(engine::hash_bytes(body)));
    std::ofstream(dir.file("drifted.txt"), std::ios::binary) << body << end;

    const auto played =
        test::run_rebound({"replay", dir.file("drifted.txt"), "--headless", "--data", assets}, dir.path());
    EXPECT_EQ(played.status, 1);
    // The frame number is left open, since only the fact that the drift is found and placed
    // matters here.
    EXPECT_EQ(lines(played.out).back().rfind("differs: the state first differs at frame ", 0), 0u)
        << played.out;
    EXPECT_EQ(played.out.find("exact"), std::string::npos);
}

TEST(ReplayRun, ADamagedReplayIsRefusedInOneLine) {
    test::TempDir dir;
    ASSERT_EQ(test::run_rebound({"--data", assets, "--scene", "game", "--headless", "--autoplay", "--frames",
                                 "300", "--record", dir.file("r.txt")},
                                dir.path())
                  .status,
              0);
    const std::string good = read(dir.file("r.txt"));
    struct Case {
        const char* name;
        std::string text;
    };
    std::string damaged = good;
    // Flips a single bit a third of the way in, the smallest damage a file can have.
    damaged[good.size() / 3] ^= 0x01;
    // The cut takes the last 40 bytes, so the end line is incomplete. The empty text stands for a
    // file that does not exist, as the loop writes none for it.
    const Case cases[] = {{"cut", good.substr(0, good.size() - 40)}, {"damaged", damaged}, {"missing", ""}};
    for (const Case& c : cases) {
        const std::string file = dir.file(std::string(c.name) + ".txt");
        if (!c.text.empty())
            std::ofstream(file, std::ios::binary) << c.text;
        const auto played = test::run_rebound({"replay", file, "--headless", "--data", assets}, dir.path());
        EXPECT_EQ(played.status, 2) << c.name;
        EXPECT_EQ(lines(played.err).size(), 1u) << c.name << ": " << played.err;
        // The message must start with the command and the file's path, so that the user sees which
        // file was refused.
        EXPECT_EQ(played.err.rfind("rebound replay " + file + ": ", 0), 0u) << c.name << ": " << played.err;
        EXPECT_EQ(played.out, "") << c.name;
    }
}

TEST(ReplayRun, AWindowedMatchReplaysHeadlessExact) {
    if (!test::VirtualDisplay::shared().ok())
        GTEST_SKIP() << "no window can be opened: " << test::VirtualDisplay::shared().reason();
    test::TempDir dir;
    std::ofstream(dir.file("input.jsonl")) << match_script;
    const auto recorded = test::run_rebound({"--data", assets, "--scene", "game", "--seed", "11", "--frames",
                                             "700", "--input", dir.file("input.jsonl"), "--record",
                                             dir.file("r.txt"), "--dump", dir.file("recorded.jsonl")},
                                            dir.path());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string replay = read(dir.file("r.txt"));
    // Taken from the replay file; the playback's printed report is compared with it below.
    const auto report = recorded_report(replay);
    // The match was played: a goal and its result are in the report.
    EXPECT_NE(std::find_if(report.begin(), report.end(),
                           [](const std::string& line) { return line.find("result:") != std::string::npos; }),
              report.end());

    const auto played = test::run_rebound(
        {"replay", dir.file("r.txt"), "--headless", "--data", assets, "--dump", dir.file("played.jsonl")},
        dir.path());
    ASSERT_EQ(played.status, 0) << played.err;
    std::vector<std::string> out = lines(played.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().rfind("exact: 700 frames", 0), 0u) << out.back();
    out.pop_back();
    EXPECT_EQ(out, report);
    // The final dumps agree on every object but what the presentation took (the Animators' triggers).
    auto strip = [](nlohmann::json dump) {
        // The dump is passed by value, so fields are erased from a copy. contains() comes first
        // because operator[] on a missing key would add an empty Animator and make the dumps
        // differ.
        for (auto& object : dump["objects"])
            if (object["components"].contains("Animator"))
                object["components"]["Animator"].erase("triggers");
        // Erasing a key that is not there does nothing, so a dump may lack any of these.
        for (const char* key : {"log", "haptics", "sounds"})
            dump.erase(key);
        return dump;
    };
    EXPECT_EQ(strip(nlohmann::json::parse(read(dir.file("recorded.jsonl")))),
              strip(nlohmann::json::parse(read(dir.file("played.jsonl")))));
}

// A pointer that never rests, as a mouse sends it: a move every frame, two in some frames, a drag every
// second, over 10 s of a match.
std::string busy_script() {
    std::string script = "{\"frame\": 121, \"click\": \"StartButton\"}\n";
    const auto line = [&script](int frame, const char* pointer, int x, int y) {
        script += "{\"frame\": " + std::to_string(frame) + ", \"pointer\": \"" + pointer +
                  "\", \"screen\": [" + std::to_string(x) + ", " + std::to_string(y) + "]}\n";
    };
    // Frames 130 to 729, which is 600 frames or 10 s at 60 a second, starting after the click on
    // the start button.
    for (int frame = 130; frame < 730; ++frame) {
        const double t = frame / 60.0;
        // Keeps x within 70 to 470 and y within 100 to 700. The two rates differ, so the path does
        // not run back and forth along one line.
        const int x = 270 + static_cast<int>(200 * std::sin(1.3 * t));
        const int y = 400 + static_cast<int>(300 * std::sin(0.7 * t + 1.0));
        // The button goes down at each full 60 frames and up 40 frames later, as at 180 and 220.
        // The first up, at 160, comes before any down of this loop.
        if (frame % 60 == 0)
            line(frame, "down", x, y);
        else if (frame % 60 == 40)
            line(frame, "up", x, y);
        else
            line(frame, "move", x, y);
        // Adds a second event to every third frame. After a move it makes two moves in one frame;
        // after a down, whose frame is always a multiple of 3, it is that frame's only move.
        if (frame % 3 == 0)
            line(frame, "move", x + 2, y - 1);
    }
    return script;
}

TEST(ReplayRun, AWindowedMatchWithAPointerThatNeverRestsReplaysExact) {
    if (!test::VirtualDisplay::shared().ok())
        GTEST_SKIP() << "no window can be opened: " << test::VirtualDisplay::shared().reason();
    test::TempDir dir;
    std::ofstream(dir.file("input.jsonl")) << busy_script();
    const auto recorded =
        test::run_rebound({"--data", assets, "--scene", "game", "--seed", "4", "--frames", "800", "--input",
                           dir.file("input.jsonl"), "--record", dir.file("r.txt")},
                          dir.path());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string text = read(dir.file("r.txt"));
    // The size limit is about five bytes for each frame with a move, far less than a line of the
    // script takes.
    EXPECT_LT(text.size(), 3u * 1024) << "600 frames of moves, a drag a second";
    // A move another one follows in its frame is left out: the game sees only where the second went.
    const std::string program = nlohmann::json::parse(lines(text).front())["program"];
    // parse() is given the program named in the file's own first line, so that the two agree.
    std::string error;
    const auto replay = engine::Replay::parse(text, program, error);
    ASSERT_TRUE(replay) << error;
    // No event has frame -1, so the first move always passes. Comparing with just the move before
    // is enough as long as the events are in frame order.
    std::int64_t last_move = -1;
    int moves = 0;
    for (const auto& event : replay->events)
        if (event.kind == engine::Replay::Event::Kind::Move) {
            EXPECT_NE(event.frame, last_move) << "two moves in one frame";
            last_move = event.frame;
            ++moves;
        }
    // The script has a move in 590 of its 600 frames: all but the ten with an up. The floor makes
    // sure that moves were kept and not simply dropped to save space.
    EXPECT_GT(moves, 500);

    const auto played =
        test::run_rebound({"replay", dir.file("r.txt"), "--headless", "--data", assets}, dir.path());
    ASSERT_EQ(played.status, 0) << played.err;
    std::vector<std::string> out = lines(played.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().rfind("exact: 800 frames", 0), 0u) << played.out;
    out.pop_back();
    EXPECT_EQ(out, recorded_report(text));
}

TEST(ReplayRun, WatchedInAWindowAtX4TheReplayPlaysToItsEndAndChecksExact) {
    if (!test::VirtualDisplay::shared().ok())
        GTEST_SKIP() << "no window can be opened: " << test::VirtualDisplay::shared().reason();
    test::TempDir dir;
    ASSERT_EQ(test::run_rebound({"--data", assets, "--scene", "game", "--headless", "--autoplay", "--seed",
                                 "5", "--frames", "400", "--record", dir.file("r.txt")},
                                dir.path())
                  .status,
              0);
    // --frames counts frames of the replay, not of the window: the second run below, at twice the
    // speed, stops at frame 100 when given 100. So 400 is just the replay's full length.
    const auto watched = test::run_rebound(
        {"replay", dir.file("r.txt"), "--data", assets, "--speed", "4", "--frames", "400"}, dir.path());
    EXPECT_EQ(watched.status, 0) << watched.err;
    // The verdict is expected at the very start of the output, as watching in a window prints no
    // report before it.
    EXPECT_EQ(watched.out.rfind("exact: 400 frames", 0), 0u) << watched.out;

    // Closed before the end, it says how far it came, and checks nothing.
    const auto stopped = test::run_rebound(
        {"replay", dir.file("r.txt"), "--data", assets, "--speed", "2", "--frames", "100"}, dir.path());
    // Shares the status of a replay that differs, so a caller cannot take a run that was cut short
    // for an exact one.
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.out, "stopped at frame 100 of 400: not checked to the end\n");
}

} // namespace
