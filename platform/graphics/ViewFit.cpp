#include "platform/graphics/ViewFit.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

namespace engine {

namespace {

// One screen axis: the view direction's slopes (offset over depth) at the frame's two edges.
struct Axis {
    float low_slope = 0.0f;
    float high_slope = 0.0f;
};

// The camera offsets along one axis that keep every point between the edges at camera depth `depth`
// (the camera's coordinate along forward); empty when low > high.
struct Span {
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();
    bool empty() const { return low > high; }
};

Span offsets(const Axis& axis, std::span<const glm::vec2> points, float depth) {
    Span span;
    for (const glm::vec2 p : points) { // p.x: offset, p.y: depth
        const float ahead = p.y - depth;
        span.low = std::max(span.low, p.x - axis.high_slope * ahead);
        span.high = std::min(span.high, p.x - axis.low_slope * ahead);
    }
    return span;
}

// The camera offset within `span` that puts the points' extent in the middle of the frame, as far as
// the span allows. Moving the camera one way moves every point the other way on the screen, nearer
// points more, so the extent's middle falls as the offset grows.
float centred(const Axis& axis, std::span<const glm::vec2> points, float depth, Span span) {
    const float middle = (axis.low_slope + axis.high_slope) * 0.5f;
    const auto extent_middle = [&](float offset) {
        float low = std::numeric_limits<float>::infinity();
        float high = -low;
        for (const glm::vec2 p : points) {
            const float slope = (p.x - offset) / (p.y - depth);
            low = std::min(low, slope);
            high = std::max(high, slope);
        }
        return (low + high) * 0.5f;
    };
    for (int i = 0; i < 40; ++i) {
        const float offset = (span.low + span.high) * 0.5f;
        (extent_middle(offset) > middle ? span.low : span.high) = offset;
    }
    return (span.low + span.high) * 0.5f;
}

float focal(glm::vec2 screen, float field_of_view) {
    return screen.y * 0.5f / std::max(std::tan(glm::radians(field_of_view) * 0.5f), 1e-6f);
}

} // namespace

std::optional<CameraView> fit_view(glm::vec2 screen, const Rect& frame, glm::quat rotation,
                                   float field_of_view, std::span<const glm::vec3> points, float near) {
    if (points.empty() || frame.size.x <= 0.0f || frame.size.y <= 0.0f)
        return std::nullopt;
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const float f = focal(screen, field_of_view);
    const glm::vec2 centre = screen * 0.5f;
    const Axis across{(frame.min.x - centre.x) / f, (frame.max().x - centre.x) / f};
    const Axis upward{(frame.min.y - centre.y) / f, (frame.max().y - centre.y) / f};

    std::vector<glm::vec2> along_x;
    std::vector<glm::vec2> along_y;
    float nearest = std::numeric_limits<float>::infinity();
    for (const glm::vec3& p : points) {
        const float depth = glm::dot(p, forward);
        along_x.push_back({glm::dot(p, right), depth});
        along_y.push_back({glm::dot(p, up), depth});
        nearest = std::min(nearest, depth);
    }
    const auto fits = [&](float depth) {
        return !offsets(across, along_x, depth).empty() && !offsets(upward, along_y, depth).empty();
    };
    // Backing off only widens both spans, so the closest fitting depth lies between a depth that fits
    // and one that does not.
    float close = nearest - near;
    float back = close;
    if (!fits(back)) {
        back = close - 1.0f;
        for (int i = 0; !fits(back); ++i) {
            if (i > 60)
                return std::nullopt;
            back = close - (close - back) * 2.0f;
        }
        for (int i = 0; i < 40; ++i) {
            const float middle = (close + back) * 0.5f;
            (fits(middle) ? back : close) = middle;
        }
    }
    const float x = centred(across, along_x, back, offsets(across, along_x, back));
    const float y = centred(upward, along_y, back, offsets(upward, along_y, back));
    const glm::vec3 position = right * x + up * y + forward * back;
    return CameraView{position, rotation, field_of_view};
}

} // namespace engine
