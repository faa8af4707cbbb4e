#include "platform/ui/RectTransform.hpp"

#include "platform/core/World.hpp"

#include <gtest/gtest.h>

using engine::CanvasScaler;
using engine::Rect;
using engine::RectTransform;
using engine::World;

namespace {

void expect_rect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

} // namespace

TEST(RectTransform, PlacesItselfByAnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        glm::vec2 anchor_min, anchor_max, pivot, position, size;
        Rect expected; // on a 540 x 960 canvas
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{220, 455}, {100, 50}}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {{230, 435}, {100, 50}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {80, 40}, {{20, 900}, {80, 40}}},
        {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {{460, 0}, {80, 40}}},
        {"stretched full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {540, 960}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {{20, 50}, {500, 860}}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {{0, 840}, {540, 120}}},
    };
    World world;
    auto& rect = world.create_object("Panel").add_component<RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rect.anchor_min = c.anchor_min;
        rect.anchor_max = c.anchor_max;
        rect.pivot = c.pivot;
        rect.anchored_position = c.position;
        rect.size = c.size;
        expect_rect(c.expected, rect.canvas_rect({540, 960}));
    }
}

TEST(RectTransform, ChildrenLayOutInTheNearestRectAbove) {
    World world;
    auto& panel_object = world.create_object("StartPanel");
    auto& panel = panel_object.add_component<RectTransform>();
    panel.anchor_min = {0, 0};
    panel.anchor_max = {1, 0};
    panel.pivot = {0.5f, 0};
    panel.size = {0, 200};                                       // a 540 x 200 strip along the bottom
    auto& holder = world.create_object("Holder", &panel_object); // no rect of its own
    auto& button = world.create_object("Button", &holder).add_component<RectTransform>();
    button.anchor_min = button.anchor_max = {1, 1};
    button.pivot = {1, 1};
    button.size = {100, 60};
    expect_rect({{440, 140}, {100, 60}}, button.canvas_rect({540, 960}));
}

TEST(RectTransform, ScalesTheCanvasToTheScreen) {
    World world;
    auto& rect = world.create_object("Button").add_component<RectTransform>();
    rect.anchor_min = rect.anchor_max = {0, 0};
    rect.pivot = {0, 0};
    rect.size = {100, 100};
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 0.0f, 1.0f},  {{1080, 1920}, 0.0f, 2.0f}, {{1080, 960}, 0.0f, 2.0f},
        {{1080, 960}, 1.0f, 1.0f}, {{1080, 480}, 0.5f, 1.0f},  {{0, 0}, 0.0f, 1.0f / 540.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        const CanvasScaler scaler{{540, 960}, c.match};
        EXPECT_NEAR(scaler.scale(c.screen), c.scale, 1e-5f);
        const Rect on_screen = rect.screen_rect(c.screen, scaler);
        EXPECT_NEAR(on_screen.size.x, 100.0f * c.scale, 1e-3f);
        EXPECT_TRUE(on_screen.contains(on_screen.center()));
    }
    // A centred element stays centred on a screen of another shape.
    auto& centred = world.create_object("Title").add_component<RectTransform>();
    const Rect wide = centred.screen_rect({1920, 1080}, CanvasScaler{{540, 960}, 1.0f});
    EXPECT_NEAR(wide.center().x, 960.0f, 1e-2f);
    EXPECT_NEAR(wide.center().y, 540.0f, 1e-2f);
}
