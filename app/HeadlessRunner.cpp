#include "app/HeadlessRunner.hpp"

#include "app/Session.hpp"

int HeadlessRunner::run(Session& session) {
    while (!session.done()) {
        session.world().tick(engine::World::headless_frame_seconds);
        if (!session.after_frame())
            return 1;
    }
    return session.finish() ? 0 : 1;
}
