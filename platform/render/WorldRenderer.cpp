/*
 * Draws the 3D scene of one frame: it settles the view, then sends meshes, humanoids, sprites,
 * trails, particles and a flash of light to the painter between begin() and end(). draw() first
 * stores the pose history, the animations and the time in members that the helpers read, so those
 * helpers work only within a draw. matrix_of is the common route by which objects get their place,
 * with the animated offsets laid over the scene's transforms. Meshes come before humanoids,
 * because they supply the ground colour that shirts are kept apart from. init() must run first, as
 * it sizes the buffer for figure parts.
 */
#include "platform/render/WorldRenderer.hpp"

#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/ParticleEffect.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/render/FigureKit.hpp"
#include "platform/render/HumanoidRig.hpp"
#include "platform/render/ParticleLook.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// A mesh seen through what hides it is filled this faintly inside its rim: its outline says where it is.
constexpr float seen_through_fill = 0.35f;

// The columns of the matrix are the object's axes in world space, so their lengths are its scale.
// Signs are lost: a mirrored axis comes out positive.
glm::vec3 scale_of(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Moves the colour towards white: a channel of 0.2 becomes 0.6 at a flash of 0.5. Alpha is kept,
// so a flash does not change what is translucent.
glm::vec4 lifted(const glm::vec4& color, float flash) {
    return {glm::mix(glm::vec3(color), glm::vec3(1.0f), flash), color.a};
}

// Sprites are named pictures styled by the look table; one without a name is a soft spot of its colour,
// an unknown name a plain quad. In the world only the outline counts: soft, round, a ring or square.
EffectShape sprite_shape(const LookTable& looks, const std::string& name) {
    if (name.empty())
        return EffectShape::Glow;
    const SpriteStyle* style = looks.sprite(name);
    if (!style)
        return EffectShape::Solid;
    switch (style->shape) {
    case SpriteShape::Glow:
        return EffectShape::Glow;
    case SpriteShape::Round:
        return EffectShape::Disc;
    case SpriteShape::Ring:
        return EffectShape::Ring;
    default:
        return EffectShape::Solid;
    }
}

} // namespace

bool WorldRenderer::init(bool gles, std::string& error) {
    std::size_t most = HumanoidRig::parts().size();
    // m_parts is shared by every figure and draw_figure_parts reads it up to the length of its
    // part list, so it is sized for the longest. A further pattern with a longer list belongs in
    // this loop.
    for (const KitPattern pattern : {KitPattern::Hoops, KitPattern::Sleeves})
        most = std::max(most, HumanoidRig::pattern_parts(pattern).size());
    m_parts.resize(most);
    return m_painter.init(gles, error);
}

glm::mat4 WorldRenderer::rebound_offset(const GameObject& object) const {
    // Climbs from the object to the nearest ancestor named in the table, itself included, so the
    // children of a rebounder travel with it. That first match decides; names further up are not
    // added.
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto it = m_animations->looks().rebounders.find(o->name());
        if (it == m_animations->looks().rebounders.end())
            continue;
        // Unfolded, a straight line; folded back into the rectangle, rebounds off its sides.
        const Rebounder& r = it->second;
        // The place follows from the time alone, with no state to keep between frames. The heading
        // needs a length, since normalising divides by it.
        const glm::vec2 heading = glm::normalize(r.heading) * r.speed * static_cast<float>(m_now);
        // A triangle wave between -half and half with a period of 4 * half. For half = 3, a travel
        // of 0 gives -3, 6 gives 3, 9 gives 0 and 12 is back at -3. `half` must be above 0, as the
        // period is a divisor.
        const auto fold = [](float travel, float half) {
            const float span = 4.0f * half;
            const float p = travel - span * std::floor(travel / span);
            return p < 2.0f * half ? p - half : 3.0f * half - p;
        };
        return glm::translate(
            glm::mat4(1.0f), glm::vec3(fold(heading.x, r.half_size.x), 0.0f, fold(heading.y, r.half_size.y)));
    }
    return glm::mat4(1.0f);
}

