/*
 * Steps the session until it is done; a failed step returns 1 without calling finish.
 */
#include "app/HeadlessRunner.hpp"

#include "app/HeadlessFrame.hpp"
#include "app/Session.hpp"

int HeadlessRunner::run(Session& session) {
    HeadlessFrame frame(session, session.autoplaying() ? stdout : nullptr);
    while (!session.done())
        if (!frame.step())
            return 1;
    return session.finish() ? 0 : 1;
}
