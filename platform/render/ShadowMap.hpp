#pragma once
// The depth of the scene seen from the key light, for real shadows: a square depth texture drawn from an
// orthographic box along the light that covers the ground the camera sees (and what stands on it), and
// the matrix that takes a world point to its place in that texture. The lit shader compares each pixel's
// depth from the light with what the texture holds, a few taps blended for a soft edge.
//
// The box moves in whole texels and grows in whole units, so shadows hold still while the camera glides.

#include "platform/render/Gl.hpp"
#include "platform/render/ShaderProgram.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>

namespace engine {

class ShadowMap {
public:
    static constexpr int size = 1024; // texels a side

    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    bool init(bool gles, std::string& error);
    // Aims the box: `toward_light` a unit vector, `ground` the points of the ground to cover, `height` how
    // tall what casts onto it may stand.
    void fit(const glm::vec3& toward_light, std::span<const glm::vec3> ground, float height);
    // Binds the depth buffer and the depth program (attribute 0 position, 2 to 5 the instance's model
    // matrix, as GpuMesh draws); end() leaves the screen's framebuffer bound.
    void begin();
    void end();

    bool ready() const { return m_ready; }
    GLuint texture() const { return m_texture; }
    // World to texture: x, y in 0..1 across the texture, z the depth from the light in 0..1.
    const glm::mat4& texture_matrix() const { return m_texture_matrix; }
    // The world size of one texel, for the shader's offset along the normal.
    float texel_world() const { return m_texel; }

    // The box's view-projection (clip space) for `toward_light` round `ground`; exposed for tests.
    static glm::mat4 light_box(const glm::vec3& toward_light, std::span<const glm::vec3> ground, float height,
                               float& texel);

private:
    bool m_ready = false;
    GLuint m_framebuffer = 0;
    GLuint m_texture = 0;
    ShaderProgram m_depth;
    glm::mat4 m_view_projection{1.0f};
    glm::mat4 m_texture_matrix{1.0f};
    float m_texel = 0.05f;
};

} // namespace engine