glm::mat4 WorldRenderer::fan_matrix(const AnimationPlayer::Fan& fan) const {
    // About the feet: each fan its own height and build; seated, it sinks behind the row in front.
    const glm::mat4 body =
        m_poses ? m_poses->draw_matrix(*fan.owner) : fan.owner->transform().local_to_world();
    // The fan's body is a capsule reaching one unit below its origin, so this point is where it
    // stands. All parts of a fan use the owner's feet, which keeps the head on the body when the
    // scale changes.
    const glm::vec3 feet = glm::vec3(body * glm::vec4(0.0f, -1.0f, 0.0f, 1.0f));
    // A variety of 0 to 1 spans heights of 0.86 to 1.12. The build takes a fraction of a multiple
    // instead, so it does not simply follow the height: 0.5 gives 0.99 high and about 1.06 wide.
    const float height = 0.86f + 0.26f * fan.variety;
    const float build = 0.88f + 0.27f * glm::fract(fan.variety * 7.31f);
    const float lift = fan.hop - 0.38f * (1.0f - fan.stand);
    // Read from right to left: the feet go to the origin, the scale is applied there, and the feet
    // return with the lift added. Scaled about any other point, the fan would leave the ground.
    return glm::translate(glm::mat4(1.0f), feet + glm::vec3(0.0f, lift, 0.0f)) *
           glm::scale(glm::mat4(1.0f), glm::vec3(build, height, build)) *
           glm::translate(glm::mat4(1.0f), -feet);
}

glm::vec4 WorldRenderer::fan_skin(const AnimationPlayer::Fan& fan, const glm::vec4& skin) {
    // At a variety of 0.5 the fraction is 0.855, times 3 is 2.565, rounded down is 2, so the skin
    // goes two thirds of the way to the darker tone.
    const float tone = std::floor(glm::fract(fan.variety * 3.71f) * 3.0f) / 3.0f; // 0, 1/3 or 2/3
    return {glm::mix(glm::vec3(skin), glm::vec3(0.36f, 0.22f, 0.14f), tone), skin.a};
}

void WorldRenderer::draw_fan_parts(const AnimationPlayer::Fan& fan, const GameObject& object, MeshKind mesh,
                                   const glm::mat4& m, const glm::vec4& color) {
    // Called for each mesh of a fan. The owner carries the body and gets the arms; a sphere on any
    // other object counts as the head and may get hair.
    if (&object != fan.owner) {
        // The head: hair on most, in one of a few colours.
        if (mesh != MeshKind::Sphere || glm::fract(fan.variety * 5.13f) < 0.3f)
            return;
        static constexpr std::array<glm::vec3, 4> hair{
            glm::vec3(0.1f, 0.08f, 0.07f), glm::vec3(0.35f, 0.2f, 0.1f), glm::vec3(0.85f, 0.68f, 0.35f),
            glm::vec3(0.6f, 0.6f, 0.62f)};
        // The remainder keeps the index inside the array even if rounding brings the fraction up
        // to 1. A variety of 0.5 gives 0.65 * 4 = 2.6, so the third tint.
        const glm::vec3 tint = hair[static_cast<std::size_t>(glm::fract(fan.variety * 11.3f) * 4.0f) % 4];
        // A slightly wider, flatter sphere, raised: its top is at 0.16 + 0.375 = 0.535, just over
        // the head's 0.5, and the lower part of the face stays free.
        const glm::mat4 cap = m * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.16f, 0.0f)) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(1.06f, 0.75f, 1.06f));
        m_painter.mesh(MeshKind::Sphere, cap, glm::vec4(tint, 1.0f), false, true);
        return;
    }
    if (mesh != MeshKind::Capsule || fan.stand < 0.02f)
        return;
    // Standing, the arms go up and wave; sitting down, they come down by the body.
    const glm::vec4 hand = fan_skin(fan, glm::vec4(0.96f, 0.8f, 0.66f, 1.0f));
    for (const float side : {-1.0f, 1.0f}) {
        // The angle from hanging straight down, in radians: 0.15 seated, 2.6 (about 149 degrees)
        // standing. Adding `side` inside the sine keeps the two arms out of step.
        const float raise = glm::mix(0.15f, 2.6f, fan.stand) + 0.35f * fan.stand * std::sin(fan.wave + side);
        const glm::vec3 down(side * std::sin(raise), -std::cos(raise), 0.0f);
        const glm::vec3 shoulder(side * 0.36f, 0.55f, 0.0f);
        // The capsule is two units long, so at a scale of 0.3 it covers 0.6 and is centred 0.3
        // from the shoulder. The palm at 0.66 then sits on its end.
        const glm::mat4 arm = m * glm::translate(glm::mat4(1.0f), shoulder + down * 0.3f) *
                              glm::rotate(glm::mat4(1.0f), side * raise, glm::vec3(0.0f, 0.0f, 1.0f)) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(0.21f, 0.3f, 0.21f));
        m_painter.mesh(MeshKind::Capsule, arm, color, false, true);
        const glm::mat4 palm = m * glm::translate(glm::mat4(1.0f), shoulder + down * 0.66f) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(0.3f));
        m_painter.mesh(MeshKind::Sphere, palm, hand, false, true);
    }
}

