#pragma once
// Your side at a glance: a ring on the pitch in the player's colour under the player's character,
// brighter while it holds the ball, and a thinner one under each team-mate (a helper on the player's
// side); the other side gets none, so the sides differ in shape as well as in colour. The rings follow
// the characters of whatever level copy plays. While the player aims, a ring in the same colour rims the
// aim marker's disc, which alone is faint on the pitch.
//
// It reads the match and writes only its own rings: keep it on a presentation object.

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

class Helpers;
class PlayerController;

class SideMarks : public engine::Component {
public:
    static constexpr std::string_view type_name = "SideMarks";
    static constexpr int execution_order = 100; // after the characters have moved

    std::string ring = "ring";
    float size = 1.7f;
    float mateSize = 1.3f;
    float markerSize = 1.25f;
    float idleAlpha = 0.75f;
    float holdLift = 0.45f;
    int marks = 9;

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void late_update() override;

private:
    // The next ring, placed under `at`; false when every ring is in use.
    bool place(std::size_t& next, const glm::vec3& at, float across, const engine::Color& color);
    void find_team(const PlayerController* player);

    std::vector<engine::SpriteRenderer*> m_rings;
    std::vector<engine::Ref<Helpers>> m_helpers; // of the level copy the player belongs to
    const PlayerController* m_player = nullptr;  // whose level copy m_helpers lists
};
