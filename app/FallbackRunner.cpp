/*
 * Applies the headless frame limit and the bot before the first frame, then ticks and reports
 * frame by frame; a false from `after_frame` or `finish` gives status 1.
 */
#include "app/FallbackRunner.hpp"

#include "app/Session.hpp"

#include <cstdio>

int FallbackRunner::run(Session& session) {
    std::fprintf(stderr, "rebound: %s; running headless\n", m_why.c_str());
    session.use_headless_frame_limit();
    session.use_autoplay(); // nobody is at a screen to play
    MatchReport report(stdout);
    while (!session.done()) {
        session.world().tick(engine::World::headless_frame_seconds);
        report.after_frame(session.world());
        if (!session.after_frame())
            return 1;
    }
    return session.finish() ? 0 : 1;
}
