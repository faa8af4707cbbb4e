/*
 * Checks the camera's projection from several sides: pixel to ray and back, world directions
 * against screen directions, matrices against projected points, and the placement of the picture
 * on screens of other shapes. Each test builds its own world and the projection tests set its
 * screen size first, since the results depend on it. Projected points are in pixels with y growing
 * upwards, and their z is the depth in front of the camera. The remaining tests cover which camera
 * counts as the main one and what a screen without area gives.
 */
#include "platform/graphics/Camera.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/ScreenLayout.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using engine::Camera;
using engine::World;

namespace {

// A camera above and behind the pitch looking down at it, as the game's is.
Camera& pitch_camera(World& world) {
    auto& object = world.create_object("Main Camera");
    object.set_tag("MainCamera");
    object.transform().set_position({0.0f, 12.0f, -10.0f});
    // Pitching down 50 degrees from height 12 meets the ground 12 / tan 50, about 10.07, further
    // on, so from z = -10 the view is centred almost on the origin.
    object.transform().set_euler_angles({50.0f, 0.0f, 0.0f});
    return object.add_component<Camera>();
}

// The actual value has three components because world_to_screen also returns depth; only the pixel
// part is compared here.
void expect_pixel(glm::vec2 expected, glm::vec3 actual) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

} // namespace

TEST(Camera, RayThroughAPixelProjectsBackToThatPixel) {
    World world;
    world.set_screen_size({540, 960});
    Camera& camera = pitch_camera(world);
    // The centre, two opposite corners and two points off the axes, so that a swapped or mirrored
    // axis would show.
    const glm::vec2 pixels[] = {{270, 480}, {0, 0}, {540, 960}, {12.5f, 900}, {530, 40}};
    for (const glm::vec2 pixel : pixels) {
        SCOPED_TRACE(testing::Message() << pixel.x << "," << pixel.y);
        const engine::Ray ray = camera.screen_point_to_ray(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Distance 0 is the ray's own start. It lies on the near plane and not at the camera's
        // position, so its depth is above zero and it can be projected.
        for (const float distance : {0.0f, 3.0f, 40.0f}) {
            const glm::vec3 screen = camera.world_to_screen(ray.point_at(distance));
            expect_pixel(pixel, screen);
            EXPECT_GT(screen.z, 0.0f);
        }
    }
}

TEST(Camera, ScreenAxesFollowTheCameraPose) {
    World world;
    world.set_screen_size({800, 600});
    auto& object = world.create_object("cam");
    object.transform().set_euler_angles({0.0f, 90.0f, 0.0f}); // heading 90: looks along +x
    Camera& camera = object.add_component<Camera>();

    const engine::Ray centre = camera.screen_point_to_ray({400, 300});
    EXPECT_NEAR(centre.direction.x, 1.0f, 1e-5f);
    // The camera stands at the world origin and looks along +x, so the x of the ray's start is its
    // distance ahead of the camera.
    EXPECT_NEAR(centre.origin.x, camera.near_clip, 1e-5f);
    // The transform's right is to the right of the screen, its up is up.
    const glm::vec3 right = camera.world_to_screen(glm::vec3(10, 0, 0) + object.transform().right());
    const glm::vec3 up = camera.world_to_screen(glm::vec3(10, 0, 0) + object.transform().up());
    EXPECT_GT(right.x, 400.0f);
    EXPECT_NEAR(right.y, 300.0f, 1e-3f);
    EXPECT_GT(up.y, 300.0f);
    EXPECT_NEAR(up.x, 400.0f, 1e-3f);
    // Depth is signed and measured along the view: 10 ahead gives 10, and the mirrored point
    // behind the camera gives a negative value.
    EXPECT_NEAR(camera.world_to_screen({10, 0, 0}).z, 10.0f, 1e-4f);
    EXPECT_LT(camera.world_to_screen({-10, 0, 0}).z, 0.0f);
    // The top edge of the screen is half the vertical field of view above the centre.
    const engine::Ray top = camera.screen_point_to_ray({400, 600});
    // The direction has unit length, so its y is the sine of the angle above the horizon, and the
    // camera has no pitch of its own to subtract.
    EXPECT_NEAR(glm::degrees(std::asin(top.direction.y)), camera.field_of_view / 2.0f, 1e-3f);
}

TEST(Camera, MatricesAgreeWithTheProjection) {
    World world;
    world.set_screen_size({540, 960});
    Camera& camera = pitch_camera(world);
    const glm::mat4 clip_from_world = camera.projection_matrix({540, 960}) * camera.view_matrix();
    for (const glm::vec3 point : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 4), glm::vec3(-2, 1, -5)}) {
        const glm::vec4 clip = clip_from_world * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Moves the range -1 to 1 onto the screen: 0 becomes (270, 480), the centre, and 1 becomes
        // (540, 960), the top right corner.
        const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * glm::vec2(540, 960);
        expect_pixel(pixel, camera.world_to_screen(point));
    }
}

