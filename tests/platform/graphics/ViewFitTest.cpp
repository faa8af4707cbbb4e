#include "platform/graphics/ViewFit.hpp"

#include "platform/core/Math.hpp"
#include "platform/core/World.hpp"

#include <cctype>
#include <gtest/gtest.h>
#include <vector>

using engine::Rect;

namespace {

// A box on the ground like a pitch with goals, 16 x 32 and 2 high at its ends.
std::vector<glm::vec3> pitch_points() {
    std::vector<glm::vec3> points;
    for (const float x : {-8.0f, 8.0f})
        for (const float z : {-16.0f, 16.0f}) {
            points.push_back({x, 0.0f, z});
            points.push_back({x * 0.4f, 2.0f, z});
        }
    return points;
}

struct FitCase {
    const char* what;
    glm::vec2 screen;
    Rect frame;
    glm::vec3 euler; // of the look
    float field_of_view;
};

class ViewFit : public testing::TestWithParam<FitCase> {};

// Seen through a camera that takes the view, every point lands in the frame; the points reach both
// edges one way and stand in the middle the other way.
TEST_P(ViewFit, PutsEveryPointInTheFrameAsBigAsItFitsAndCentred) {
    const FitCase c = GetParam();
    const auto points = pitch_points();
    const auto view =
        engine::fit_view(c.screen, c.frame, engine::from_euler(c.euler), c.field_of_view, points);
    ASSERT_TRUE(view);
    engine::World world;
    world.set_screen_size(glm::ivec2(c.screen));
    world.set_fitted_views(true);
    engine::Camera& camera = world.create_object("Camera").add_component<engine::Camera>();
    camera.set_view(*view);
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (const glm::vec3& p : points) {
        const glm::vec3 at = camera.world_to_screen(p);
        ASSERT_GT(at.z, 0.0f);
        EXPECT_TRUE(c.frame.encloses(Rect{glm::vec2(at), glm::vec2(0.0f)}, 0.05f)) << at.x << ", " << at.y;
        low = glm::min(low, glm::vec2(at));
        high = glm::max(high, glm::vec2(at));
    }
    const glm::vec2 centre_gap = glm::abs((low + high) * 0.5f - c.frame.center());
    const glm::vec2 spare = c.frame.size - (high - low);
    const int tight = spare.x < 0.5f ? 0 : 1; // the axis the points fill
    EXPECT_LT(spare[tight], 0.5f);
    EXPECT_LT(centre_gap[1 - tight], 0.5f);
    EXPECT_LT(centre_gap[tight], 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ViewFit,
    testing::Values(FitCase{"portrait", {540, 960}, Rect{{8, 130}, {524, 730}}, {50, 0, 0}, 25},
                    FitCase{"portrait, low and wide", {540, 960}, Rect{{0, 0}, {540, 960}}, {30, 0, 0}, 60},
                    FitCase{"tall phone", {1080, 2400}, Rect{{16, 260}, {1048, 1940}}, {50, 0, 0}, 25},
                    FitCase{"from the side", {1920, 1080}, Rect{{9, 146}, {1902, 822}}, {60, -90, 0}, 25},
                    FitCase{"off centre", {1920, 1080}, Rect{{900, 100}, {1000, 300}}, {60, -90, 0}, 40}),
    [](const testing::TestParamInfo<FitCase>& param) {
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ViewFitEdges, NothingToFitOrNoRoomGivesNoView) {
    const auto points = pitch_points();
    const glm::quat look = engine::from_euler({50, 0, 0});
    EXPECT_FALSE(engine::fit_view({540, 960}, Rect{{0, 0}, {540, 960}}, look, 30, {}));
    EXPECT_FALSE(engine::fit_view({540, 960}, Rect{{0, 100}, {540, 0}}, look, 30, points));
}

// A camera takes its view only where the world takes fitted views; there its rays go through the pixel
// a point lands on.
TEST(ViewFitEdges, ACameraLooksThroughItsViewOnlyWhereTheWorldTakesFittedViews) {
    engine::World world;
    engine::Camera& camera = world.create_object("Camera").add_component<engine::Camera>();
    const auto view = engine::fit_view({540, 960}, Rect{{0, 0}, {540, 960}}, engine::from_euler({50, 0, 0}),
                                       25, pitch_points());
    ASSERT_TRUE(view);
    camera.set_view(*view);
    EXPECT_EQ(camera.view(), nullptr);
    EXPECT_EQ(camera.eye(), camera.transform().position());
    world.set_fitted_views(true);
    ASSERT_NE(camera.view(), nullptr);
    const glm::vec3 point{3.0f, 0.0f, 5.0f};
    const engine::Ray ray = camera.screen_point_to_ray(glm::vec2(camera.world_to_screen(point)));
    const float along = glm::dot(point - ray.origin, ray.direction);
    EXPECT_LT(glm::distance(ray.point_at(along), point), 1e-3f);
}

} // namespace
