/*
 * Renders scene depth from a directional light into a texture that shaders can compare against.
 * init() builds the program and depth target once; then, for each update, fit() computes the
 * matrices, begin() binds the target and uploads the view-projection, the caller draws its
 * instances, and end() unbinds. fit() has to come before begin(), which uploads whatever matrix
 * was stored last.
 */
#include "platform/render/ShadowMap.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

constexpr const char* depth_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
uniform mat4 u_view_projection;
void main() {
    gl_Position = u_view_projection * mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
}
)";

constexpr const char* depth_fragment = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

constexpr float reach = 60.0f; // the box reaches this far toward and away from the light

} // namespace

ShadowMap::~ShadowMap() {
    if (m_framebuffer)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture)
        glDeleteTextures(1, &m_texture);
}

// Fails only when the depth program does not build; an incomplete framebuffer still returns true
// and shows up as ready() being false.
bool ShadowMap::init(bool gles, std::string& error) {
    if (!m_depth.build(depth_vertex, depth_fragment, gles, error))
        return false;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a compared texture blends four comparisons: a softer edge for one read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a comparison, not a depth: a point passes when its own depth
    // is at most the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off and the
    // fragment shader's output goes nowhere.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    m_ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true; // without the map the world is drawn unshadowed
}

glm::mat4 ShadowMap::light_box(const glm::vec3& toward_light, std::span<const glm::vec3> ground, float height,
                               float& texel) {
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // takes z as up.
    const glm::vec3 up = std::abs(toward_light.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The view depends on the light alone, never on the ground, which keeps the texel grid below
    // fixed while the covered area moves.
    const glm::mat4 view = glm::lookAt(toward_light, glm::vec3(0.0f), up);
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (const glm::vec3& p : ground)
        for (const float lift : {0.0f, height}) {
            const glm::vec3 v = glm::vec3(view * glm::vec4(p + glm::vec3(0.0f, lift, 0.0f), 1.0f));
            lo = glm::min(lo, glm::vec2(v));
            hi = glm::max(hi, glm::vec2(v));
        }
    // With no points the bounds would stay inverted at 1e9 and -1e9; collapsing them to zero gives
    // a box of side 2.
    if (ground.empty())
        lo = hi = glm::vec2(0.0f);
    // A square box whose side grows in whole units, its corner on the texel grid.
    const float side = std::ceil(std::max({hi.x - lo.x, hi.y - lo.y, 1.0f}) + 1.0f);
    // An extent of 20.3 gives a side of ceil(21.3) = 22 and a texel of 22 / 1024, about 0.0215.
    texel = side / static_cast<float>(size);
    glm::vec2 centre = (lo + hi) * 0.5f;
    // Half the side is exactly 512 texels, so snapping the centre snaps the corner too. Rounding
    // down shifts the box by less than a texel, which the extra unit in the side absorbs at
    // ordinary sizes.
    centre = glm::floor(centre / texel) * texel;
    const glm::vec2 corner = centre - glm::vec2(side * 0.5f);
    const glm::mat4 projection =
        glm::ortho(corner.x, corner.x + side, corner.y, corner.y + side, -reach, reach);
    return projection * view;
}

void ShadowMap::fit(const glm::vec3& toward_light, std::span<const glm::vec3> ground, float height) {
    m_view_projection = light_box(toward_light, ground, height, m_texel);
    // Scales first, then shifts, taking clip space -1..1 to 0..1: -1 becomes 0 and 1 becomes 1.
    const glm::mat4 to_texture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    m_texture_matrix = to_texture * m_view_projection;
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, size, size);
    // glClear obeys the depth mask, so writing must be on before the clear or old depths would
    // remain.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depth back a little, so a lit surface never shadows itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    m_depth.use();
    glUniformMatrix4fv(m_depth.uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(m_view_projection));
}

void ShadowMap::end() {
    // Only the offset and the framebuffer are reset; the viewport stays at the map's size until
    // the next pass sets its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
