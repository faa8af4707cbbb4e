/*
 * Keeps one playback record per animator, moves the records on in step with game time, and answers
 * questions about pose, offset and scale from them. Each advance measures the time passed, clears
 * hidden banners, refreshes the records, hands out sound cues and last plays the enabled animators
 * that have a look. Cues move nothing themselves: they leave requests in a record, and play uses
 * them up. The const queries show the state of the last advance, so before the first one they find
 * no record and fall back to rest values.
 */
#include "platform/render/AnimationPlayer.hpp"

#include "platform/core/World.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/render/FigureKit.hpp"
#include "platform/services/Sound.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool draws_humanoid(const GameObject& object) {
    for (const SkinnedMeshRenderer* body : object.get_components_in_children<SkinnedMeshRenderer>(true))
        if (body->mesh == MeshKind::Humanoid)
            return true;
    return false;
}

constexpr float hop_height = 0.3f; // world units
constexpr float hop_rate = 1.7f;   // hops a second
constexpr float stand_rate = 6.0f; // how fast a fan gets up or sits down, per second

} // namespace

// A named controller is looked up as it stands: a name the table lacks does not fall through to
// the defaults. For an empty name the mesh test comes first, so a UI object with a humanoid mesh
// gets the figure controller, not the UI one.
const ControllerLook* AnimationPlayer::look_of(const Animator& animator) const {
    if (!animator.controller.empty())
        return m_looks.controller(animator.controller);
    const GameObject& object = animator.game_object();
    if (draws_humanoid(object))
        return m_looks.controller(m_looks.figure_controller);
    if (object.get_component<RectTransform>())
        return m_looks.controller(m_looks.ui_controller);
    return m_looks.controller(m_looks.other_controller);
}

bool AnimationPlayer::is_banner_look(const Animator& animator) const {
    const ControllerLook* look = look_of(animator);
    return look && look->family == MotionFamily::Banner;
}

void AnimationPlayer::silence_hidden_banners(World& world) {
    // The flag is needed besides the load count: both counters could be 0 before the first
    // gathering, and the list would then stay empty.
    if (!m_banners_gathered || world.scene_loads() != m_banners_of_load) {
        m_banners.clear();
        for (GameObject* object : world.all_objects())
            for (Animator* animator : object->get_components<Animator>())
                if (is_banner_look(*animator))
                    m_banners.emplace_back(animator);
        m_banners_of_load = world.scene_loads();
        m_banners_gathered = true;
    }
    for (const Ref<Animator>& banner : m_banners) {
        Animator* animator = banner.get();
        if (!animator || animator->game_object().active_in_hierarchy())
            continue;
        for (const BannerClipLook& clip : look_of(*animator)->banner.clips)
            animator->reset_trigger(clip.trigger);
    }
}

