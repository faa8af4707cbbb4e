#pragma once
// What a scene asks of the app around replays: "show me the replay of the match just ended". A button's
// component asks; the app looks after each frame, takes the request and plays the replay. A run whose app
// keeps no replays (headless, a replay being watched) never looks, and the request changes nothing.

#include "platform/core/System.hpp"

#include <utility>

namespace engine {

class ReplayRequests : public System {
public:
    using System::System;

    void ask_for_last_match() { m_last_match = true; }
    // True once per request.
    bool take_last_match() { return std::exchange(m_last_match, false); }

private:
    bool m_last_match = false;
};

} // namespace engine
