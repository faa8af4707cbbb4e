#pragma once
// What a scene asks of the app around replays: "show me the replay of the match just ended". A button's
// component asks; the app looks after each frame, takes the request and plays the replay. Only an app
// that can show one offers it (a desktop window or a page keeping its matches); elsewhere (headless, a
// replay being watched) the button hides, and a request would change nothing.

#include "platform/core/System.hpp"

#include <utility>

namespace engine {

class ReplayRequests : public System {
public:
    using System::System;

    void offer_last_match() { m_offered = true; }
    bool last_match_offered() const { return m_offered; }
    void ask_for_last_match() { m_last_match = true; }
    // True once per request.
    bool take_last_match() { return std::exchange(m_last_match, false); }

private:
    bool m_offered = false;
    bool m_last_match = false;
};

} // namespace engine