// On any screen the designer's view of the reference screen lands in the reference view's rectangle,
// scaled and moved as the UI canvas is, and the drawn picture agrees with the projection.
TEST(Camera, EveryScreenSeesTheReferenceViewWhereTheUiPutsIt) {
    World reference_world;
    reference_world.set_screen_size({540, 960});
    const Camera& designed = pitch_camera(reference_world);
    struct Case {
        glm::ivec2 screen;
        engine::SafeArea safe;
    };
    // The first four cases have no margins; the last two repeat a tall and a wide screen with
    // some, which moves the view rectangle.
    const Case cases[] = {
        {{1080, 2400}, {}},
        {{768, 1024}, {}},
        {{1920, 1080}, {}},
        {{2400, 1080}, {}},
        {{1080, 2400}, {90, 0, 60, 0}},
        {{2400, 1080}, {0, 100, 0, 100}},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {-6, 0, 12}, {6, 0, -9}, {0, 2, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " safe " << c.safe.top << ","
                                        << c.safe.right << "," << c.safe.bottom << "," << c.safe.left);
        World world;
        world.set_screen_size(c.screen);
        // The camera is not handed the safe area. It is set on the world's own ScreenLayout, and
        // the camera has to agree with it from there.
        engine::CanvasScaler& scaler = world.system<engine::ScreenLayout>().scaler;
        scaler.safe_area = c.safe;
        const Camera& camera = pitch_camera(world);
        const engine::Rect view = scaler.reference_view(glm::vec2(c.screen));
        // The tolerance of 0.01 pixel leaves room for rounding where the view touches the edge of
        // the safe area.
        EXPECT_TRUE(scaler.safe_rect(glm::vec2(c.screen)).encloses(view, 0.01f));
        const glm::mat4 clip_from_world =
            camera.projection_matrix(glm::vec2(c.screen)) * camera.view_matrix();
        for (const glm::vec3 point : points) {
            const glm::vec2 on_reference = glm::vec2(designed.world_to_screen(point));
            // Takes the reference pixel as a fraction of 540 by 960 and lays it into the view
            // rectangle: (270, 480) is (0.5, 0.5), which is the centre of the view.
            const glm::vec2 expected = view.min + on_reference / glm::vec2(540, 960) * view.size;
            expect_pixel(expected, camera.world_to_screen(point));
            const glm::vec4 clip = clip_from_world * glm::vec4(point, 1.0f);
            // Clip space spans the whole screen and not just the view rectangle, so this scales by
            // the full screen size.
            expect_pixel((glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(c.screen),
                         camera.world_to_screen(point));
            const engine::Ray ray = camera.screen_point_to_ray(expected);
            expect_pixel(expected, camera.world_to_screen(ray.point_at(20.0f)));
        }
    }
}

TEST(Camera, MainPrefersTheTaggedCameraThenTheFirstActiveEnabledOne) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);

    Camera& first = world.create_object("first").add_component<Camera>();
    Camera& second = world.create_object("second").add_component<Camera>();
    EXPECT_EQ(Camera::main(world), &first);

    second.game_object().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(world), &second);

    // The tag counts only while the camera is enabled and its object active; otherwise the choice
    // falls back to the untagged one.
    second.set_enabled(false);
    EXPECT_EQ(Camera::main(world), &first);
    second.set_enabled(true);
    second.game_object().set_active(false);
    EXPECT_EQ(Camera::main(world), &first);
    second.game_object().set_active(true);
    EXPECT_EQ(Camera::main(world), &second);

    // The destroyed camera drops out of the choice without waiting for a tick. The reference to it
    // must not be used from here on.
    world.destroy(second.game_object());
    EXPECT_EQ(Camera::main(world), &first);
    // Creation order decides among the untagged, not the order they were last enabled in.
    world.create_object("third").add_component<Camera>();
    first.set_enabled(false);
    first.set_enabled(true);
    EXPECT_EQ(Camera::main(world), &first);
    world.find("third")->set_active(false);
    // The second camera is destroyed and the third hidden, so hiding this one leaves no candidate.
    first.game_object().set_active(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    world.tick();
    first.game_object().set_active(true);
    EXPECT_EQ(Camera::main(world), &first);
}

TEST(Camera, AZeroSizedScreenStillGivesFiniteRays) {
    World world;
    world.set_screen_size({0, 0});
    Camera& camera = world.create_object("cam").add_component<Camera>();
    // A width to height ratio of 0 / 0 would be NaN and spread through the matrices, so each
    // component is tested for being finite.
    const engine::Ray ray = camera.screen_point_to_ray({0, 0});
    const glm::vec3 screen = camera.world_to_screen({0, 0, 5});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(ray.direction[i]));
        EXPECT_TRUE(std::isfinite(screen[i]));
    }
}
