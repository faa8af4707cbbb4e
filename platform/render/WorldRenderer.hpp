#pragma once
// Draws the 3D world through the main camera: every active, enabled mesh renderer in its material
// colours, humanoids posed by their animators, blob shadows under characters and balls, sprites, trail
// ribbons and particle effects. It reads components only.

#include "platform/render/AnimationPlayer.hpp"
#include "platform/render/CueBursts.hpp"
#include "platform/render/HumanoidRig.hpp"
#include "platform/render/PoseHistory.hpp"
#include "platform/render/ScenePainter.hpp"
#include "platform/render/ScreenKick.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SkinnedMeshRenderer;
class World;

class WorldRenderer {
public:
    bool init(bool gles, std::string& error);

    // `poses` may be null (no blending); `viewport` is the drawable in pixels; `kick`, when given, moves
    // the eye and flashes the world.
    void draw(World& world, glm::ivec2 viewport, const PoseHistory* poses, const AnimationPlayer& animations,
              const ScreenKick* kick = nullptr);

private:
    // The matrix to draw `object` with (blended, bounced); `flash` gets how far to lift its colours.
    glm::mat4 matrix_of(const GameObject& object, float* flash) const;
    // A fan's whole figure: its build, and how far it has stood up and hops.
    glm::mat4 fan_matrix(const AnimationPlayer::Fan& fan) const;
    // Where the look table's rebounders have taken `object` (or the one above it that is listed).
    glm::mat4 rebound_offset(const GameObject& object) const;
    static glm::vec4 fan_skin(const AnimationPlayer::Fan& fan, const glm::vec4& skin);
    // What a fan has beyond its body and head: hair, and arms that wave while it stands.
    void draw_fan_parts(const AnimationPlayer::Fan& fan, const GameObject& object, MeshKind mesh,
                        const glm::mat4& m, const glm::vec4& color);
    void draw_meshes(World& world);
    void draw_marks(const SurfaceLook& look, MeshKind kind, const glm::mat4& m);
    void draw_marker(const MarkerLook& look, const glm::mat4& m, double now);
    void draw_flash(const glm::vec3& light, const glm::mat4& view_projection);
    void draw_humanoids(World& world);
    // A slot's colour on a figure wearing `kit` (null: none).
    glm::vec4 slot_color(const SkinnedMeshRenderer& renderer, const KitLook* kit, int slot) const;
    void draw_figure_parts(const SkinnedMeshRenderer& renderer, const KitLook* kit, const HumanoidPose& pose,
                           const glm::mat4& m, float flash, std::span<const HumanoidPart> parts);
    void draw_sprites(World& world);
    void draw_trails(World& world);
    void draw_particles(World& world);

    ScenePainter m_painter;
    const PoseHistory* m_poses = nullptr;
    const AnimationPlayer* m_animations = nullptr;
    std::vector<glm::mat4> m_parts;    // humanoid part matrices, reused
    std::optional<glm::vec4> m_ground; // the colour of the kits' ground this frame, once drawn
    double m_now = 0.0;                // the world's game time this frame

    // When each playing effect began, by its creation number; an effect not drawn for a frame starts
    // afresh when it shows again.
    struct EffectClock {
        double started = 0.0; // game seconds
        float elapsed = 0.0f; // the effect's own clock at the last frame
        std::int64_t frame = 0;
        glm::vec3 origin{0.0f};   // where it was drawn last
        double seen_at = 0.0;     // and when, game seconds
        glm::vec3 velocity{0.0f}; // world units a second
    };
    std::unordered_map<std::uint64_t, EffectClock> m_effect_clocks;
    CueBursts m_cue_bursts;
    std::int64_t m_frame = 0;
};

} // namespace engine