glm::mat4 WorldRenderer::matrix_of(const GameObject& object, float* flash_out) const {
    glm::mat4 m = m_poses ? m_poses->draw_matrix(object) : object.transform().local_to_world();
    // Each step multiplies from the left and so acts in world space on the result of the one
    // before: rebound, then fan, then pulse. Changing the order would scale the offsets as well.
    if (!m_animations->looks().rebounders.empty())
        m = rebound_offset(object) * m;
    if (AnimationPlayer::Fan fan; m_animations->fan(object, fan))
        m = fan_matrix(fan) * m;
    const GameObject* pivot = nullptr;
    float scale = 1.0f;
    float flash = 0.0f;
    if (m_animations->pulse(object, pivot, scale, flash)) {
        // Scaled about the pivot, a part also moves away from it: at a scale of 1.2, one that is 1
        // unit off ends up 1.2 off. Objects that share a pivot thus grow as one.
        const glm::vec3 at =
            m_poses ? glm::vec3(m_poses->draw_matrix(*pivot)[3]) : pivot->transform().position();
        m = glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), glm::vec3(scale)) *
            glm::translate(glm::mat4(1.0f), -at) * m;
    }
    if (flash_out)
        *flash_out = flash;
    return m;
}

void WorldRenderer::draw(World& world, glm::ivec2 viewport, const PoseHistory* poses,
                         const AnimationPlayer& animations, const ScreenKick* kick) {
    m_poses = poses;
    m_animations = &animations;
    const Camera* camera = Camera::main(world);
    if (!camera) {
        // Nothing looks at the world: an empty backdrop, the UI still draws over it.
        m_painter.begin(glm::mat4(1.0f), glm::mat4(1.0f), glm::vec3(0.0f), viewport,
                        glm::vec4(0.1f, 0.11f, 0.14f, 1.0f));
        m_painter.end();
        return;
    }
    glm::mat4 view = camera->view_matrix();
    glm::vec3 eye = camera->eye();
    // An orbit listed for the scene replaces the camera's view and eye. Projection and background
    // still come from the camera, so a scene with an orbit needs one too.
    if (const auto orbit = m_animations->looks().orbits.find(world.scene_name());
        orbit != m_animations->looks().orbits.end()) {
        const CameraOrbit& o = orbit->second;
        const float angle =
            glm::radians(o.start_degrees + o.degrees_per_second * static_cast<float>(world.time().time));
        // At angle 0 the eye is on the -z side of the centre; with a radius of 10 it is at x = +10
        // after 90 degrees.
        eye = o.centre + glm::vec3(std::sin(angle) * o.radius, o.height, -std::cos(angle) * o.radius);
        // The world is left-handed, as a camera's own view is (Camera::view_matrix).
        view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
               glm::lookAtLH(eye, o.centre, glm::vec3(0.0f, 1.0f, 0.0f));
    }
    if (kick) {
        // The inverse of the view holds the camera's axes in world space. The view looks along its
        // -z, hence the minus on the third one.
        const glm::mat4 axes = glm::inverse(view);
        const glm::vec3 offset =
            kick->eye_offset(glm::vec3(axes[0]), glm::vec3(axes[1]), -glm::vec3(axes[2]));
        // Moving the camera by an offset is the same as moving the world by its opposite. The eye
        // is shifted along with it, because the painter and the trails use it separately.
        view = view * glm::translate(glm::mat4(1.0f), -offset);
        eye += offset;
    }
    const glm::mat4 projection = camera->projection_matrix(glm::vec2(viewport));
    m_painter.begin(view, projection, eye, viewport, camera->background_color);
    // Forgotten each frame and found again by draw_meshes, so the colour of a ground that has gone
    // does not linger. Without one, shirts keep their own colour.
    m_ground.reset();
    m_now = world.time().time;
    draw_meshes(world);
    draw_humanoids(world);
    draw_sprites(world);
    draw_trails(world);
    draw_particles(world);
    if (kick)
        draw_flash(kick->flash(), projection * view);
    m_painter.end();
}

