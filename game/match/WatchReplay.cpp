#include "game/match/WatchReplay.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/ReplayRequests.hpp"

void WatchReplay::on_enable() {
    // Looked up, never added: the button shows at a result, inside a frame of play, which takes nothing
    // from the heap.
    const auto* requests = world().find_system<engine::ReplayRequests>();
    if (!requests || !requests->last_match_offered())
        game_object().set_active(false);
}

void WatchReplay::Watch() {
    world().system<engine::ReplayRequests>().ask_for_last_match();
}

void register_watch_replay(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<WatchReplay>();
    methods.add<WatchReplay>(
        "Watch", {}, [](WatchReplay& button, std::span<const engine::BindingArg>) { button.Watch(); });
}
