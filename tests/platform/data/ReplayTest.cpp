/*
 * Writes replays to text and parses them back, expecting the same events, times, positions and
 * hashes to the bit, and gives the parser faulty text to see it refused in one line. sample()
 * supplies the replay that most tests start from; line_of() and replace_once() then edit its text.
 * An edit left as it is stops at the check in the end line. sealed() computes that check again, so
 * the edit reaches the code that reads the lines and tracks.
 */
#include "platform/data/Replay.hpp"

#include <cmath>
#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <random>

namespace {

using engine::Replay;
using Kind = Replay::Event::Kind;

// A replay with its events in frame order and with values that are easy to lose in text. The tests
// below quote its frame numbers, its 130 frames and the order of its lines in messages, so a
// change here means changing them too.
Replay sample() {
    Replay replay;
    replay.program = "1.2.3";
    // The largest 64-bit value: a seed that passed through a signed integer or a double would not
    // come back the same.
    replay.seed = 18446744073709551615ull;
    replay.scene = "game";
    replay.size = {540, 960};
    replay.safe_area = glm::ivec4(40, 0, 20, 0);
    replay.fitted_views = true;
    replay.store = {{"lvlCount", 3}, {"tutNum", 5}};
    replay.frames = 130;
    // Whole pixels and points a script put between them; frames of whole ticks and one of another length.
    Replay::Event late{2, Kind::FrameTime, {}, {}, 5.0 / 240, {}};
    // Lengths count in ticks of 1/240 s, and four ticks make the usual 1/60 s. This frame takes 3
    // ticks and the one before it 5, while the stall takes 80, a third of a second.
    Replay::Event early{3, Kind::FrameTime, {}, {}, 3.0 / 240, {}};
    Replay::Event stall{40, Kind::FrameTime, {}, {}, 80.0 / 240, {}};
    // A click names its target by path and carries no position; the pointer events do the
    // opposite.
    Replay::Event click{61, Kind::Click, {}, "UI/StartPanel/StartButton", 0.0, {}};
    Replay::Event press{90, Kind::Press, {270.0f, 300.0f}, {}, 0.0, {}};
    Replay::Event steady{91, Kind::Move, {272.0f, 310.0f}, {}, 0.0, {}};
    Replay::Event onward{92, Kind::Move, {275.0f, 319.0f}, {}, 0.0, {}};
    // Neither value is a whole pixel or has a short decimal form, so both test that a float
    // returns with all its bits.
    Replay::Event fine{93, Kind::Move, {1.0f / 3.0f, 1e-7f}, {}, 0.0, {}};
    Replay::Event key{95, Kind::KeyClick, {}, "UI/PausePanel/ResumeButton", 0.0, {}};
    // About 4.11 ticks, so no whole number of them: this is the odd frame length that gets a line
    // of its own instead of a place in the track.
    Replay::Event slow{96, Kind::FrameTime, {}, {}, 0.0171234567891, {}};
    Replay::Event resized{97, Kind::Screen, {}, {}, 0.0, {1080, 1920}};
    // The x is negative: a release may lie outside the window and must not be clamped.
    Replay::Event release{98, Kind::Release, {-270.0f, 1700.0f}, {}, 0.0, {}};
    // The last field marks a finger's press. The release after it leaves the flag unset.
    Replay::Event touch{99, Kind::Press, {12.5f, 800.0f}, {}, 0.0, {}, true};
    Replay::Event lift_touch{100, Kind::Release, {12.0f, 801.0f}, {}, 0.0, {}};
    Replay::Event tap{129, Kind::Press, {5.0f, 6.0f}, {}, 0.0, {}};
    // Same frame as the tap, so the order of the two events is all that tells a tap from a release
    // followed by a press.
    Replay::Event lift{129, Kind::Release, {5.0f, 6.0f}, {}, 0.0, {}};
    replay.events = {late, early, stall,   click,   press, steady,     onward, fine,
                     key,  slow,  resized, release, touch, lift_touch, tap,    lift};
    // The hashes of frames 60 and 120 go into the hash track. The one of frame 90 falls between
    // them and is written as a line of its own, so both forms are covered.
    replay.checkpoints = {{60, 0x0123456789abcdefull}, {90, 7}, {120, 42}};
    replay.final_hash = 0xfedcba9876543210ull;
    replay.report = {"frame 1  tutorial", "frame 121  countdown"};
    return replay;
}

TEST(Replay, ReadsBackWhatItWrote) {
    const Replay written = sample();
    std::string error;
    // The second argument is the program that reads. It has to match the one the replay names, or
    // the parse is refused.
    const auto read = Replay::parse(written.to_text(), "1.2.3", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, written.seed);
    EXPECT_EQ(read->scene, "game");
    EXPECT_EQ(read->size, written.size);
    EXPECT_EQ(read->safe_area, written.safe_area);
    EXPECT_TRUE(read->fitted_views);
    EXPECT_EQ(read->store, written.store);
    // An assertion that ends the test, since the loop indexes both lists by the written one's
    // size.
    ASSERT_EQ(read->events.size(), written.events.size());
    for (std::size_t i = 0; i < written.events.size(); ++i) {
        const auto& a = written.events[i];
        const auto& b = read->events[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.kind, b.kind) << i;
        // Bit for bit: a pixel off by one ulp plays another match.
        EXPECT_EQ(a.at, b.at) << i;
        EXPECT_EQ(a.target, b.target) << i;
        EXPECT_EQ(a.seconds, b.seconds) << i;
        EXPECT_EQ(a.size, b.size) << i;
        EXPECT_EQ(a.by_finger, b.by_finger) << i << ": a finger's press plays differently from a mouse's";
    }
    EXPECT_EQ(read->checkpoints, written.checkpoints);
    EXPECT_EQ(read->frames, 130);
    EXPECT_EQ(read->final_hash, written.final_hash);
    EXPECT_EQ(read->report, written.report);
}

std::string replace_once(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Text that is not found has already failed the expectation above. Returning the input
    // unchanged avoids the exception that replace() throws for a position of npos.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The line of `text` that starts with `start`, without its newline.
std::string line_of(const std::string& text, const std::string& start) {
    // Searching for the newline as well keeps a match to the start of a line, so the first line of
    // the text cannot be found this way. When nothing matches, npos + 1 wraps to 0, the value the
    // next line checks for.
    const std::size_t at = text.find("\n" + start) + 1;
    EXPECT_NE(at, 0u) << start;
    return text.substr(at, text.find('\n', at) - at);
}

// `text` with its end line's check made to fit its body again: a file wrong in its content but not
// damaged on the way (a writer's fault, a hand edit).
std::string sealed(const std::string& text) {
    // The last match, so that the end line is found even if the same characters occur earlier. The
    // text must have an end line: without one the second substr() throws.
    const std::size_t end_line = text.rfind("{\"end\"");
    // The check covers everything before the end line and not the end line itself, so writing the
    // check does not change what it is computed from.
    const std::string body = text.substr(0, end_line);
    std::string end = text.substr(end_line);
    // The searched text is 9 characters long, which puts `check` on the first of the 16 hash
    // digits to be replaced.
    const std::size_t check = end.find("\"check\":\"") + 9;
    end.replace(check, 16, engine::hash_text(engine::hash_bytes(body)));
    return body + end;
}

// Every damaged replay is refused with one line that says what is wrong, never read as a replay.
TEST(Replay, RefusesDamagedReplaysInOneLineEach) {
    const std::string good = sample().to_text();
    const std::size_t end_line = good.rfind("{\"end\"");
    const std::string pointer = line_of(good, "[\"p\",");
    std::string nudged = pointer;
    // The line opens with six characters, ["p"," so index 6 is the first digit and index 7 the
    // second. Swapping A for B or anything else for A makes sure that the digit really changes.
    nudged[7] = nudged[7] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // None of these texts is sealed again. A changed format or program breaks the check too, yet
    // is reported by its own message, so the header is judged before the check. The zeroed byte
    // needs the explicit length 11, because a plain literal would end at the zero and leave
    // "Start".
    const Case cases[] = {
        {"an older format", replace_once(good, "{\"replay\":3", "{\"replay\":1"),
         "a replay of format 1; this rebound reads formats 2 and 3"},
        {"a newer format", replace_once(good, "{\"replay\":3", "{\"replay\":4"), "format 4"},
        {"another program", replace_once(good, "\"1.2.3\"", "\"1.2.4\""), "recorded by rebound 1.2.4"},
        {"cut before its end line", good.substr(0, end_line), "cut short"},
        {"cut inside a line", good.substr(0, good.size() / 2), "cut short"},
        {"cut inside its end line", good.substr(0, end_line + 20), "damaged"},
        {"a digit of the pointer changed", replace_once(good, pointer, nudged), "damaged"},
        {"a frame changed", replace_once(good, "[61,", "[62,"), "damaged"},
        {"a byte zeroed", replace_once(good, "StartButton", std::string("Start\0utton", 11)), "damaged"},
        {"empty", "", "not a replay"},
        {"not a replay", "{\"frame\": 12, \"click\": \"StartButton\"}\n", "not a replay"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::parse(c.text, "1.2.3", error)) << c.name;
        // Looks for a part of the message only; the next test compares whole messages.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
}

// A file wrong in its content but sealed as if right names the line, and in a track the digit.
TEST(Replay, NamesTheLineAndDigitOfWhatItCannotRead) {
    const std::string good = sample().to_text();
    const std::string pointer = line_of(good, "[\"p\",");
    const std::string times = line_of(good, "[\"t\",");
    const std::string hashes = line_of(good, "[\"h\",");
    const std::string key = line_of(good, "[95,");
    // Lines: 1 the header; 2 the click, 3 the key, 4 the odd frame length, 5 the screen, 6 the hash of
    // frame 90; 7 the frame lengths, 8 the pointer, 9 the hashes.
    struct Case {
        const char* name;
        std::string text;
        std::string says;
    };
    // Digits count from 1 after the opening quote. A pointer line of n digits is n + 8 characters
    // long; with its last digit cut, n - 1 remain and the message names digit n, which is size() -
    // 8. A hash takes 11 digits, so two of them less one digit leave 21. Three hashes, 33 digits,
    // would reach frame 180 of a replay of 130. The first digit of a hash holds 4 bits and the
    // other ten 6 each, 64 in all.
    const Case cases[] = {
        {"an unknown event", replace_once(good, "[95,\"k\",", "[95,\"x\","),
         "line 3: unknown event kind \"x\""},
        {"a character no digit", replace_once(good, pointer, replace_once(pointer, "\",\"", "\",\"*")),
         "line 8 (the pointer): digit 1: '*' is not a digit"},
        {"a pointer cut inside its last event",
         replace_once(good, pointer, pointer.substr(0, pointer.size() - 3) + "\"]"),
         "line 8 (the pointer): digit " + std::to_string(pointer.size() - 8) + ": it ends inside an entry"},
        {"a number without end", replace_once(good, pointer, "[\"p\",\"x________\"]"),
         "line 8 (the pointer): digit 9: a number runs over 7 digits"},
        {"a float of more than 32 bits", replace_once(good, pointer, "[\"p\",\"x.______HA\"]"),
         "line 8 (the pointer): digit 11: a float takes 32 bits"},
        {"a pointer past the end", replace_once(good, pointer, "[\"p\",\"6gEAA\"]"),
         "line 8 (the pointer): frame 132 lies outside the replay's frames"},
        {"a pointer before the first frame", replace_once(good, pointer, "[\"p\",\"2AA\"]"),
         "line 8 (the pointer): frame 0 lies outside the replay's frames"},
        // 25 + 2 x 499 = 1023: a run of 500 frames of 1/60 s, in a replay of 130.
        {"frame lengths past the end", replace_once(good, times, "[\"t\",\"_f\"]"),
         "line 7 (the frame lengths): digit 3: the lengths run past the replay's 130 frames"},
        {"a hash cut", replace_once(good, hashes, hashes.substr(0, hashes.size() - 3) + "\"]"),
         "line 9 (the hashes): holds 21 digits, not 11 for each hash"},
        {"a hash over 64 bits", replace_once(good, hashes, "[\"h\",\"QAAAAAAAAAA\"]"),
         "line 9 (the hashes): digit 2: a hash's first digit holds 4 bits"},
        {"more hashes than frames", replace_once(good, hashes, "[\"h\",\"" + std::string(33, 'A') + "\"]"),
         "line 9 (the hashes): more hashes than the replay's 130 frames have"},
        {"an unknown track", replace_once(good, hashes, "[\"q\",\"AAA\"]"), "line 9: unknown track \"q\""},
        {"a second track", replace_once(good, hashes, times), "line 9: a second \"t\" track"},
        {"a pointer event on a line of its own", replace_once(good, key, "[95,\"d\",1,2]"),
         "line 3: the pointer's events belong in its track, [\"p\", DIGITS]"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Sealed, so that the check fits and the parser goes on to the fault itself.
        EXPECT_FALSE(Replay::parse(sealed(c.text), "1.2.3", error)) << c.name;
        EXPECT_EQ(error, c.says) << c.name;
    }
}

// Replays that players' rings kept before the compact tracks: every pointer event, frame length and
// hash a line each.
TEST(Replay, ReadsAFormat2ReplayAsItWasWritten) {
    // The zeros of the check hold the place of the 16 digits that sealed() fills in.
    const std::string text =
        sealed(R"({"replay":2,"program":"1.2.3","seed":7,"scene":"game","size":[540,960],"store":{}}
[10,"f",270,300]
[11,"t",0.0171]
[11,"m",270.5,310]
[12,"u",270.5,310]
[60,"h","0000000000000007"]
{"end":70,"hash":"00000000000000ff","report":["frame 1  tutorial"],"check":"0000000000000000"}
)");
    std::string error;
    const auto read = Replay::parse(text, "1.2.3", error);
    ASSERT_TRUE(read) << error;
    // Five lines stand between the header and the end line, but the "h" line becomes a checkpoint,
    // which leaves four events.
    ASSERT_EQ(read->events.size(), 4u);
    EXPECT_EQ(read->events[0].kind, Kind::Press);
    // Here the kind "f" alone says that a finger pressed; it reads back as a Press with the flag
    // set.
    EXPECT_TRUE(read->events[0].by_finger);
    EXPECT_EQ(read->events[1].kind, Kind::FrameTime);
    EXPECT_EQ(read->events[1].seconds, 0.0171);
    EXPECT_EQ(read->events[2].kind, Kind::Move);
    EXPECT_EQ(read->events[2].at, glm::vec2(270.5f, 310.0f));
    EXPECT_EQ(read->events[3].kind, Kind::Release);
    EXPECT_EQ(read->checkpoints, (std::vector<std::pair<std::int64_t, std::uint64_t>>{{60, 7}}));
    EXPECT_EQ(read->final_hash, 0xffu);
}

// A minute of a player who never lets the mouse rest: a move every frame along sweeping strokes with a
// hand's tremble, a drag every two seconds, and frames as a display or a slow software window gives them.
Replay busy_minute(bool uneven_frames) {
    // A fixed seed gives the same numbers on every run, so the size limit is tested on the same
    // minute each time. The plain remainder is used because the results of the standard
    // distributions differ between libraries.
    std::mt19937 random(29);
    const auto up_to = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Keeps the sample's header, store and report; the events, the checkpoints and the frame count
    // are replaced.
    Replay replay = sample();
    replay.events.clear();
    replay.checkpoints.clear();
    replay.frames = 3600;
    glm::vec2 tremble{0.0f};
    for (std::int64_t frame = 1; frame <= replay.frames; ++frame) {
        // A display jitters by a tick now and then; a software window takes 4 to 7 ticks, at times 8 or 9.
        const int ticks = uneven_frames     ? 4 + up_to(4) + (up_to(8) == 0 ? 2 : 0)
                          : frame % 50 == 0 ? 5
                          : frame % 50 == 1 ? 3
                                            : 4;
        // A frame of 4 ticks is the usual length and gets no event. Where there is one, it goes in
        // ahead of the frame's pointer event.
        if (ticks != 4)
            replay.events.push_back({frame, Kind::FrameTime, {}, {}, ticks / 240.0, {}});
        // A random walk: each axis steps by -1, 0 or 1 a frame and is held within 2 pixels of the
        // stroke.
        tremble = glm::clamp(tremble + glm::vec2(up_to(3) - 1, up_to(3) - 1), -2.0f, 2.0f);
        const double t = static_cast<double>(frame) / 60.0;
        // The strokes span x from 70 to 470 and y from 180 to 780. With the tremble they still lie
        // inside the 540 by 960 window, and rounding leaves whole pixels.
        const glm::vec2 at = glm::round(
            glm::vec2(270.0 + 200.0 * std::sin(1.3 * t), 480.0 + 300.0 * std::sin(0.7 * t + 1.0)) + tremble);
        // A press at frame 120 is released at 180, the next at 240 is released at 300. The release
        // at frame 60 has no press before it.
        const Kind kind = frame % 120 == 0 ? Kind::Press : frame % 120 == 60 ? Kind::Release : Kind::Move;
        replay.events.push_back({frame, kind, at, {}, 0.0, {}});
        // Two 32-bit draws make one 64-bit hash. The first is widened before the shift, since
        // shifting a 32-bit value by 32 is undefined.
        if (frame % Replay::checkpoint_frames == 0)
            replay.checkpoints.emplace_back(frame, (static_cast<std::uint64_t>(random()) << 32) | random());
    }
    return replay;
}

// A player's minute is a few KiB and reads back to the bit.
TEST(Replay, ABusyMinuteIsAFewKiBAndReadsBackExactly) {
    for (const bool uneven : {false, true}) {
        const Replay written = busy_minute(uneven);
        const std::string text = written.to_text();
        // 8192 bytes over 3600 frames is under 2.3 bytes a frame, header and hashes included, so a
        // line of text for each move could not fit.
        EXPECT_LT(text.size(), 8u * 1024) << (uneven ? "uneven frames" : "a display");
        std::string error;
        const auto read = Replay::parse(text, "1.2.3", error);
        ASSERT_TRUE(read) << error;
        ASSERT_EQ(read->events.size(), written.events.size());
        for (std::size_t i = 0; i < written.events.size(); ++i) {
            EXPECT_EQ(read->events[i].frame, written.events[i].frame) << i;
            EXPECT_EQ(read->events[i].kind, written.events[i].kind) << i;
            EXPECT_EQ(read->events[i].at, written.events[i].at) << i;
            EXPECT_EQ(read->events[i].seconds, written.events[i].seconds) << i;
        }
        EXPECT_EQ(read->checkpoints, written.checkpoints);
    }
}

// Any digit of any track changed, and the file sealed again: read as some replay or refused in one
// line, never a crash (the sanitizer build runs this too).
TEST(Replay, AnyDigitOfATrackChangedIsReadOrRefusedInOneLine) {
    const std::string good = sample().to_text();
    for (const char* start : {"[\"t\",", "[\"p\",", "[\"h\","}) {
        const std::string line = line_of(good, start);
        // Index 6 is the first digit, and the bound leaves out the closing quote and bracket, so
        // only the track's content is changed and the line keeps its form.
        for (std::size_t at = 6; at + 2 < line.size(); ++at)
            for (const char c : std::string("AZaz09-_.!")) {
                std::string changed = line;
                changed[at] = c;
                std::string error;
                // A text that still parses passes without further checks, since a changed digit
                // may well spell another valid replay. Only a refusal has its message examined.
                if (!Replay::parse(sealed(replace_once(good, line, changed)), "1.2.3", error)) {
                    EXPECT_FALSE(error.empty()) << start << at << c;
                    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
                }
            }
    }
}

TEST(Replay, StateHashLeavesOutOnlyTheTriggersThePresentationTakes) {
    const auto state = [](int pending, float x) {
        // In these braces a list of pairs that each begin with a string becomes an object, and
        // other lists become arrays. The extra pair around the object and around the trigger makes
        // each an array of one.
        return nlohmann::ordered_json{
            {"frame", 3},
            {"objects",
             {{{"path", "Hud"},
               {"position", {x, 0, 0}},
               {"components",
                {{"Animator",
                  {{"triggers", {{{"name", "goal"}, {"pending", pending}}}}, {"enabled", true}}}}}}}}};
    };
    EXPECT_EQ(engine::hash_state(state(0, 1.0f)), engine::hash_state(state(1, 1.0f)));
    // The counterpart of the line above: a small step in position must still change the hash, or
    // leaving out the trigger could hide a hash that ignores too much.
    EXPECT_NE(engine::hash_state(state(0, 1.0f)), engine::hash_state(state(0, 1.0001f)));
}

} // namespace
