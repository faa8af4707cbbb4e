#pragma once
// A particle effect the presentation draws (confetti, smoke, explosion, fireball, hit flash, glow). The
// component owns only its timing: it plays from the moment it is enabled on an active object (showing a
// confetti object starts the burst), for `duration` game seconds, or round and round when looping.
// The look of each kind is the presentation's; it reads `kind`, `color`, `size` and `elapsed()`.

#include "platform/core/Component.hpp"

#include <array>
#include <span>
#include <string_view>

namespace engine {

enum class ParticleKind { Confetti, Smoke, Explosion, Fireball, Hit, Glow };

inline constexpr std::array<std::string_view, 6> particle_kind_names{"confetti", "smoke", "explosion",
                                                                     "fireball", "hit",   "glow"};

constexpr std::span<const std::string_view> enum_names(ParticleKind) {
    return particle_kind_names;
}

class ParticleEffect : public Component {
public:
    static constexpr std::string_view type_name = "ParticleEffect";

    ParticleKind kind = ParticleKind::Confetti;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float duration = 1.0f; // game seconds of one play
    bool looping = false;
    float size = 1.0f; // world units across

    // Starts again from the beginning.
    void play();
    void stop();
    bool is_playing() const { return m_playing; }
    // Game seconds since the play began (wrapping at `duration` when looping).
    float elapsed() const { return m_elapsed; }

    void reflect(Reflector& r) override;

protected:
    void on_enable() override { play(); }
    void on_disable() override { stop(); }
    void update() override;

private:
    bool m_playing = false;
    float m_elapsed = 0.0f;
};

} // namespace engine
