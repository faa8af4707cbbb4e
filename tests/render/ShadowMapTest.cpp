#include "platform/render/ShadowMap.hpp"

#include "platform/render/FrameTarget.hpp"

#include <array>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using engine::ShadowMap;

namespace {

const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.4f));

glm::vec3 clip(const glm::mat4& box, glm::vec3 p) {
    const glm::vec4 c = box * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

// Everything on the ground the camera sees, and what stands on it up to the given height, is inside the
// light's box, so nothing seen loses its shadow at the box's edge.
TEST(ShadowMap, TheBoxHoldsTheGroundAndWhatStandsOnIt) {
    const std::array<glm::vec3, 4> ground{glm::vec3(-9, 0, -17), glm::vec3(9, 0, -17), glm::vec3(12, 0, 20),
                                          glm::vec3(-12, 0, 20)};
    float texel = 0.0f;
    const glm::mat4 box = ShadowMap::light_box(sun, ground, 4.0f, texel);
    for (const glm::vec3& p : ground)
        for (const float lift : {0.0f, 2.0f, 4.0f}) {
            const glm::vec3 c = clip(box, p + glm::vec3(0, lift, 0));
            EXPECT_LE(std::abs(c.x), 1.0f);
            EXPECT_LE(std::abs(c.y), 1.0f);
            EXPECT_LE(std::abs(c.z), 1.0f);
        }
    EXPECT_GT(texel, 0.0f);
    EXPECT_LT(texel, 0.1f) << "a character half a unit wide spans several texels";
}

// A camera gliding a little moves the box by whole texels and keeps its size, so shadow edges hold still
// instead of crawling from frame to frame.
TEST(ShadowMap, TheBoxMovesInWholeTexels) {
    std::array<glm::vec3, 4> ground{glm::vec3(-9, 0, -17), glm::vec3(9, 0, -17), glm::vec3(12, 0, 20),
                                    glm::vec3(-12, 0, 20)};
    float texel = 0.0f;
    const glm::mat4 before = ShadowMap::light_box(sun, ground, 4.0f, texel);
    for (glm::vec3& p : ground)
        p += glm::vec3(0.013f, 0.0f, 0.029f);
    float texel_after = 0.0f;
    const glm::mat4 after = ShadowMap::light_box(sun, ground, 4.0f, texel_after);
    EXPECT_FLOAT_EQ(texel, texel_after);
    // One world point's place in the map, in texels, moves by a whole number of them.
    const glm::vec3 point(1.7f, 0.0f, 3.3f);
    const glm::vec2 shift = (glm::vec2(clip(after, point)) - glm::vec2(clip(before, point))) * 0.5f *
                            static_cast<float>(ShadowMap::size);
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f);
}

// Software rasterisers get the edge filter (multisampling would cost them three times the frame).
TEST(FrameTarget, KnowsTheSoftwareRasterisersByName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Google SwiftShader", true}, Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device))", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"Adreno (TM) 640", false},
          Case{"", false}})
        EXPECT_EQ(engine::FrameTarget::is_software_renderer(c.renderer), c.software) << c.renderer;
}

} // namespace
