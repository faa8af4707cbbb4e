#pragma once
// Plays every animator of the world in the presentation. Once per rendered frame it takes the triggers
// fired since the last frame and advances each animation by the game time since it last did; the painters
// then ask it how to pose or move what they draw. It reads the animators' bools and floats and consumes only
// their triggers, which the engine counts for exactly this.
//
// Which motion plays, and which parameters and triggers drive it, is the look table's entry for the
// animator's `controller` (LookTable): a figure (HumanoidMotion), a banner (BannerMotion), a hand
// (HintMotion) or a bounce (PulseMotion). An animator whose controller the table lacks holds still. A
// disabled animator holds still and keeps its triggers.
//
// A banner shows only the clip of a trigger fired since its panel was last shown, or nothing: the
// triggers of a banner whose panel is hidden are dropped, frame by frame, and a banner shown again starts
// with nothing to show until its next trigger. A figure animator over plain shapes (a fan in
// the crowd built of a capsule and a ball) has no limbs to swing: while it is enabled the figure hops on
// the spot, each at its own beat: a fan in the stands stands up to cheer and sits back down after, and
// each fan is a little different in build and looks, kept from its animator's creation.

#include "platform/anim/Animator.hpp"
#include "platform/core/Ref.hpp"
#include "platform/graphics/LookTable.hpp"
#include "platform/render/BannerMotion.hpp"
#include "platform/render/HintMotion.hpp"
#include "platform/render/HumanoidMotion.hpp"
#include "platform/render/PulseMotion.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

class AnimationPlayer {
public:
    // `looks` outlives the player.
    explicit AnimationPlayer(const LookTable& looks) : m_looks(looks) {}

    void advance(World& world);

    // The humanoid pose of a character drawn on `object`, from the animator on it or above it; the rest
    // pose when there is none.
    HumanoidPose humanoid_pose(const GameObject& object) const;
    // The motion of a UI element that carries a banner or hint animator itself, or that the look table's
    // UI loops name; none otherwise.
    UiMotion ui_motion(const GameObject& object) const;
    // The bounce of `object` from a pulse animator on it or above it: scale about that animator's object.
    // Returns false when nothing bounces it.
    bool pulse(const GameObject& object, const GameObject*& pivot, float& scale, float& flash) const;
    // How high a plain-shaped figure under an enabled "humanoid" animator hops this frame (world units);
    // 0 when nothing lifts `object`.
    float hop(const GameObject& object) const;
    // A plain-shaped figure (a fan) that `object` is part of: false when it is part of none.
    struct Fan {
        const GameObject* owner = nullptr; // the object of its animator: the body
        float stand = 0.0f;                // 0 seated .. 1 standing, eased
        float hop = 0.0f;                  // world units
        float wave = 0.0f;                 // radians of the arms' wave
        float variety = 0.0f;              // 0..1, the same for the fan's whole life
    };
    bool fan(const GameObject& object, Fan& out) const;

    // The look table's entry for `animator`; null when it has none.
    const ControllerLook* look_of(const Animator& animator) const;
    // The whole table: sprites and particle effects are drawn from it too.
    const LookTable& looks() const { return m_looks; }

private:
    struct Playing {
        std::uint64_t creation = 0;
        std::int64_t frame = 0;               // last frame it was seen; unseen ones are dropped
        const ControllerLook* look = nullptr; // null: holds still
        bool has_body = false;                // a humanoid set with a humanoid mesh to pose
        float squash = 0.0f;                  // asked for by a cue, played at the next advance
        bool cheer = false;
        bool slump = false;
        float beat = 0.0f;  // seconds: a figure's own offset in the hop
        float stand = 0.0f; // a plain-shaped figure: 0 seated, 1 standing
        HumanoidMotion humanoid;
        BannerMotion banner;
        HintMotion hint;
        PulseMotion bounce;
    };

    void play(Animator& animator, Playing& playing, float seconds);
    // Hands the figures what the cues played since the last frame ask of them.
    void take_cues(World& world);
    void squash_nearest(World& world, float amount);
    const Playing* find(const Animator* animator) const;
    // The nearest animator on `object` or above it that plays `family`, enabled or not.
    const Playing* nearest(const GameObject& object, MotionFamily family, const GameObject** owner) const;
    void play_banner(Animator& animator, Playing& playing, float seconds);
    bool is_banner_look(const Animator& animator) const;
    // Drops the triggers of every banner whose panel is hidden now.
    void silence_hidden_banners(World& world);

    const LookTable& m_looks;
    std::unordered_map<const Animator*, Playing> m_playing;
    // Every banner animator of the scene, shown or hidden, gathered at each scene load and as more are
    // seen; a destroyed one reads null.
    std::vector<Ref<Animator>> m_banners;
    std::uint64_t m_banners_of_load = 0;
    bool m_banners_gathered = false;
    UiMotion loop_motion(const UiLoop& loop) const;
    double m_scene_time = 0.0;          // game seconds since the scene's load
    std::uint64_t m_scene_of_clock = 0; // the load m_scene_time counts from
    std::uint64_t m_cues_seen = 0;      // the world's cues played so far
    bool m_cues_watched = false;        // what played before the first frame is not news
    std::int64_t m_advanced_frame = -1; // the world frame of the last advance
    double m_advanced_time = 0.0;       // the world's game time then
};

} // namespace engine
