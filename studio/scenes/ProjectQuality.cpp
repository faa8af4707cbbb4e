/*
 * Supplies the marker's reflect override, which has nothing to register.
 */
#include "studio/scenes/ProjectQuality.hpp"

namespace Morvane {

void ProjectQuality::reflect(engine::Reflector&) {}

} // namespace Morvane