void AnimationPlayer::advance(World& world) {
    const std::int64_t frame = world.time().frame_count;
    // The game time since the last advance: a frame drawn again (a paused replay) moves nothing, and
    // frames run without drawing (a replay played fast) are caught up at once.
    float seconds = world.time().delta;
    // With the last advance at frame 10, frame 10 again gives 0, frame 11 keeps the plain delta,
    // and frame 13 takes the time since frame 10, three frames' worth. The first advance has
    // nothing to measure from and keeps the delta too.
    if (m_advanced_frame >= 0 && frame == m_advanced_frame)
        seconds = 0.0f;
    else if (m_advanced_frame >= 0 && frame > m_advanced_frame + 1)
        seconds = static_cast<float>(world.time().time - m_advanced_time);
    // Overwritten only after `seconds` is worked out, which needs the old values.
    m_advanced_frame = frame;
    m_advanced_time = world.time().time;
    // Has to come before the play loop, which would otherwise take a hidden banner's trigger and
    // start its clip.
    silence_hidden_banners(world);
    // The frame that notices a load starts the clock at 0 and does not count its own delta, which
    // belongs to the time before.
    if (world.scene_loads() != m_scene_of_clock) {
        m_scene_of_clock = world.scene_loads();
        m_scene_time = 0.0;
    } else {
        m_scene_time += seconds;
    }
    const std::vector<Animator*> animators = world.find_objects_of_type<Animator>();
    for (Animator* animator : animators) {
        auto [it, fresh] = m_playing.try_emplace(animator);
        Playing& playing = it->second;
        // The map is keyed by address, and a new animator can be given the address of a destroyed
        // one. The creation number tells them apart, so the newcomer starts from a blank record
        // instead of inheriting a half-played motion.
        if (fresh || playing.creation != animator->creation()) {
            playing = Playing{};
            playing.creation = animator->creation();
            // The look and the body test are settled here, once per record: a controller or mesh
            // changed later does not reach a record that already exists.
            playing.look = look_of(*animator);
            playing.has_body = draws_humanoid(animator->game_object());
            // Spreads the figures over 97 offsets from 0 to about 13.2 seconds; creation 100 gives
            // 3 * 0.137 = 0.411. Being derived from the creation number, the offset is the same on
            // every run that creates objects in the same order.
            playing.beat = static_cast<float>(animator->creation() % 97) * 0.137f;
            // A banner met for the first time since the last scene load (a level's own) is watched too.
            if (playing.look && playing.look->family == MotionFamily::Banner &&
                std::none_of(m_banners.begin(), m_banners.end(),
                             [&](const Ref<Animator>& known) { return known.get() == animator; }))
                m_banners.emplace_back(animator);
        }
        playing.frame = frame;
        if (!playing.has_body) {
            const float target = animator->enabled() ? 1.0f : 0.0f;
            // Covers a share of the remaining way: at 1/60 s that is a tenth. The cap at 1 matters
            // from 1/6 s upwards, where a long catch-up step would otherwise overshoot the target.
            playing.stand += (target - playing.stand) * std::min(1.0f, stand_rate * seconds);
        }
    }
    // Must precede take_cues, which dereferences the map's keys: an entry not stamped this frame
    // may belong to a destroyed animator.
    std::erase_if(m_playing, [frame](const auto& entry) { return entry.second.frame != frame; });
    // Every figure of this frame is known before the cues ask anything of them.
    take_cues(world);
    // A disabled animator is passed over with its record intact, so a cheer, slump or squash asked
    // of it waits until it is enabled again.
    for (Animator* animator : animators)
        if (Playing& playing = m_playing[animator]; animator->enabled() && playing.look)
            play(*animator, playing, seconds);
}

void AnimationPlayer::take_cues(World& world) {
    const Sound* sound = world.find_system<Sound>();
    if (!sound || m_looks.cues.empty())
        return;
    const std::uint64_t seen = m_cues_seen;
    // The first call that gets this far still walks the backlog, to move the mark past it, but the
    // lambda ignores every name because m_cues_watched is not yet set.
    m_cues_seen = sound->each_played_since(seen, [&](std::string_view name) {
        const auto it = m_looks.cues.find(name);
        if (!m_cues_watched || it == m_looks.cues.end())
            return;
        const CueLook& cue = it->second;
        if (cue.squash > 0.0f)
            squash_nearest(world, cue.squash);
        if (cue.cheers.empty() && cue.slumps.empty())
            return;
        const auto kit = [this](const std::string& kit_name) -> const KitLook* {
            const auto found = m_looks.kits.find(kit_name);
            return found == m_looks.kits.end() ? nullptr : &found->second;
        };
        const KitLook* cheers = kit(cue.cheers);
        const KitLook* slumps = kit(cue.slumps);
        for (auto& [animator, playing] : m_playing) {
            if (!playing.has_body)
                continue;
            // Kits are compared by address. The test on `worn` is needed because an unknown or
            // empty kit name gives null, which would otherwise match every figure that wears no
            // kit.
            const KitLook* worn = kit_of(m_looks, animator->game_object());
            playing.cheer = playing.cheer || (worn && worn == cheers);
            playing.slump = playing.slump || (worn && worn == slumps);
        }
    });
    m_cues_watched = true;
}

// Picks the figure with a body closest to the cue object and leaves the request in its record.
// Without a cue object or such a figure nothing happens.
void AnimationPlayer::squash_nearest(World& world, float amount) {
    const GameObject* at = m_looks.cue_object.empty() ? nullptr : world.find(m_looks.cue_object);
    if (!at)
        return;
    const glm::vec3 where = at->transform().position();
    Playing* nearest_figure = nullptr;
    float best = 0.0f;
    for (auto& [animator, playing] : m_playing) {
        if (!playing.has_body)
            continue;
        const glm::vec3 d = animator->game_object().transform().position() - where;
        // Squared and on the ground plane, since only the order matters: an offset of (3, 5, 4)
        // counts as 25, whatever its height.
        const float distance = d.x * d.x + d.z * d.z;
        if (!nearest_figure || distance < best) {
            nearest_figure = &playing;
            best = distance;
        }
    }
    if (nearest_figure)
        nearest_figure->squash = std::max(nearest_figure->squash, amount);
}

