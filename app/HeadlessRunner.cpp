#include "app/HeadlessRunner.hpp"

#include "app/KeyShortcuts.hpp"
#include "app/MatchReport.hpp"
#include "app/Session.hpp"

#include <optional>

int HeadlessRunner::run(Session& session) {
    std::optional<MatchReport> report;
    if (session.autoplaying())
        report.emplace(stdout);
    bool idle_press = !session.driven();
    while (!session.done()) {
        session.world().tick(engine::World::headless_frame_seconds);
        if (report)
            report->after_frame(session.world());
        if (!session.after_frame())
            return 1;
        // Between frames, as a key pressed in a window is: the next frame sees it.
        if (idle_press && apply_shortcut(session.world(), Shortcut::Primary))
            idle_press = false;
    }
    return session.finish() ? 0 : 1;
}
