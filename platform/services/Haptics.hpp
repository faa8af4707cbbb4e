#pragma once
// Haptics: short named vibration patterns. Every pattern played is recorded for the state dump's
// "haptics" list; it goes to the device when the app has attached one, otherwise one log line
// ("haptic: success") stands in for it, so headless runs and tests show what a player would have felt.

#include "platform/core/System.hpp"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPattern { Success, LightImpact };

// The name dumps and log lines use: "success", "lightImpact".
std::string_view haptic_pattern_name(HapticPattern pattern);
// What a vibrator plays for a pattern: milliseconds on, off, on, ... A success is two firm pulses; a
// light impact one tap, short enough to feel at every rebound without blurring into the next.
std::span<const int> vibration_pulses(HapticPattern pattern);

class Haptics : public System {
public:
    // Plays one pattern on the device; called on the main thread, inside play().
    using Device = std::function<void(HapticPattern)>;

    // Room for more patterns than a frame plays, so that playing one allocates nothing.
    explicit Haptics(World& world) : System(world) { m_recent.reserve(16); }

    void play(HapticPattern pattern);

    // An empty device detaches it (back to log lines).
    void set_device(Device device) { m_device = std::move(device); }
    // The player's vibration setting: off, patterns are still recorded (the game plays them as ever) but
    // reach neither the device nor the log.
    void set_vibration(bool on) { m_vibration = on; }
    bool vibration() const { return m_vibration; }

    // Patterns played since the last take or clear, oldest first.
    std::vector<HapticPattern> take_recent();
    const std::vector<HapticPattern>& recent() const { return m_recent; }
    // Drops them, keeping the list's storage for the next ones.
    void clear_recent() { m_recent.clear(); }

private:
    Device m_device;
    bool m_vibration = true;
    std::vector<HapticPattern> m_recent;
};

} // namespace engine
