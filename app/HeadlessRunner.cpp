#include "app/HeadlessRunner.hpp"

#include "app/MatchReport.hpp"
#include "app/Session.hpp"

#include <optional>

int HeadlessRunner::run(Session& session) {
    std::optional<MatchReport> report;
    if (session.autoplaying())
        report.emplace(stdout);
    while (!session.done()) {
        session.world().tick(session.before_frame(engine::World::headless_frame_seconds));
        if (report)
            report->after_frame(session.world());
        if (!session.after_frame())
            return 1;
    }
    return session.finish() ? 0 : 1;
}
