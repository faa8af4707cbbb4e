/*
 * Passes a played pattern to the attached device or, without one, to the log, and maps patterns to
 * names, vibrator timings and ready-made log lines.
 */
#include "platform/services/Haptics.hpp"

#include "platform/core/World.hpp"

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

std::span<const int> vibration_pulses(HapticPattern pattern) {
    // Static, because the returned span only points at the array; success runs 40 ms on, 60 off,
    // 40 on.
    static constexpr int success[] = {40, 60, 40};
    static constexpr int light_impact[] = {12};
    switch (pattern) {
    case HapticPattern::Success:
        return success;
    case HapticPattern::LightImpact:
        return light_impact;
    }
    return {};
}

namespace {

// Whole lines, so a rebound's haptic builds no string.
std::string_view log_line_of(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Success:
        return "haptic: success";
    case HapticPattern::LightImpact:
        return "haptic: lightImpact";
    }
    return "haptic: unknown";
}

} // namespace

void Haptics::play(HapticPattern pattern) {
    m_recent.push_back(pattern);
    if (!m_vibration)
        return;
    if (m_device)
        m_device(pattern);
    else
        world().log().line(log_line_of(pattern));
}

std::vector<HapticPattern> Haptics::take_recent() {
    std::vector<HapticPattern> taken;
    // The swap hands over the storage too, so the reserved room goes with it and the next play()
    // allocates; clear_recent() keeps it.
    taken.swap(m_recent);
    return taken;
}

} // namespace engine