void AnimationPlayer::play(Animator& animator, Playing& playing, float seconds) {
    const ControllerLook& look = *playing.look;
    switch (look.family) {
    case MotionFamily::Figure: {
        const FigureLook& figure = look.figure;
        MotionInput input;
        input.run = animator.get_bool(figure.run);
        input.move = animator.get_float(figure.move);
        input.side = animator.get_float(figure.side);
        input.hit = animator.take_trigger(figure.throw_trigger);
        input.fly = animator.take_trigger(figure.tumble_trigger);
        // The trigger is taken before the flag is looked at. The other way round, a cheer from a
        // cue would skip the call and leave the trigger to start a second cheer next frame.
        input.win = animator.take_trigger(figure.cheer_trigger) || playing.cheer;
        input.squash = playing.squash;
        input.slump = playing.slump;
        // Cleared once copied, so that a cue acts for a single advance.
        playing.cheer = playing.slump = false;
        playing.squash = 0.0f;
        playing.humanoid.advance(input, seconds);
        break;
    }
    case MotionFamily::Banner:
        play_banner(animator, playing, seconds);
        break;
    case MotionFamily::Hint:
        playing.hint.advance(seconds, animator.get_bool(look.hint.sweep_bool));
        break;
    case MotionFamily::Pulse: {
        bool fired = false;
        // The call stands left of the `||` so that every trigger is used up even after one has
        // fired; together they start one bounce.
        for (const std::string& trigger : look.pulse.triggers)
            fired = animator.take_trigger(trigger) || fired;
        if (fired)
            playing.bounce.play();
        playing.bounce.advance(seconds);
        break;
    }
    }
}

void AnimationPlayer::play_banner(Animator& animator, Playing& playing, float seconds) {
    const BannerLook& banner = playing.look->banner;
    // Several firings in one frame: the last clip listed wins, as the later banner would cover it. Each
    // trigger is taken once, though several clips may share it.
    const BannerClipLook* chosen = nullptr;
    // Kept apart from `chosen`: a trigger may fire while no clip's bool agrees, and the banner is
    // then told to play null.
    bool fired = false;
    // Say clips A and B share trigger x, A wanting a bool true and B false, and C has trigger y.
    // With both fired and the bool false, i = 0 takes x and settles on B, i = 1 is skipped as
    // already taken, and i = 2 takes y and replaces B with C.
    for (std::size_t i = 0; i < banner.clips.size(); ++i) {
        const BannerClipLook& clip = banner.clips[i];
        bool taken_before = false;
        for (std::size_t j = 0; j < i; ++j)
            taken_before = taken_before || banner.clips[j].trigger == clip.trigger;
        if (!taken_before && animator.take_trigger(clip.trigger)) {
            // The first clip of this trigger whose bool agrees plays it.
            for (std::size_t k = i; k < banner.clips.size(); ++k) {
                const BannerClipLook& candidate = banner.clips[k];
                if (candidate.trigger == clip.trigger &&
                    (candidate.only_if.empty() ||
                     animator.get_bool(candidate.only_if) == candidate.if_value)) {
                    chosen = &candidate;
                    break;
                }
            }
            fired = true;
        }
    }
    if (fired)
        playing.banner.play(chosen);
    playing.banner.advance(seconds, animator.get_bool(banner.hold_bool));
}

const AnimationPlayer::Playing* AnimationPlayer::find(const Animator* animator) const {
    // The creation check keeps a record left by an earlier animator at this address from answering
    // for a new one. The result points into the map and lasts until an advance erases the entry.
    const auto it = m_playing.find(animator);
    if (it == m_playing.end() || it->second.creation != animator->creation())
        return nullptr;
    return &it->second;
}

const AnimationPlayer::Playing* AnimationPlayer::nearest(const GameObject& object, MotionFamily family,
                                                         const GameObject** owner) const {
    // Animators of another family are passed over and do not end the climb, so a pulse on a limb
    // does not hide the figure above it. `owner` is written only on success.
    for (const GameObject* o = &object; o; o = o->parent())
        for (const Animator* animator : o->get_components<Animator>())
            if (const Playing* playing = find(animator);
                playing && playing->look && playing->look->family == family) {
                if (owner)
                    *owner = o;
                return playing;
            }
    return nullptr;
}

float AnimationPlayer::hop(const GameObject& object) const {
    const GameObject* owner = nullptr;
    const Playing* playing = nearest(object, MotionFamily::Figure, &owner);
    if (!playing || playing->has_body)
        return 0.0f;
    // The record does not hold the enabled state, so the animator it belongs to is looked up again
    // among its owner's.
    for (const Animator* animator : owner->get_components<Animator>())
        if (find(animator) == playing && !animator->enabled())
            return 0.0f;
    // t counts hops, and the absolute sine makes one arc of each. At 1 second t is 1.7, the sine
    // about -0.81, and the height about 0.24.
    const float t = (playing->humanoid.idle_time() + playing->beat) * hop_rate;
    return std::abs(std::sin(t * 3.14159265f)) * hop_height;
}