void WorldRenderer::draw_flash(const glm::vec3& light, const glm::mat4& view_projection) {
    if (std::max({light.r, light.g, light.b}) < 0.004f)
        return;
    // A quad over the whole view just beyond the near plane, adding its light to the world (not the UI).
    const glm::mat4 back = glm::inverse(view_projection);
    // Takes a point of the clip volume back to the world; depth -1 is the near plane, and -0.98
    // lies just behind it. Dividing by w undoes the perspective.
    const auto corner = [&back](float x, float y) {
        const glm::vec4 p = back * glm::vec4(x, y, -0.98f, 1.0f);
        return glm::vec3(p) / p.w;
    };
    m_painter.effect_quad({corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)},
                          {glm::vec4(light, 1.0f), EffectShape::Solid, 1.0f});
}

void WorldRenderer::draw_meshes(World& world) {
    for (const MeshRenderer* renderer : world.find_objects_of_type<MeshRenderer>()) {
        if (!renderer->enabled() || renderer->materials.empty())
            continue;
        const Material& material = renderer->materials.front();
        float flash = 0.0f;
        const glm::mat4 m = matrix_of(renderer->game_object(), &flash);
        glm::vec4 color = lifted(material.color, flash);
        AnimationPlayer::Fan fan;
        const bool in_crowd = m_animations->fan(renderer->game_object(), fan);
        // Only the head takes the fan's skin tone; the body keeps its material's colour, which
        // draw_fan_parts then uses for the arms.
        if (in_crowd && &renderer->game_object() != fan.owner && renderer->mesh == MeshKind::Sphere)
            color = fan_skin(fan, color);
        if (renderer->mesh == MeshKind::Humanoid)
            continue; // a humanoid needs the slots of a SkinnedMeshRenderer
        // Takes the material's colour and not `color`, so a flash on the ground does not alter the
        // shirts. If several objects bear the name, the last one counts.
        if (renderer->game_object().name() == m_animations->looks().kit_ground)
            m_ground = material.color;
        const SurfaceLook* look =
            m_animations->looks().surface(renderer->game_object().name(), renderer->mesh == MeshKind::Box);
        const SurfaceStyle surface =
            look ? SurfaceStyle{look->bevel, look->grain, look->band, look->band_shade} : SurfaceStyle{};
        // A sphere as big as the look table's shadowed radius, or bigger, is scenery and casts none.
        const bool casts =
            renderer->mesh != MeshKind::Sphere ||
            0.5f * std::max(scale_of(m).x, scale_of(m).z) < m_animations->looks().shadowed_sphere_radius;
        m_painter.mesh(renderer->mesh, m, color, material.translucent || color.a < 1.0f, false, surface,
                       casts);
        if (look && !look->marks.empty())
            draw_marks(*look, renderer->mesh, m);
        if (in_crowd)
            draw_fan_parts(fan, renderer->game_object(), renderer->mesh, m, color);
        const GameObject& object = renderer->game_object();
        // The table is asked by the names of parent and object, so a root has no entry and gets 0,
        // which draws nothing.
        if (const float through = object.parent() ? m_animations->looks().seen_through_of(
                                                        object.parent()->name(), object.name())
                                                  : 0.0f;
            through > 0.0f)
            m_painter.seen_through(renderer->mesh, m, glm::vec4(glm::vec3(color), through),
                                   seen_through_fill);
        if (!m_animations->looks().markers.empty())
            if (const MarkerLook* marker = m_animations->looks().marker(
                    object.name(), object.parent() ? object.parent()->name() : ""))
                draw_marker(*marker, m, world.time().time);
    }
}

