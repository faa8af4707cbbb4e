/*
 * Fills two registries: one with the component classes, one with the calls that data can bind by
 * name. register_game_components is the only entry point; it runs the two local helpers for match
 * and level classes, passes both registries on to the register functions of other modules, then
 * adds the remaining classes itself. Each binding pairs a name and an argument list with a lambda,
 * which receives the component and the bound arguments and unpacks them through arg().
 */
#include "game/RegisterGame.hpp"

#include "game/ball/AimGuide.hpp"
#include "game/ball/Ball.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/KnockedOutBody.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/characters/SideMarks.hpp"
#include "game/levels/FirstTimeCards.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/TitleProgress.hpp"
#include "game/levels/Tutorial.hpp"
#include "game/map/LevelMap.hpp"
#include "game/match/GameManager.hpp"
#include "game/match/MatchHud.hpp"
#include "game/match/RulesHud.hpp"
#include "game/match/WatchReplay.hpp"
#include "game/notice/ProgressNotice.hpp"
#include "game/props/BlockColor.hpp"
#include "game/props/Bomba.hpp"
#include "game/props/CameraControl.hpp"
#include "game/props/Fun.hpp"
#include "game/props/Moving.hpp"
#include "game/props/PitchView.hpp"
#include "game/props/Portal.hpp"
#include "game/settings/BatterySaverToggle.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "platform/core/Registry.hpp"

#include <span>
#include <variant>

namespace {

using Args = std::span<const engine::BindingArg>;

// A binding's argument i, or the parameter's default when data left it out or gave another type.
template <class T> T arg(Args args, std::size_t i, T fallback) {
    // The index is tested before the element is touched, and get_if gives null on a type mismatch
    // instead of throwing. T comes from the fallback, so `true` looks for a bool and `0` for an
    // int. Nothing is converted: an int 0 bound where a bool is wanted yields the fallback true,
    // not false.
    if (i < args.size())
        if (const T* value = std::get_if<T>(&args[i]))
            return *value;
    return fallback;
}

void register_match(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<GameManager>();
    components.add<MatchHud>();
    components.add<RulesHud>();
    components.add<FirstTimeCards>();
    methods.add<GameManager>("StartGame", {}, [](GameManager& gm, Args) { gm.StartGame(); });
    // The default stands twice, in the list and as the fallback inside the lambda. Change both
    // together.
    methods.add<GameManager>("PauseGame", {true},
                             [](GameManager& gm, Args a) { gm.PauseGame(arg(a, 0, true)); });
    methods.add<GameManager>("RestartLevel", {true},
                             [](GameManager& gm, Args a) { gm.RestartLevel(arg(a, 0, true)); });
    methods.add<GameManager>("RestartMatch", {}, [](GameManager& gm, Args) { gm.RestartMatch(); });
    methods.add<GameManager>("NextLvlCamera", {}, [](GameManager& gm, Args) { gm.NextLvlCamera(); });
    // Nothing in the game calls these two; a scene may bind them (a flag picker, a delayed release).
    methods.add<GameManager>("Flagi", {0}, [](GameManager& gm, Args a) { gm.Flagi(arg(a, 0, 0)); });
    // StopGameDelay returns a routine, so the lambda hands it to start_routine on the same
    // GameManager.
    methods.add<GameManager>("StopGameDelay", {},
                             [](GameManager& gm, Args) { gm.start_routine(gm.StopGameDelay()); });
}

void register_levels(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<LevelManager>();
    components.add<Tutorial>();
    components.add<TitleProgress>();
    // The win panel's control after a won part 2 of a regular level.
    methods.add<LevelManager>("NextLevel", {}, [](LevelManager& levels, Args) { levels.NextLevel(); });
}

} // namespace

// The helpers take both registries because a module can add bindings beside its classes.
void register_game_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    register_match(components, methods);
    register_levels(components, methods);
    register_level_map(components, methods);
    register_settings_components(components, methods);
    register_notice_components(components, methods);
    register_battery_saver_toggle(components, methods);
    register_watch_replay(components, methods);
    // From here on only classes are added. A method of one of these that a control should call
    // needs its own methods.add entry.
    components.add<Ball>();
    components.add<AimGuide>();
    components.add<PlayerController>();
    components.add<SideMarks>();
    components.add<EnemyController>();
    components.add<Helpers>();
    components.add<KnockedOutBody>();
    components.add<Bomba>();
    components.add<Moving>();
    components.add<Portal>();
    components.add<CameraControl>();
    components.add<PitchView>();
    components.add<Fun>();
    components.add<BlockColor>();
}
