/*
 * Sets the keep flag in awake; the engine's scene loads act on it.
 */
#include "studio/scenes/DontDestroyOnLoad.hpp"

namespace Morvane::Scripts {

void DontDestroyOnLoad::awake() {
    game_object().set_keep_across_loads(true);
}

void DontDestroyOnLoad::reflect(engine::Reflector&) {}

} // namespace Morvane::Scripts
