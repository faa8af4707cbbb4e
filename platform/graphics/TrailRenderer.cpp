/*
 * Keeps a fixed ring of timed positions that follows the object. Each late update first drops
 * expired points from the old end, then may add one at the new end through note, which evicts the
 * oldest when the ring is full.
 */
#include "platform/graphics/TrailRenderer.hpp"

#include "platform/core/Transform.hpp"
#include "platform/core/World.hpp"

namespace engine {

void TrailRenderer::reflect(Reflector& r) {
    r.field("time", time, "game seconds a point of the ribbon lasts");
    r.field("width", width, "ribbon width at its head, world units");
    r.field("minVertexDistance", min_vertex_distance,
            "distance the object moves before a new point, world units");
    r.field("startColor", start_color, "colour at the head");
    r.field("endColor", end_color, "colour at the tail");
    r.field("emitting", emitting, "adds points while set; when off, the old ones age out");
    r.field("materials", materials, "colour slots; the first tints the ribbon");
}

void TrailRenderer::late_update() {
    const double now = world().time().time;
    // Points are stored in time order, so the loop can stop at the first one still young enough.
    // It runs before the emitting check so that a stopped trail still shrinks.
    while (m_count > 0 && now - point(0).time > time) {
        m_first = (m_first + 1) % max_points;
        --m_count;
    }
    if (!emitting)
        return;
    const glm::vec3 position = transform().position();
    if (m_count == 0 || glm::distance(point(m_count - 1).position, position) >= min_vertex_distance)
        note(position, now);
}

void TrailRenderer::note(const glm::vec3& position, double now) {
    if (m_count == max_points) {
        m_first = (m_first + 1) % max_points;
        --m_count;
    }
    // The write slot wraps: with m_first 60 and m_count 10 it is 70 % 64 = 6.
    m_points[(m_first + m_count) % max_points] = TrailPoint{position, now};
    ++m_count;
}

} // namespace engine
