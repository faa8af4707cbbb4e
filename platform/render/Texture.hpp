#pragma once
// A 2D texture of one byte per texel (the font's distance field), sampled as red.

#include "platform/render/Gl.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Texture {
public:
    Texture() = default;
    Texture(const std::vector<std::uint8_t>& texels, glm::ivec2 size);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    void bind(GLuint unit) const;

private:
    GLuint m_texture = 0;
};

} // namespace engine
