#pragma once
// Pictures of the frame: read back from the GL framebuffer and written as PNG files.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
public:
    // The bound framebuffer's pixels, RGBA, rows top to bottom as a picture is read.
    static Screenshot read_framebuffer(glm::ivec2 size);

    // False with a one-line `error` when the file cannot be written.
    bool write_png(const std::string& path, std::string& error) const;

    glm::ivec2 size() const { return m_size; }
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }

private:
    glm::ivec2 m_size{0};
    std::vector<std::uint8_t> m_rgba;
};

} // namespace engine