bool AnimationPlayer::fan(const GameObject& object, Fan& out) const {
    const GameObject* owner = nullptr;
    const Playing* playing = nearest(object, MotionFamily::Figure, &owner);
    if (!playing || playing->has_body)
        return false;
    out.owner = owner;
    out.stand = playing->stand;
    out.hop = hop(object);
    out.wave = (playing->humanoid.idle_time() + playing->beat) * 9.0f;
    // Scatters neighbouring creation numbers over 0 to 0.999: 1 gives 0.761 and 2 gives 0.522.
    // Only the last three digits count, so 1001 gives 0.761 again.
    out.variety = static_cast<float>((playing->creation * 2654435761u) % 1000u) / 1000.0f;
    return true;
}

HumanoidPose AnimationPlayer::humanoid_pose(const GameObject& object) const {
    const Playing* playing = nearest(object, MotionFamily::Figure, nullptr);
    return playing ? playing->humanoid.pose() : HumanoidMotion().pose();
}

UiMotion AnimationPlayer::loop_motion(const UiLoop& loop) const {
    UiMotion motion;
    const float t = static_cast<float>(m_scene_time) - loop.delay;
    switch (loop.kind) {
    case UiLoopKind::DropIn: {
        constexpr float fall = 0.45f;  // seconds from above to its place
        constexpr float settle = 0.5f; // then a bounce that dies away
        if (t < 0.0f) {
            motion.hidden = true;
        } else if (t < fall) {
            const float p = t / fall;
            // Falls faster as it nears its place: halfway through the time it is still 315 above.
            // Alpha is full from p = 0.4, well before landing.
            motion.offset.y = 420.0f * (1.0f - p * p);
            motion.alpha = std::min(1.0f, p * 2.5f);
        } else if (t < fall + settle) {
            const float p = (t - fall) / settle;
            // One full swing under a shrinking weight, about 1.09 at a quarter and 0.97 at three
            // quarters. It is 1 at both ends, so the scale does not jump on landing or at rest.
            motion.scale = 1.0f + 0.12f * std::sin(p * 3.14159265f * 2.0f) * (1.0f - p);
        }
        break;
    }
    case UiLoopKind::Beat:
        if (t > 0.0f) {
            // Runs from 0 to 1 and back once per cycle, starting at 0 so the scale leaves 1
            // smoothly. Squaring it below narrows the peak: half a beat gives 1.015, a full one
            // 1.06.
            const float beat = 0.5f - 0.5f * std::cos(t * loop.rate * 6.2831853f);
            motion.scale = 1.0f + 0.06f * beat * beat;
        }
        break;
    }
    return motion;
}

UiMotion AnimationPlayer::ui_motion(const GameObject& object) const {
    if (!m_looks.ui_loops.empty() && object.parent()) {
        const std::string& parent = object.parent()->name();
        const std::string& name = object.name();
        // Matches a key of the form parent/name without building the string: "Menu" and "Title"
        // need a key of 10 characters. The length test comes first, so the separator's index is in
        // range and the two parts cannot overlap. A match takes precedence over any animator on
        // the object.
        for (const auto& [key, loop] : m_looks.ui_loops)
            if (key.size() == parent.size() + 1 + name.size() && key.starts_with(parent) &&
                key[parent.size()] == '/' && key.ends_with(name))
                return loop_motion(loop);
    }
    for (const Animator* animator : object.get_components<Animator>())
        if (const Playing* playing = find(animator); playing && playing->look) {
            if (playing->look->family == MotionFamily::Banner)
                return playing->banner.motion();
            if (playing->look->family == MotionFamily::Hint)
                return playing->hint.motion();
        }
    return UiMotion{};
}

bool AnimationPlayer::pulse(const GameObject& object, const GameObject*& pivot, float& scale,
                            float& flash) const {
    // On false, `scale` and `flash` are left untouched, but `pivot` may already have been set by a
    // pulse that is at rest.
    const Playing* playing = nearest(object, MotionFamily::Pulse, &pivot);
    if (!playing || playing->bounce.scale() == 1.0f)
        return false;
    scale = playing->bounce.scale();
    flash = playing->bounce.flash();
    return true;
}

} // namespace engine
