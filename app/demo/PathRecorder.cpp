/*
 * Records the object's position at start, then again from update whenever game time reaches the
 * next due moment.
 */
#include "app/demo/PathRecorder.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

void PathRecorder::reflect(engine::Reflector& r) {
    r.field("interval", interval, "game seconds between recorded positions");
    r.field("positions", positions, engine::Access::State, "oldest first");
}

void PathRecorder::start() {
    record();
}

void PathRecorder::update() {
    if (world().time().time + 1e-6 >= m_next)
        record();
}

void PathRecorder::record() {
    if (positions.size() >= max_points)
        positions.erase(positions.begin());
    positions.push_back(transform().position());
    // Counted from now, so a late frame causes no catch-up points; an interval of 0 or less
    // becomes 0.01 s.
    m_next = world().time().time + std::max(interval, 0.01f);
}