void WorldRenderer::draw_marks(const SurfaceLook& look, MeshKind kind, const glm::mat4& m) {
    // On the top face (a box's is half a unit up, a plane's at its origin), placed in shares of the
    // face, drawn in world units along the object's own axes: widths and rings keep their size.
    const glm::vec2 face = glm::vec2(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2]))) *
                           (kind == MeshKind::Plane ? 10.0f : 1.0f);
    const glm::vec3 x = glm::normalize(glm::vec3(m[0]));
    const glm::vec3 z = glm::normalize(glm::vec3(m[2]));
    // The cross product in this order points up for an unrotated object (z cross x is y); swapped,
    // the marks would be raised into the face.
    const glm::vec3 up = glm::normalize(glm::cross(z, x));
    const glm::vec3 top = glm::vec3(m * glm::vec4(0.0f, kind == MeshKind::Box ? 0.5f : 0.0f, 0.0f, 1.0f));
    constexpr float thickness = 0.008f; // raised this much, a hair, so the face never shows through
    const auto stroke = [&](glm::vec2 a, glm::vec2 b, float width) {
        const glm::vec2 along = b - a;
        const float length = glm::length(along);
        // Also keeps the division below away from a length of zero.
        if (length < 1e-4f)
            return;
        const glm::vec2 d = along / length;
        const glm::vec2 mid = (a + b) * 0.5f;
        // The box's matrix is written column by column: along the stroke, up, across it, and its
        // centre. The centre is raised by half the thickness, so the underside rests on the face.
        glm::mat4 stripe(1.0f);
        stripe[0] = glm::vec4((x * d.x + z * d.y) * length, 0.0f);
        stripe[1] = glm::vec4(up * thickness, 0.0f);
        stripe[2] = glm::vec4((z * d.x - x * d.y) * width, 0.0f);
        stripe[3] = glm::vec4(top + x * mid.x + z * mid.y + up * (thickness * 0.5f), 1.0f);
        m_painter.mesh(MeshKind::Box, stripe, look.mark_color, false, false, {}, false);
    };
    for (const SurfaceMark& mark : look.marks) {
        // Shares count from the middle of the face: 0.25 on a face 10 units wide is 2.5 units from
        // the centre, and 0.5 is the edge.
        const glm::vec2 from = mark.from * face;
        if (mark.radius <= 0.0f) {
            stroke(from, mark.to * face, mark.width);
            continue;
        }
        // A ring of short strokes, each a little longer than its arc so they close up.
        constexpr int pieces = 40;
        const float r = mark.radius;
        for (int i = 0; i < pieces; ++i) {
            const float a0 = glm::two_pi<float>() * static_cast<float>(i) / pieces;
            // A piece spans 9.72 degrees where its share of the circle is 9, which covers the
            // notches at the corners.
            const float a1 = glm::two_pi<float>() * (static_cast<float>(i) + 1.08f) / pieces;
            stroke(from + r * glm::vec2(std::cos(a0), std::sin(a0)),
                   from + r * glm::vec2(std::cos(a1), std::sin(a1)), mark.width);
        }
    }
}

