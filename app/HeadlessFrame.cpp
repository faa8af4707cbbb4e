/*
 * Runs one tick between the session's before_frame, which settles its length, and after_frame; the
 * report reads the world before after_frame runs.
 */
#include "app/HeadlessFrame.hpp"

#include "app/Session.hpp"
#include "platform/core/World.hpp"

HeadlessFrame::HeadlessFrame(Session& session, std::FILE* report) : m_session(session) {
    if (report)
        m_report.emplace(report);
}

bool HeadlessFrame::step() {
    engine::World& world = m_session.world();
    world.tick(m_session.before_frame(engine::World::headless_frame_seconds));
    if (m_report)
        m_report->after_frame(world);
    return m_session.after_frame();
}
