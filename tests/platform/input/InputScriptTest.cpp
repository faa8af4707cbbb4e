/*
 * Plays scripts of JSON lines into the pointer and checks what components and buttons notice on
 * each frame, then checks the messages that faulty scripts produce. A script is parsed first and
 * then set as the pointer's source; each tick carries out the lines of its frame before components
 * update. Frames count from 1, the first tick. Clicks go to buttons by name or path, and those
 * that cannot be delivered become notes, not failures. The pointer is given the address of a
 * script local to the test, so each test that sets a source clears it before it ends.
 */
#include "platform/input/InputScript.hpp"

#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>
#include <map>

using engine::InputScript;

namespace {

// The defaults describe an idle pointer, which is also what a lookup in the log gives for a frame
// that was not recorded.
struct PointerFrame {
    bool pressed = false;
    bool held = false;
    bool released = false;
    glm::vec2 position{0.0f};
};

// Records what the pointer says in each frame's update, after the input phase.
class PointerLog : public engine::Component {
public:
    static constexpr std::string_view type_name = "PointerLog";
    std::map<std::int64_t, PointerFrame> frames;

protected:
    void update() override {
        const auto& pointer = world().system<engine::Pointer>();
        // The values fill PointerFrame in the order its fields are declared, so the two must
        // change together.
        frames[world().time().frame_count] = {pointer.pressed(), pointer.held(), pointer.released(),
                                              pointer.position()};
    }
};

// The file name given here starts the notes that the clicks test compares, so changing it changes
// those texts.
InputScript parse_ok(const std::string& text) {
    std::vector<std::string> errors;
    auto script = InputScript::parse(text, "input.jsonl", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return std::move(*script);
}

void expect_near(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST(InputScript, PressDragAndReleaseReachThePointerOnTheirFrames) {
    engine::World world;
    engine::GameObject& eye = world.create_object("Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position({0, 10, -10});
    eye.transform().set_euler_angles({45, 0, 0});
    // The first script line gives a world point, which needs a main camera to become a pixel.
    const auto& camera = eye.add_component<engine::Camera>();
    auto& log = world.create_object("log").add_component<PointerLog>();

    // "world" holds x and z on the ground at height 0. The blank line between the last two entries
    // is allowed and skipped.
    InputScript script = parse_ok(R"({"frame": 2, "pointer": "down", "world": [0, 0]}
{"frame": 3, "pointer": "drag", "screen": [100, 200], "frames": 4}

{"frame": 8, "pointer": "up"})");
    world.system<engine::Pointer>().set_source(&script);
    for (int i = 0; i < 9; ++i)
        world.tick();

    // The camera has not moved since the press, so projecting the point now gives the pixel used
    // on frame 2.
    const glm::vec3 projected = camera.world_to_screen({0, 0, 0});
    const glm::vec2 start(projected.x, projected.y);
    EXPECT_FALSE(log.frames[1].held);
    EXPECT_TRUE(log.frames[2].pressed && log.frames[2].held);
    expect_near(log.frames[2].position, start);
    const glm::vec2 end(100, 200);
    // A drag of 4 frames starting on frame 3 fills frames 3 to 6. It has already gone a quarter of
    // the way on its first frame and reaches the end on step 4.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        const PointerFrame& frame = log.frames[2 + step];
        EXPECT_TRUE(frame.held && !frame.pressed && !frame.released);
        expect_near(frame.position, start + (end - start) * (static_cast<float>(step) / 4.0f));
    }
    // Frame 7 has no line of its own, so the pointer stays where the drag ended.
    expect_near(log.frames[7].position, end);
    // The "up" line names no point, so the release happens at the last position. On that frame the
    // pointer is released and no longer held.
    EXPECT_TRUE(log.frames[8].released && !log.frames[8].held);
    expect_near(log.frames[8].position, end);
    EXPECT_FALSE(log.frames[9].released);
    // The script is declared after the world and so is destroyed before it; clearing the source
    // keeps the pointer from holding a dead address.
    world.system<engine::Pointer>().set_source(nullptr);
}

TEST(InputScript, APointerLineEndsADragUnderWay) {
    engine::World world;
    auto& log = world.create_object("log").add_component<PointerLog>();
    // The first two lines share frame 1 and are carried out in order, so the drag starts from the
    // point just pressed.
    InputScript script = parse_ok(R"({"frame": 1, "pointer": "down", "screen": [0, 0]}
{"frame": 1, "pointer": "drag", "screen": [100, 0], "frames": 10}
{"frame": 3, "pointer": "up", "screen": [7, 7]})");
    world.system<engine::Pointer>().set_source(&script);
    for (int i = 0; i < 5; ++i)
        world.tick();
    // Ten frames for 100 pixels is 10 a frame, and the first step falls on frame 1, so frame 2 is
    // at 20.
    expect_near(log.frames[2].position, {20, 0});
    expect_near(log.frames[3].position, {7, 7});
    // The rest of the drag is dropped. Had it gone on, frame 5 would be at 50.
    expect_near(log.frames[5].position, {7, 7});
    world.system<engine::Pointer>().set_source(nullptr);
}

TEST(InputScript, ClicksReachActiveButtonsOnlyAndQuitStopsTheWorld) {
    engine::World world;
    engine::GameObject& panel = world.create_object("Panel");
    auto& start = world.create_object("Start", &panel).add_component<engine::Button>();
    engine::GameObject& hidden = world.create_object("Hidden");
    auto& hidden_button = hidden.add_component<engine::Button>();
    hidden.set_active(false);
    int started = 0;
    int hidden_clicks = 0;
    start.add_listener([&] { ++started; });
    hidden_button.add_listener([&] { ++hidden_clicks; });

    // The same button is named once by path and once by bare name, which accounts for its two
    // clicks.
    InputScript script = parse_ok(R"({"frame": 1, "click": "Panel/Start"}
{"frame": 2, "click": "Start"}
{"frame": 2, "click": "Hidden"}
{"frame": 3, "click": "Panel"}
{"frame": 3, "quit": true})");
    std::vector<std::string> notes;
    script.set_note_sink([&](const std::string& note) { notes.push_back(note); });
    world.system<engine::Pointer>().set_source(&script);
    // The limit of 3 frames ends the loop even if the quit line has no effect; the check after it
    // tells the two apart.
    for (int i = 0; i < 3 && !world.quit_requested(); ++i)
        world.tick();

    EXPECT_EQ(started, 2);
    EXPECT_EQ(hidden_clicks, 0);
    EXPECT_TRUE(world.quit_requested());
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "input.jsonl:3: button \"Hidden\" is not active; the click was ignored",
                         "input.jsonl:4: \"Panel\" has no Button; the click was ignored"}));
    world.system<engine::Pointer>().set_source(nullptr);
}