void WorldRenderer::draw_marker(const MarkerLook& look, const glm::mat4& m, double now) {
    const glm::vec3 at(m[3]);
    // Runs from 1 down to 0 and back, `pulse` times a second. The second ring grows as this falls
    // and fades with it: a radius of 2 reaches 2.7 just as its alpha gets to 0.
    const float beat = 0.5f + 0.5f * std::cos(static_cast<float>(now) * look.pulse * glm::two_pi<float>());
    // Two rings on the ground: a steady one, and one that swells out from it on every beat.
    for (const float grow : {0.0f, 1.0f - beat}) {
        const float r = look.radius * (1.0f + 0.35f * grow);
        // The height is fixed, so the rings stay at ground level while the object itself moves up
        // or down.
        const glm::vec3 c(at.x, 0.03f, at.z);
        m_painter.effect_quad({c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r), c + glm::vec3(r, 0, r),
                               c + glm::vec3(-r, 0, r)},
                              {glm::vec4(glm::vec3(look.color), look.color.a * (grow > 0.0f ? beat : 0.8f)),
                               EffectShape::Ring, 0.15f});
    }
    if (!look.fuse)
        return;
    const float top = 0.5f * glm::length(glm::vec3(m[1]));
    const float flicker = 0.7f + 0.3f * std::sin(static_cast<float>(now) * 37.0f);
    const glm::vec3 spark = at + glm::vec3(0.0f, top + 0.12f, 0.0f);
    m_painter.billboard(spark, glm::vec2(1.1f * flicker), static_cast<float>(now) * 9.0f,
                        {glm::vec4(1.0f, 0.55f, 0.15f, 1.0f), EffectShape::Glow, 1.0f});
    m_painter.billboard(spark, glm::vec2(0.35f), 0.0f,
                        {glm::vec4(1.0f, 1.0f, 0.85f, 1.0f), EffectShape::Glow, 1.0f});
}

void WorldRenderer::draw_humanoids(World& world) {
    for (const SkinnedMeshRenderer* renderer : world.find_objects_of_type<SkinnedMeshRenderer>()) {
        if (!renderer->enabled())
            continue;
        const GameObject& object = renderer->game_object();
        float flash = 0.0f;
        const glm::mat4 m = matrix_of(object, &flash);
        // Another mesh in a skinned renderer is drawn whole with the first material, or in white
        // if it has none.
        if (renderer->mesh != MeshKind::Humanoid) {
            const Material* first = renderer->material(0);
            const glm::vec4 color = lifted(first ? first->color : glm::vec4(1.0f), flash);
            m_painter.mesh(renderer->mesh, m, color, (first && first->translucent) || color.a < 1.0f);
            continue;
        }
        const HumanoidPose pose = m_animations->humanoid_pose(object);
        const KitLook* kit = kit_of(m_animations->looks(), object);
        draw_figure_parts(*renderer, kit, pose, m, flash, HumanoidRig::parts());
        // The pattern's parts are laid over the base body with the same pose and matrix, so they
        // follow each movement of the limbs.
        if (kit)
            draw_figure_parts(*renderer, kit, pose, m, flash, HumanoidRig::pattern_parts(kit->pattern));
    }
}

glm::vec4 WorldRenderer::slot_color(const SkinnedMeshRenderer& renderer, const KitLook* kit, int slot) const {
    // Trim has no material of its own and comes from the kit, white without one. It is settled
    // before the test for negative slots, which stand for the eyes.
    if (slot == HumanoidRig::trim_slot)
        return kit ? kit->trim : glm::vec4(1.0f);
    if (slot < 0)
        return HumanoidRig::eye_color;
    const Material* material = renderer.material(static_cast<std::size_t>(slot));
    if (!material)
        return glm::vec4(0.8f, 0.8f, 0.8f, 1.0f); // a slot the scene left out
    glm::vec4 color = material->color;
    if (kit && slot == static_cast<int>(SkinnedMeshRenderer::shirt_slot) && m_ground)
        color = kept_from_ground(color, *m_ground, kit->ground_gap);
    if (kit && slot == static_cast<int>(SkinnedMeshRenderer::shorts_slot))
        color = glm::vec4(glm::vec3(color) * kit->shorts_shade, color.a);
    return color;
}

