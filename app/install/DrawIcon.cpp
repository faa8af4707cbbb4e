// rebound-icon FILE [SIZE]: draws the program's icon in code and writes it as a PNG. The build runs it
// to make the icon the package installs; nothing drawn here comes from outside the program.
//
// The picture: the title screen's blue on a rounded square, a white wall on the right, and the orange
// ball leaving it after a rebound, its path before and after the bounce drawn as a fading trail.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r, g, b, a;
};

Colour over(Colour top, Colour under) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f)
        return {0, 0, 0, 0};
    const auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Distance from (x, y) to the segment a-b.
float segment_distance(float x, float y, float ax, float ay, float bx, float by, float& along) {
    const float dx = bx - ax, dy = by - ay;
    along = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + along * dx), y - (ay + along * dy));
}

// The colour at (x, y) in a unit square, y down.
Colour shade(float x, float y) {
    Colour c{0, 0, 0, 0};
    // The rounded square.
    const float corner = 0.2f;
    const float qx = std::max(std::abs(x - 0.5f) - (0.5f - corner), 0.0f);
    const float qy = std::max(std::abs(y - 0.5f) - (0.5f - corner), 0.0f);
    if (std::hypot(qx, qy) > corner)
        return c;
    c = Colour{0.10f + 0.06f * (1.0f - y), 0.24f + 0.08f * (1.0f - y), 0.45f + 0.1f * (1.0f - y), 1.0f};
    // A darker stripe across the middle, as on the title.
    if (y > 0.36f && y < 0.64f)
        c = over(Colour{0.04f, 0.12f, 0.26f, 0.55f}, c);
    // The wall.
    if (x > 0.80f && x < 0.86f && y > 0.14f && y < 0.86f)
        c = over(Colour{0.95f, 0.96f, 1.0f, 1.0f}, c);
    // The trail: in from the lower left to the wall, out toward the upper left, fading with distance.
    float along = 0.0f;
    const float in = segment_distance(x, y, 0.18f, 0.80f, 0.785f, 0.50f, along);
    if (in < 0.035f)
        c = over(Colour{1.0f, 0.78f, 0.30f, 0.15f + 0.45f * along}, c);
    const float out = segment_distance(x, y, 0.785f, 0.50f, 0.42f, 0.30f, along);
    if (out < 0.035f)
        c = over(Colour{1.0f, 0.78f, 0.30f, 0.6f * (1.0f - along) + 0.1f}, c);
    // The ball, lit from the upper left.
    const float bx = 0.38f, by = 0.27f, radius = 0.15f;
    const float d = std::hypot(x - bx, y - by);
    if (d < radius) {
        const float light =
            std::clamp(1.0f - std::hypot(x - (bx - 0.05f), y - (by - 0.05f)) / (1.6f * radius), 0.0f, 1.0f);
        c = over(Colour{1.0f, 0.45f + 0.35f * light, 0.08f + 0.3f * light * light, 1.0f}, c);
    }
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: rebound-icon FILE [SIZE]\n");
        return 2;
    }
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "rebound-icon: SIZE is 16 to 1024 pixels\n");
        return 2;
    }
    constexpr int samples = 4; // per side: 16 samples a pixel smooth every edge
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const Colour c =
                        shade((px + (sx + 0.5f) / samples) / size, (py + (sy + 0.5f) / samples) / size);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            const float n = samples * samples;
            unsigned char* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            const float a = sum.a / n;
            const auto channel = [&](float premultiplied) {
                return static_cast<unsigned char>(std::lround(a > 0 ? 255.0f * premultiplied / sum.a : 0.0f));
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<unsigned char>(std::lround(255.0f * a));
        }
    if (!stbi_write_png(argv[1], size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "rebound-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
