#pragma once
// Plays every animator of the world in the presentation. Once per rendered frame it takes the triggers
// fired since the last frame and advances each animation by the frame's game time; the painters then ask
// it how to pose or move what they draw. It reads the animators' bools and floats and consumes only their
// triggers, which the engine counts for exactly this.
//
// Which set of animations plays is the animator's `controller`:
//   "humanoid"  a character (HumanoidMotion)        "banner"  the countdown and goal banner (BannerMotion)
//   "hint"      the tutorial's hand (HintMotion)    "pulse"   a bounce on any trigger (PulseMotion)
// An empty controller picks "humanoid" for an object that draws a humanoid, "banner" for a UI element
// and "pulse" otherwise. A disabled animator holds still and keeps its triggers. A "humanoid" animator
// over plain shapes (a fan in the crowd built of a capsule and a ball) has no limbs to swing: while it
// is enabled the figure hops on the spot, each at its own beat.

#include "platform/anim/Animator.hpp"
#include "platform/render/BannerMotion.hpp"
#include "platform/render/HintMotion.hpp"
#include "platform/render/HumanoidMotion.hpp"
#include "platform/render/PulseMotion.hpp"

#include <cstdint>
#include <unordered_map>

namespace engine {

class World;

enum class AnimationSet { Humanoid, Banner, Hint, Pulse };

class AnimationPlayer {
public:
    void advance(World& world);

    // The humanoid pose of a character drawn on `object`, from the animator on it or above it; the rest
    // pose when there is none.
    HumanoidPose humanoid_pose(const GameObject& object) const;
    // The motion of a UI element that carries a banner or hint animator itself; none otherwise.
    UiMotion ui_motion(const GameObject& object) const;
    // The bounce of `object` from a pulse animator on it or above it: scale about that animator's object.
    // Returns false when nothing bounces it.
    bool pulse(const GameObject& object, const GameObject*& pivot, float& scale, float& flash) const;
    // How high a plain-shaped figure under an enabled "humanoid" animator hops this frame (world units);
    // 0 when nothing lifts `object`.
    float hop(const GameObject& object) const;

    static AnimationSet set_of(const Animator& animator);

private:
    struct Playing {
        std::uint64_t creation = 0;
        std::int64_t frame = 0; // last frame it was seen; unseen ones are dropped
        AnimationSet set = AnimationSet::Pulse;
        bool has_body = false; // a humanoid set with a humanoid mesh to pose
        float beat = 0.0f;     // seconds: a figure's own offset in the hop
        HumanoidMotion humanoid;
        BannerMotion banner;
        HintMotion hint;
        PulseMotion bounce;
    };

    void play(Animator& animator, Playing& playing, float seconds);
    const Playing* find(const Animator* animator) const;
    // The nearest enabled animator on `object` or above it that plays `set`.
    const Playing* nearest(const GameObject& object, AnimationSet set, const GameObject** owner) const;

    std::unordered_map<const Animator*, Playing> m_playing;
};

} // namespace engine
