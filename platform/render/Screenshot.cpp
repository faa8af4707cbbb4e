/*
 * Copies the bound framebuffer into memory as top-to-bottom opaque RGBA, which write_png then
 * hands to stb_image_write.
 */
#include "platform/render/Screenshot.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/render/Gl.hpp"

#include <algorithm>
#include <glm/common.hpp>
#include <stb_image_write.h>

namespace engine {

Screenshot Screenshot::read_framebuffer(glm::ivec2 size) {
    Screenshot shot;
    // A negative size becomes zero here; cast to std::size_t unclamped it would ask resize for an
    // enormous buffer.
    shot.m_size = glm::max(size, glm::ivec2(0));
    const auto row = static_cast<std::size_t>(shot.m_size.x) * 4;
    shot.m_rgba.resize(row * static_cast<std::size_t>(shot.m_size.y));
    // Rows must be packed without padding, since the buffer holds exactly width * 4 bytes a row;
    // under an alignment of 8, a 3-pixel row would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.m_size.x, shot.m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, shot.m_rgba.data());
    // GL rows run bottom to top; a picture's run top to bottom.
    for (int y = 0; y < shot.m_size.y / 2; ++y) {
        // With 5 rows, 0 swaps with 4 and 1 with 3; row 2 stays.
        auto top = shot.m_rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        auto bottom = shot.m_rgba.begin() +
                      static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(shot.m_size.y - 1 - y));
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
    // The window has no use for alpha; a picture with holes in it would mislead.
    for (std::size_t i = 3; i < shot.m_rgba.size(); i += 4)
        shot.m_rgba[i] = 255;
    return shot;
}

bool Screenshot::write_png(const std::string& path, std::string& error) const {
    if (m_size.x <= 0 || m_size.y <= 0) {
        error = "no frame to write to " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), m_size.x, m_size.y, 4, m_rgba.data(), m_size.x * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
