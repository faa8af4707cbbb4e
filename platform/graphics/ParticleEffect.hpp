#pragma once
// A particle effect the presentation draws. The component owns only its timing: it plays from the moment
// it is enabled on an active object (showing a burst's object starts the burst), for `duration` game
// seconds, or round and round when looping. `kind` is the game's name for the effect: the look table the
// game gives the presentation says how particles of that name move (LookTable::particles); the
// presentation reads `kind`, `color`, `size` and `elapsed()`.

#include "platform/core/Component.hpp"

#include <string>
#include <string_view>

namespace engine {

class ParticleEffect : public Component {
public:
    static constexpr std::string_view type_name = "ParticleEffect";

    std::string kind;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float duration = 1.0f;
    bool looping = false;
    float size = 1.0f;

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
