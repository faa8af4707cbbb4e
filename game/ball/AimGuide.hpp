#pragma once
// The aim guide: while the player holds the ball and aims, a dotted line on the pitch shows where the
// throw will go, from the ball to its first rebound and a shorter stretch after it. The line is traced by
// the ball's own flight step (FlightStep.hpp) from the ball's pose, speed and ghost mode, so it meets what
// the ball would meet, where the ball would turn. It fades when the ball leaves the player's hands.
//
// It reads the ball and the match and writes only its own dots: keep it on a presentation object. The
// player turns it off in the settings (player_settings::aim_guide_key).
//
// Runs in the late update after the ball (which aims itself at the aim marker in its own late update).

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class SpriteRenderer;
} // namespace engine

class Ball;

class AimGuide : public engine::Component {
public:
    static constexpr std::string_view type_name = "AimGuide";
    static constexpr int execution_order = 100;

    engine::Color color{1.0f, 1.0f, 1.0f, 0.9f};
    engine::Color afterColor{1.0f, 1.0f, 1.0f, 0.55f};
    float spacing = 0.75f;
    float dotSize = 0.32f;
    float afterLength = 4.0f;
    float reach = 40.0f;
    float fadeSeconds = 0.4f;
    int dots = 72;

    // The flight of a throw from the ball as it is now: the ground points where it turns, from the ball's
    // own to the line's end, and the first rebound's point (empty when the ball meets nothing within
    // `reach`). A flight into a goal or a portal ends there: the match or the portal takes the ball over.
    struct Trace {
        std::vector<glm::vec3> corners;
        std::optional<glm::vec3> rebound;
        const engine::GameObject* volume = nullptr; // the goal or portal the line ends in
    };
    // Traces a throw of `ball` into `out` (reusing its room).
    void trace(const Ball& ball, Trace& out);

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void late_update() override;

private:
    // The ball the player holds and aims, or null.
    const Ball* aimed_ball() const;
    void place_dots(float alpha);
    void hide_dots();

    // The goal or portal volume the ball's body overlaps at `centre`, or null.
    const engine::GameObject* volume_at(const glm::vec3& centre, float radius);

    Trace m_trace;
    std::vector<engine::Collider*> m_overlaps; // reused by volume_at
    std::vector<engine::SpriteRenderer*> m_dots;
    float m_alpha = 0.0f; // 1 while aiming, fading to 0 after the throw
};