void WorldRenderer::draw_figure_parts(const SkinnedMeshRenderer& renderer, const KitLook* kit,
                                      const HumanoidPose& pose, const glm::mat4& m, float flash,
                                      std::span<const HumanoidPart> parts) {
    // Overwrites m_parts, so the matrices hold until the next call and have to be drawn before it.
    HumanoidRig::part_matrices(pose, m, m_parts, parts);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const glm::vec4 color = lifted(slot_color(renderer, kit, parts[i].slot), flash);
        const Material* material =
            parts[i].slot >= 0 ? renderer.material(static_cast<std::size_t>(parts[i].slot)) : nullptr;
        m_painter.mesh(parts[i].shape, m_parts[i], color,
                       (material && material->translucent) || color.a < 1.0f);
    }
}

void WorldRenderer::draw_sprites(World& world) {
    for (const SpriteRenderer* sprite : world.find_objects_of_type<SpriteRenderer>()) {
        if (!sprite->enabled())
            continue;
        float flash = 0.0f;
        const glm::mat4 m = matrix_of(sprite->game_object(), &flash);
        const glm::vec4 color = lifted(sprite->color, flash);
        const EffectShape shape = sprite_shape(m_animations->looks(), sprite->sprite);
        const EffectStyle style{color, shape, shape == EffectShape::Glow ? 0.6f : 0.0f};
        if (sprite->billboard) {
            // A billboard keeps only the position and the x and y scale of its object; the
            // rotation is dropped, since it turns to the viewer.
            const glm::vec3 s = scale_of(m);
            m_painter.billboard(glm::vec3(m[3]), sprite->size * glm::vec2(s.x, s.y), 0.0f, style);
            continue;
        }
        const glm::vec2 h = sprite->size * 0.5f;
        // A sprite that is no billboard lies in its object's local xz plane, so the second
        // component of its size runs along z.
        const auto at = [&m](float x, float z) { return glm::vec3(m * glm::vec4(x, 0.0f, z, 1.0f)); };
        m_painter.effect_quad({at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y)}, style);
    }
}

void WorldRenderer::draw_trails(World& world) {
    const double now = world.time().time;
    for (const TrailRenderer* trail : world.find_objects_of_type<TrailRenderer>()) {
        // A lifetime of 0 is skipped here because the ages below are divided by it.
        if (!trail->enabled() || trail->point_count() == 0 || trail->time <= 0.0f)
            continue;
        const glm::vec4 tint = trail->materials.empty() ? glm::vec4(1.0f) : trail->materials.front().color;
        // Taken from matrix_of and not from the plain transform, so the trail ends where the
        // object is drawn.
        const glm::vec3 head = glm::vec3(matrix_of(trail->game_object(), nullptr)[3]);
        // Oldest first, then the object itself as the head.
        const std::size_t count = trail->point_count();
        const auto point_at = [&](std::size_t i) { return i < count ? trail->point(i).position : head; };
        // Age as a share of the lifetime: a point 0.2 seconds old in a trail of 0.5 gives 0.4. The
        // head is always 0, which makes it the widest end.
        const auto age_at = [&](std::size_t i) {
            const double age = i < count ? now - trail->point(i).time : 0.0;
            return std::clamp(static_cast<float>(age / trail->time), 0.0f, 1.0f);
        };
        const auto side_at = [&](std::size_t i) {
            const glm::vec3 p = point_at(i);
            // The direction runs from the previous point to the next, stopping at both ends.
            // Crossed with the line to the eye, it gives a side that turns the strip's flat face
            // to the viewer; if the two are parallel, the width falls to zero.
            const glm::vec3 along = point_at(std::min(i + 1, count)) - point_at(i == 0 ? 0 : i - 1);
            const glm::vec3 side = glm::cross(along, m_painter.eye() - p);
            const float length = glm::length(side);
            return length > 1e-6f ? side / length : glm::vec3(0.0f);
        };
        // A glow in the trail's colour round a whitened core, both narrowing to a point at the tail.
        const auto taper = [](float age) { return std::pow(1.0f - age, 1.4f); };
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec3 a = point_at(i);
            const glm::vec3 b = point_at(i + 1);
            if (glm::distance(a, b) < 1e-4f)
                continue;
            const float fa = age_at(i);
            const float fb = age_at(i + 1);
            // The far side of one segment is computed like the near side of the next, so
            // neighbouring quads meet without a gap. At an age of 0.5 the taper leaves about 38%
            // of the width.
            const glm::vec3 sa = side_at(i) * (trail->width * 0.5f * taper(fa));
            const glm::vec3 sb = side_at(i + 1) * (trail->width * 0.5f * taper(fb));
            const glm::vec4 color = glm::mix(trail->start_color, trail->end_color, (fa + fb) * 0.5f) * tint;
            const glm::vec4 glow(glm::vec3(color), color.a * 0.6f);
            m_painter.effect_quad({a - sa * 1.9f, b - sb * 1.9f, b + sb * 1.9f, a + sa * 1.9f},
                                  {glow, EffectShape::Band, 0.5f});
            const glm::vec4 core(glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.55f), color.a);
            m_painter.effect_quad({a - sa * 0.6f, b - sb * 0.6f, b + sb * 0.6f, a + sa * 0.6f},
                                  {core, EffectShape::Band, 0.8f});
        }
    }
}

