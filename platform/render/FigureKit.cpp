/*
 * Finds the kit listed for a figure and shifts a colour in lightness when it is too close to that
 * of the ground. Colours go from sRGB to linear light, where luminance is a weighted sum, and the
 * gap is measured on the perceptual 0 to 100 lightness scale. The result is converted back to sRGB
 * with its alpha untouched.
 */
#include "platform/render/FigureKit.hpp"

#include "platform/core/GameObject.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

namespace {

float to_linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float to_srgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

float luminance(const glm::vec3& linear) {
    return 0.2126f * linear.r + 0.7152f * linear.g + 0.0722f * linear.b;
}

// Takes luminance from 0 to 1 and gives CIE lightness: 0.18 comes out at about 49.5. The function
// below is its inverse.
float lightness_of_luminance(float y) {
    const float f = y > 0.008856f ? std::cbrt(y) : 7.787f * y + 16.0f / 116.0f;
    return 116.0f * f - 16.0f;
}

float luminance_of_lightness(float l) {
    const float f = (l + 16.0f) / 116.0f;
    return f > 0.2069f ? f * f * f : (f - 16.0f / 116.0f) / 7.787f;
}

const KitLook* listed_kit(const LookTable& looks, const std::string& name) {
    const KitLook* found = nullptr;
    std::size_t longest = 0;
    for (const auto& [start, kit] : looks.kits)
        if (start.size() >= longest && name.starts_with(start)) {
            found = &kit;
            longest = start.size();
        }
    return found;
}

} // namespace

const KitLook* kit_of(const LookTable& looks, const GameObject& object) {
    if (looks.kits.empty())
        return nullptr;
    // Walks from the object up through its parents, so the nearest listed name decides.
    for (const GameObject* at = &object; at; at = at->parent())
        if (const KitLook* kit = listed_kit(looks, at->name()))
            return kit;
    return nullptr;
}

float lightness(const glm::vec4& srgb) {
    return lightness_of_luminance(luminance({to_linear(srgb.r), to_linear(srgb.g), to_linear(srgb.b)}));
}

glm::vec4 kept_from_ground(const glm::vec4& color, const glm::vec4& ground, float gap) {
    const float l = lightness(color);
    const float g = lightness(ground);
    if (gap <= 0.0f || std::abs(l - g) >= gap)
        return color;
    const bool darker = l <= g;
    // The colour moves away from the ground on the side it is already on, and a tie goes darker.
    // Lightness 45 on ground 50 with a gap of 20 aims for 30.
    const float target = darker ? g - gap : g + gap;
    // With no room for the full gap on that side, the colour stays as it was.
    if (target < 0.0f || target > 100.0f)
        return color;
    const glm::vec3 linear{to_linear(color.r), to_linear(color.g), to_linear(color.b)};
    const float y = luminance(linear);
    const float wanted = luminance_of_lightness(target);
    glm::vec3 moved;
    if (darker) {
        // One factor for all three channels keeps their ratios, and so the hue.
        moved = linear * (y > 0.0f ? wanted / y : 0.0f);
    } else {
        // Towards white: every channel the same share of the way, so the hue stays.
        const float t = y < 1.0f ? (wanted - y) / (1.0f - y) : 0.0f;
        moved = glm::mix(linear, glm::vec3(1.0f), std::clamp(t, 0.0f, 1.0f));
    }
    return {to_srgb(moved.r), to_srgb(moved.g), to_srgb(moved.b), color.a};
}

} // namespace engine
