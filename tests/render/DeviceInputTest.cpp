#include "platform/render/DeviceInput.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::DeviceInput;
using engine::Pointer;
using engine::World;
using Kind = engine::DeviceInput::Kind;

namespace {

// A world on a 540 x 960 screen with one button in the bottom-left corner, 200 x 100 pixels.
class DeviceInputTest : public testing::Test {
protected:
    DeviceInputTest() {
        engine::GameObject& o = world.create_object("Button");
        auto& rt = o.add_component<engine::RectTransform>();
        rt.anchor_min = rt.anchor_max = rt.pivot = {0.0f, 0.0f};
        rt.size = {200.0f, 100.0f};
        o.add_component<engine::Image>();
        button = &o.add_component<engine::Button>();
        button->add_listener([this] { ++clicks; });
        pointer = &world.system<Pointer>();
        pointer->set_source(&input);
    }

    void frame(std::initializer_list<DeviceInput::Event> events) {
        for (const auto& e : events)
            input.push(e);
        world.tick();
    }

    World world;
    DeviceInput input;
    engine::Button* button = nullptr;
    Pointer* pointer = nullptr;
    int clicks = 0;
};

TEST_F(DeviceInputTest, ATapOnAButtonClicksItAndNeverReachesThePitch) {
    frame({{Kind::Down, {50.0f, 50.0f}}});
    EXPECT_FALSE(pointer->pressed());
    EXPECT_FALSE(pointer->held());
    EXPECT_EQ(input.pressed_button(), button);
    frame({{Kind::Move, {60.0f, 40.0f}}});
    EXPECT_FALSE(pointer->held());
    frame({{Kind::Up, {60.0f, 40.0f}}});
    EXPECT_FALSE(pointer->released());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input.pressed_button(), nullptr);
}

TEST_F(DeviceInputTest, APressSlidOffTheButtonIsNoClick) {
    frame({{Kind::Down, {50.0f, 50.0f}}, {Kind::Move, {300.0f, 500.0f}}, {Kind::Up, {300.0f, 500.0f}}});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(pointer->released());
}

TEST_F(DeviceInputTest, APressOnThePitchDrivesThePointer) {
    frame({{Kind::Down, {300.0f, 500.0f}}});
    EXPECT_TRUE(pointer->pressed());
    EXPECT_EQ(pointer->position(), glm::vec2(300.0f, 500.0f));
    // Dragging over the button is still the pitch's drag.
    frame({{Kind::Move, {50.0f, 50.0f}}});
    EXPECT_TRUE(pointer->held());
    EXPECT_EQ(pointer->position(), glm::vec2(50.0f, 50.0f));
    frame({{Kind::Up, {50.0f, 50.0f}}});
    EXPECT_TRUE(pointer->released());
    EXPECT_EQ(clicks, 0);
}

// SDL reports the mouse in window points, y down, and fingers as fractions of the window; the engine
// wants drawable pixels, y up. On a high-DPI screen a point is two pixels. A finger's press says so.
TEST_F(DeviceInputTest, ConvertsMouseAndFirstFingerToDrawablePixels) {
    const glm::ivec2 points{270, 480};
    const glm::ivec2 pixels{540, 960};
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.which = 0;
    down.button.x = 100;
    down.button.y = 30;
    EXPECT_TRUE(input.handle(down, points, pixels));
    world.tick();
    EXPECT_TRUE(pointer->pressed());
    EXPECT_EQ(pointer->position(), glm::vec2(200.0f, 900.0f));
    EXPECT_EQ(pointer->device(), Pointer::Device::Mouse);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    input.handle(up, points, pixels);
    world.tick();
    EXPECT_TRUE(pointer->released());

    SDL_Event first{};
    first.type = SDL_FINGERDOWN;
    first.tfinger.fingerId = 7;
    first.tfinger.x = 0.5f;
    first.tfinger.y = 0.25f;
    SDL_Event second = first;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.9f;
    input.handle(first, points, pixels);
    input.handle(second, points, pixels); // a second finger does not steer
    SDL_Event lift_second = second;
    lift_second.type = SDL_FINGERUP;
    input.handle(lift_second, points, pixels);
    world.tick();
    EXPECT_TRUE(pointer->held());
    EXPECT_EQ(pointer->position(), glm::vec2(270.0f, 720.0f));
    EXPECT_EQ(pointer->device(), Pointer::Device::Finger) << "the hand covers a finger's press";
    // The synthetic mouse events SDL makes from touches are not a second pointer.
    SDL_Event synthetic = down;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event synthetic_up = synthetic;
    synthetic_up.type = SDL_MOUSEBUTTONUP;
    input.handle(synthetic_up, points, pixels);
    world.tick();
    EXPECT_TRUE(pointer->held());
}

// Positions are kept to whole pixels, so a replay holds a move in a digit or two: a mouse on a screen of
// 1.5 pixels a point, a finger anywhere.
TEST_F(DeviceInputTest, KeepsPositionsToWholePixels) {
    const glm::ivec2 points{360, 640};
    const glm::ivec2 pixels{540, 960};
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = 0;
    motion.motion.x = 101; // 151.5 pixels
    motion.motion.y = 1;   // 958.5 pixels up
    input.handle(motion, points, pixels);
    world.tick();
    EXPECT_EQ(pointer->position(), glm::vec2(152.0f, 959.0f));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.3337f; // 180.198 pixels
    finger.tfinger.y = 0.6f;    // 384 pixels up
    input.handle(finger, points, pixels);
    world.tick();
    EXPECT_TRUE(pointer->pressed());
    EXPECT_EQ(pointer->position(), glm::vec2(180.0f, 384.0f));
}

} // namespace