void WorldRenderer::draw_particles(World& world) {
    const double now = world.time().time;
    ++m_frame;
    for (const ParticleEffect* effect : world.find_objects_of_type<ParticleEffect>()) {
        if (!effect->enabled() || !effect->is_playing())
            continue;
        // A looping effect's own clock wraps; the look wants the time since it began to play.
        auto [it, fresh] = m_effect_clocks.try_emplace(effect->creation());
        EffectClock& clock = it->second;
        // The start is worked out anew for a new effect, after a frame in which it was not drawn,
        // or when a single-shot effect's clock jumps back because it was played again. At time 20
        // with 0.5 elapsed, it is 19.5. A looping effect's wrap is ignored.
        if (fresh || clock.frame + 1 != m_frame || (!effect->looping && effect->elapsed() < clock.elapsed))
            clock.started = now - effect->elapsed();
        clock.elapsed = effect->elapsed();
        clock.frame = m_frame;
        const ParticleMotion* motion = m_animations->looks().particle(effect->kind);
        if (!motion)
            continue;
        const glm::mat4 m = matrix_of(effect->game_object(), nullptr);
        const glm::vec3 s = scale_of(m);
        const float size = effect->size * std::max({s.x, s.y, s.z});
        const glm::vec3 origin(m[3]);
        // How its object moved since the last frame drawn, eased so a turn swings the flames round.
        const double since = now - clock.seen_at;
        // Needs an earlier position and some time in between; while the world's clock stands
        // still, the last velocity is kept. Each frame goes half of the way: from 2 towards 4
        // gives 3.
        if (!fresh && since > 1e-4)
            clock.velocity =
                glm::mix(clock.velocity, (origin - clock.origin) / static_cast<float>(since), 0.5f);
        // Stored after the velocity was taken, which still needs the previous origin and time.
        clock.origin = origin;
        clock.seen_at = now;
        ParticleLook::draw(m_painter, *motion, origin, effect->color, size,
                           static_cast<float>(now - clock.started), effect->duration, effect->looping,
                           effect->creation(), clock.velocity);
    }
    // Effects that were not playing this frame lose their clock, so one that starts again begins
    // with no velocity from an old position.
    std::erase_if(m_effect_clocks, [this](const auto& entry) { return entry.second.frame != m_frame; });
    m_cue_bursts.watch(world, m_animations->looks());
    m_cue_bursts.draw(m_painter, now);
}

} // namespace engine
