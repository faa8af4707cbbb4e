/*
 * Checks how a RectTransform becomes a place on screen. canvas_rect() resolves anchors, pivot,
 * position and size against the nearest rect above, or the canvas if there is none, with y running
 * up from the bottom-left. screen_rect() also applies the CanvasScaler, whose scale and canvas
 * origin turn those units into pixels.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/core/World.hpp"

#include <gtest/gtest.h>

using engine::CanvasScaler;
using engine::Rect;
using engine::RectTransform;
using engine::World;

namespace {

// Compares within a tolerance because layout is float arithmetic. The pixel checks on the canvas
// pass a wider one than the default.
void expect_rect(const Rect& expected, const Rect& actual, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(actual.size.x, expected.size.x, tolerance);
    EXPECT_NEAR(actual.size.y, expected.size.y, tolerance);
}

} // namespace

TEST(RectTransform, PlacesItselfByAnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        glm::vec2 anchor_min, anchor_max, pivot, position, size;
        Rect expected; // on a 540 x 960 canvas
    };
    // The size is the anchor span plus the given size, and the pivot lands on the anchor plus the
    // position. In "offset" the pivot is at (270 + 10, 480 - 20) = (280, 460); taking off half of
    // 100 x 50 gives (230, 435). In "stretched with margins" 540 - 40 leaves 500, centred with 20
    // on each side.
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
        // One component serves every case, so all five fields are set each time and nothing
        // carries over.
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
    // The strip's top-right corner is (540, 200), so a 100 x 60 button hung from it starts at
    // (440, 140). Measured against the canvas instead, its y would be 900.
    button.anchor_min = button.anchor_max = {1, 1};
    button.pivot = {1, 1};
    button.size = {100, 60};
    expect_rect({{440, 140}, {100, 60}}, button.canvas_rect({540, 960}));
}

// The canvas is scaled by the ratio that fits, kept inside the safe area, and held to a portrait column
// on wide screens; corner-anchored elements follow the canvas's corners.
TEST(RectTransform, PlacesTheCanvasOnEveryScreen) {
    World world;
    auto& corner = world.create_object("Pause").add_component<RectTransform>();
    // With anchors and pivot in the top-right corner, this element's max() must equal the canvas's
    // max() on every screen.
    corner.anchor_min = corner.anchor_max = corner.pivot = {1, 1};
    corner.size = {100, 100};
    auto& centred = world.create_object("Title").add_component<RectTransform>();
    struct Case {
        glm::vec2 screen;
        engine::SafeArea safe;
        float scale;
        Rect canvas; // pixels
    };
    // The scale is the smaller of width / 540 and height / 960 within the safe area. For 1920 x
    // 1080 that is 1.125; the width is held to three quarters of the height, 810, and centred at
    // (1920 - 810) / 2 = 555. Insets run top, right, bottom, left. An area with nothing left
    // counts as one pixel square, so the scale stays above zero: insets of 80 on a 100 x 100
    // screen leave a pixel at 49.5.
    const Case cases[] = {
        {{540, 960}, {}, 1.0f, {{0, 0}, {540, 960}}},
        {{1080, 2400}, {}, 2.0f, {{0, 0}, {1080, 2400}}},
        {{768, 1024}, {}, 1024.0f / 960.0f, {{0, 0}, {768, 1024}}},
        {{1920, 1080}, {}, 1.125f, {{555, 0}, {810, 1080}}},
        {{2400, 1080}, {}, 1.125f, {{795, 0}, {810, 1080}}},
        {{1080, 2400}, {100, 0, 60, 0}, 2.0f, {{0, 60}, {1080, 2240}}},
        {{1080, 960}, {0, 40, 0, 500}, 1.0f, {{500, 0}, {540, 960}}},
        {{0, 0}, {}, 1.0f / 960.0f, {{0.125f, 0}, {0.75f, 1}}},
        {{100, 100}, {80, 80, 80, 80}, 1.0f / 960.0f, {{49.625f, 49.5f}, {0.75f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " safe " << c.safe.top << ","
                                        << c.safe.right << "," << c.safe.bottom << "," << c.safe.left);
        CanvasScaler scaler;
        scaler.safe_area = c.safe;
        EXPECT_NEAR(scaler.scale(c.screen), c.scale, 1e-5f);
        expect_rect(c.canvas, scaler.canvas(c.screen), 1e-2f);
        const Rect pause = corner.screen_rect(c.screen, scaler);
        EXPECT_NEAR(pause.size.x, 100.0f * c.scale, 1e-3f);
        EXPECT_NEAR(pause.max().x, c.canvas.max().x, 1e-2f);
        EXPECT_NEAR(pause.max().y, c.canvas.max().y, 1e-2f);
        const Rect title = centred.screen_rect(c.screen, scaler);
        EXPECT_NEAR(title.center().x, c.canvas.center().x, 1e-2f);
        EXPECT_NEAR(title.center().y, c.canvas.center().y, 1e-2f);
        // The reference rectangle always fits the canvas, so a layout made for it stays on screen.
        EXPECT_TRUE(c.canvas.encloses(scaler.reference_view(c.screen), 1e-2f));
    }
}