TEST(InputScript, BadLinesAreReportedWithFileAndLine) {
    const std::string text = "{\"frame\": 1, \"quit\": true}\n"
                             "{\"frame\": 0, \"quit\": true}\n"
                             "{\"frame\": 2, \"pointer\": \"press\", \"screen\": [1, 2]}\n"
                             "{\"frame\": 3, \"pointer\": \"down\"}\n"
                             "{\"frame\": 4, \"pointer\": \"move\", \"world\": [1]}\n"
                             "{\"frame\": 5, \"click\": \"A\", \"quit\": true}\n"
                             "{\"frame\": 6, \"pointer\": \"drag\", \"screen\": [1, 2], \"frames\": 0}\n"
                             "{\"frame\": 7, \"click\": \"A\", \"colour\": 1}\n"
                             "{\"frame\": 8, \"click\": \n"
                             "[1, 2]\n"
                             "{\"frame\": 1e309, \"quit\": true}\n"
                             "{\"frame\": 11, \"pointer\": \"down\", \"world\": [-1e999, 0]}\n"
                             "{\"frame\": 12, \"quit\": true, \"a\\nb\": 1}\n";
    std::vector<std::string> errors;
    // One faulty line is enough for no script to be returned, even though the first line is good.
    EXPECT_FALSE(InputScript::parse(text, "in.jsonl", errors));
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "in.jsonl:2: expected \"frame\": a frame number from 1",
                  "in.jsonl:3: \"pointer\" takes \"down\", \"move\", \"up\" or \"drag\"",
                  "in.jsonl:4: \"down\" needs a point: \"world\": [x, z] or \"screen\": [px, py]",
                  "in.jsonl:5: \"world\" takes two numbers [x, z]",
                  "in.jsonl:6: expected exactly one of \"click\", \"pointer\" or \"quit\"",
                  "in.jsonl:7: \"frames\" takes a whole number of frames from 1",
                  "in.jsonl:8: unknown key \"colour\"",
                  "in.jsonl:9: malformed JSON at column 22: syntax error while parsing value - unexpected "
                  "end of input; expected '[', '{', or a literal",
                  "in.jsonl:10: expected a JSON object",
                  "in.jsonl:11: /frame: the number \"1e309\" at column 11 is beyond the range of a number",
                  "in.jsonl:12: /world/0: the number \"-1e999\" at column 44 is beyond the range of a number",
                  "in.jsonl:13: unknown key \"a\\nb\"",
              }));
}

TEST(InputScript, AScriptOfManyBadLinesListsAHundredAndCountsTheRest) {
    std::string text;
    for (int i = 0; i < 150; ++i)
        text += "{\"frame\": 0, \"quit\": true}\n";
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::parse(text, "in.jsonl", errors));
    // Of 150 faults the first 100 are listed, at indexes 0 to 99, and one closing entry at index
    // 100 counts the other 50.
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors[99], "in.jsonl:100: expected \"frame\": a frame number from 1");
    EXPECT_EQ(errors[100], "in.jsonl: 50 more faulty lines not listed");
}
