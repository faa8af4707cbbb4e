/*
 * Marks the player's character, the aim marker and the team-mates with rings on the pitch. awake
 * builds a fixed pool of inactive rings; late_update hands them out from the front through place,
 * which advances a shared index, and then hides the rest. No ring belongs to one character: the
 * player is served first and the team-mates last, so a short pool leaves out team-mates first.
 */
#include "game/characters/SideMarks.hpp"

#include "game/ball/Ball.hpp"
#include "game/characters/Helpers.hpp"
#include "game/characters/PlayerController.hpp"
#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/graphics/SpriteRenderer.hpp"

#include <algorithm>

namespace {

// Where a character's figure stands: its model may stand off the character's own point (behind the ball
// the player aims).
glm::vec3 feet_of(const engine::Component& character) {
    const auto* figure = character.game_object().get_component_in_children<engine::SkinnedMeshRenderer>();
    return (figure ? figure->transform() : character.transform()).position();
}

constexpr float mark_height = 0.02f; // on the pitch, under the characters' shadows
constexpr std::string_view team_name = "PlayerHelper";

} // namespace

void SideMarks::reflect(engine::Reflector& r) {
    r.field("ring", ring, "the look table's sprite the rings are drawn with");
    r.field("size", size, "world units across the ring under the player's character");
    r.field("mateSize", mateSize, "world units across the ring under each team-mate");
    r.field("markerSize", markerSize, "world units across the ring round the aim marker");
    r.field("idleAlpha", idleAlpha, "the rings' opacity while the player's character does not hold the ball");
    r.field("holdLift", holdLift, "how far the player's ring lifts toward white while it holds the ball");
    r.field("marks", marks, "rings made ready at creation: the player, the aim marker and team-mates");
}

void SideMarks::awake() {
    // A negative `marks` gives an empty pool; place then refuses every request and nothing is
    // drawn.
    const int count = std::max(marks, 0);
    m_rings.reserve(static_cast<std::size_t>(count));
    m_helpers.reserve(16);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& mark = world().create_object("Ring", &game_object());
        auto& sprite = mark.add_component<engine::SpriteRenderer>();
        sprite.sprite = ring;
        m_rings.push_back(&sprite);
        mark.set_active(false);
    }
}

void SideMarks::find_team(const PlayerController* player) {
    // Stored even when null, so late_update does not clear the list again each frame while there
    // is no player.
    m_player = player;
    m_helpers.clear();
    if (player)
        for (Helpers* helper : world().find_objects_of_type<Helpers>())
            m_helpers.emplace_back(helper);
}

void SideMarks::late_update() {
    std::size_t next = 0;
    const GameManager* match = GameManager::instance.get();
    const PlayerController* player = match ? match->player : nullptr;
    if (player != m_player)
        find_team(player); // a new level copy
    if (player && match->ball) {
        const Ball& ball = *match->ball;
        // Holding the ball mixes each channel toward white at full opacity: with holdLift 0.5 a
        // channel of 0.2 becomes 0.6. Otherwise the colour stays and only its alpha is scaled.
        engine::Color color = ball.playerColor;
        if (ball.inPlayer)
            color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), holdLift), 1.0f);
        else
            color.a *= idleAlpha;
        place(next, feet_of(*player), size, color);
        if (ball.inPlayer && match->press && !match->stopGame && player->point)
            place(next, player->point->transform().position(), markerSize,
                  glm::vec4(glm::vec3(ball.playerColor), 1.0f));
        engine::Color mate = ball.playerColor;
        mate.a *= idleAlpha;
        // Inactive helpers and those under another name use up no ring. The loop ends as soon as
        // place reports the pool spent.
        for (const engine::Ref<Helpers>& helper : m_helpers) {
            const Helpers* found = helper.get();
            if (found && found->game_object().active_in_hierarchy() &&
                found->game_object().name() == team_name && !place(next, feet_of(*found), mateSize, mate))
                break;
        }
    }
    // Hides rings left over from a fuller frame; without a player or ball `next` is still 0, so
    // all go.
    for (; next < m_rings.size(); ++next)
        m_rings[next]->game_object().set_active(false);
}

// The height in `at` is ignored, so the ring stays on the pitch while its character is in the air.
// `next` moves only when a ring was available.
bool SideMarks::place(std::size_t& next, const glm::vec3& at, float across, const engine::Color& color) {
    if (next >= m_rings.size())
        return false;
    engine::SpriteRenderer& mark = *m_rings[next++];
    mark.size = glm::vec2(across);
    mark.color = color;
    mark.game_object().transform().set_position({at.x, mark_height, at.z});
    mark.game_object().set_active(true);
    return true;
}
