#pragma once
// The result panels' WATCH REPLAY: its button binds to "Watch", which asks the app for the replay of the
// match just ended. Put it on a presentation object: it holds no state of the match, and watching changes
// nothing of it (the panel is as it was when watching ends). Where the app offers no replay to watch, the
// object hides itself whenever it would show.
//   "Button": {"onClick": [{ "target": "UI/WinPanel/WinP/WatchReplay", "call": "Watch" }]}

#include "platform/core/Component.hpp"

namespace engine {
class ComponentRegistry;
class MethodRegistry;
} // namespace engine

class WatchReplay : public engine::Component {
public:
    static constexpr std::string_view type_name = "WatchReplay";

    void Watch();

protected:
    void on_enable() override;
};

void register_watch_replay(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
