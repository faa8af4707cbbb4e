/*
 * Sets the session's frame limit and autoplay before the first frame, then steps until it is done;
 * a failed step returns 1 without calling finish.
 */
#include "app/FallbackRunner.hpp"

#include "app/HeadlessFrame.hpp"
#include "app/Session.hpp"

#include <cstdio>

int FallbackRunner::run(Session& session) {
    std::fprintf(stderr, "rebound: %s; running headless\n", m_why.c_str());
    session.use_headless_frame_limit();
    session.use_autoplay(); // nobody is at a screen to play
    HeadlessFrame frame(session, stdout);
    while (!session.done())
        if (!frame.step())
            return 1;
    return session.finish() ? 0 : 1;
}
