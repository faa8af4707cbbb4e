#pragma once
// A PNG read back for pixel checks, addressed like the screen: pixels from the bottom-left corner.

// Static, so every test file that reads pictures can include this header.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <stb/stb_image.h>
#include <string>
#include <vector>

namespace test {

class Picture {
public:
    explicit Picture(const std::string& path) {
        int channels = 0;
        if (unsigned char* data = stbi_load(path.c_str(), &m_size.x, &m_size.y, &channels, 4)) {
            m_rgba.assign(data, data + static_cast<std::size_t>(m_size.x) * m_size.y * 4);
            stbi_image_free(data);
        }
    }

    bool loaded() const { return !m_rgba.empty(); }
    glm::ivec2 size() const { return m_size; }

    // Colour 0..1 at (x, y) with y up from the bottom row.
    glm::vec3 at(glm::vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, m_size.x - 1);
        const int y = std::clamp(m_size.y - 1 - static_cast<int>(p.y), 0, m_size.y - 1);
        const unsigned char* c = &m_rgba[static_cast<std::size_t>((y * m_size.x + x) * 4)];
        return glm::vec3(c[0], c[1], c[2]) / 255.0f;
    }

    // Pixels in the box of half size `reach` round `centre` that `test` accepts.
    template <class Test> int count(glm::vec2 centre, glm::vec2 reach, Test test) const {
        int n = 0;
        for (float y = centre.y - reach.y; y <= centre.y + reach.y; y += 1.0f)
            for (float x = centre.x - reach.x; x <= centre.x + reach.x; x += 1.0f)
                n += test(at({x, y})) ? 1 : 0;
        return n;
    }

private:
    glm::ivec2 m_size{0};
    std::vector<unsigned char> m_rgba;
};

} // namespace test
