#pragma once
// A ribbon behind a moving object. After every frame's updates the trail notes where its object is; the
// presentation draws a ribbon through the noted points (oldest first) to the object's current position,
// fading from startColor at the head to endColor at the tail and tinted by the first material. A point
// lasts `time` game seconds. Enabling the trail starts it afresh, so a trail hidden while its object
// jumps (through a portal, into a character's hands) never draws a streak across the jump.

#include "platform/graphics/Renderer.hpp"

#include <array>

namespace engine {

struct TrailPoint {
    glm::vec3 position{0.0f}; // world units
    double time = 0.0;        // game seconds when it was noted
};

class TrailRenderer : public Renderer {
public:
    static constexpr std::string_view type_name = "TrailRenderer";
    // Points kept at most; the oldest make room. A trail of 0.5 s at 60 frames a second needs 30.
    static constexpr std::size_t max_points = 64;

    TrailRenderer() : Renderer(1) {}

    float time = 0.4f;
    float width = 0.25f;
    float min_vertex_distance = 0.1f;
    Color start_color{1.0f, 1.0f, 1.0f, 1.0f};
    Color end_color{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;

    // Forgets every point.
    void clear() { m_count = 0; }
    std::size_t point_count() const { return m_count; }
    // Point i, oldest first; i < point_count().
    const TrailPoint& point(std::size_t i) const { return m_points[(m_first + i) % max_points]; }

    void reflect(Reflector& r) override;

protected:
    void on_enable() override { clear(); }
    void late_update() override;

private:
    void note(const glm::vec3& position, double now);

    std::array<TrailPoint, max_points> m_points{}; // a ring: m_count points from m_first
    std::size_t m_first = 0;
    std::size_t m_count = 0;
};

} // namespace engine
