#include "platform/services/Haptics.hpp"

#include "platform/core/World.hpp"

#include <string>

namespace engine {

std::string_view haptic_pattern_name(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Success:
        return "success";
    case HapticPattern::LightImpact:
        return "lightImpact";
    }
    return "unknown";
}

void Haptics::play(HapticPattern pattern) {
    m_recent.push_back(pattern);
    if (m_device)
        m_device(pattern);
    else
        world().log().line("haptic: " + std::string(haptic_pattern_name(pattern)));
}

std::vector<HapticPattern> Haptics::take_recent() {
    std::vector<HapticPattern> taken;
    taken.swap(m_recent);
    return taken;
}

} // namespace engine
