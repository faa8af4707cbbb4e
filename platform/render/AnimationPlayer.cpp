#include "platform/render/AnimationPlayer.hpp"

#include "platform/core/World.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/ui/RectTransform.hpp"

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

} // namespace

AnimationSet AnimationPlayer::set_of(const Animator& animator) {
    const std::string& c = animator.controller;
    if (c == "humanoid")
        return AnimationSet::Humanoid;
    if (c == "banner")
        return AnimationSet::Banner;
    if (c == "hint")
        return AnimationSet::Hint;
    if (c == "pulse")
        return AnimationSet::Pulse;
    const GameObject& object = animator.game_object();
    if (draws_humanoid(object))
        return AnimationSet::Humanoid;
    if (object.get_component<RectTransform>())
        return AnimationSet::Banner;
    return AnimationSet::Pulse;
}

void AnimationPlayer::advance(World& world) {
    const std::int64_t frame = world.time().frame_count;
    const float seconds = world.time().delta;
    for (Animator* animator : world.find_objects_of_type<Animator>()) {
        auto [it, fresh] = m_playing.try_emplace(animator);
        Playing& playing = it->second;
        if (fresh || playing.creation != animator->creation()) {
            playing = Playing{};
            playing.creation = animator->creation();
            playing.set = set_of(*animator);
            playing.has_body = draws_humanoid(animator->game_object());
            playing.beat = static_cast<float>(animator->creation() % 97) * 0.137f;
        }
        playing.frame = frame;
        if (animator->enabled())
            play(*animator, playing, seconds);
    }
    std::erase_if(m_playing, [frame](const auto& entry) { return entry.second.frame != frame; });
}

void AnimationPlayer::play(Animator& animator, Playing& playing, float seconds) {
    switch (playing.set) {
    case AnimationSet::Humanoid: {
        MotionInput input;
        input.run = animator.get_bool("run");
        input.move = animator.get_float("move");
        input.side = animator.get_float("side");
        input.hit = animator.take_trigger("hit");
        input.fly = animator.take_trigger("fly");
        input.win = animator.take_trigger("win");
        playing.humanoid.advance(input, seconds);
        break;
    }
    case AnimationSet::Banner:
        // Several firings in one frame: the last named here wins, as the later banner would cover it.
        if (animator.take_trigger("start"))
            playing.banner.play(BannerClip::Start);
        if (animator.take_trigger("goal"))
            playing.banner.play(BannerClip::Goal);
        if (animator.take_trigger("endGame"))
            playing.banner.play(BannerClip::EndGame);
        playing.banner.advance(seconds, animator.get_bool("pause"));
        break;
    case AnimationSet::Hint:
        playing.hint.advance(seconds, animator.get_bool("swipe"));
        break;
    case AnimationSet::Pulse:
        if (animator.take_trigger("goal") || animator.take_trigger("pulse"))
            playing.bounce.play();
        playing.bounce.advance(seconds);
        break;
    }
}

const AnimationPlayer::Playing* AnimationPlayer::find(const Animator* animator) const {
    const auto it = m_playing.find(animator);
    if (it == m_playing.end() || it->second.creation != animator->creation())
        return nullptr;
    return &it->second;
}

const AnimationPlayer::Playing* AnimationPlayer::nearest(const GameObject& object, AnimationSet set,
                                                         const GameObject** owner) const {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const Animator* animator : o->get_components<Animator>())
            if (const Playing* playing = find(animator); playing && playing->set == set) {
                if (owner)
                    *owner = o;
                return playing;
            }
    return nullptr;
}

float AnimationPlayer::hop(const GameObject& object) const {
    const GameObject* owner = nullptr;
    const Playing* playing = nearest(object, AnimationSet::Humanoid, &owner);
    if (!playing || playing->has_body)
        return 0.0f;
    for (const Animator* animator : owner->get_components<Animator>())
        if (find(animator) == playing && !animator->enabled())
            return 0.0f;
    const float t = (playing->humanoid.idle_time() + playing->beat) * hop_rate;
    return std::abs(std::sin(t * 3.14159265f)) * hop_height;
}

HumanoidPose AnimationPlayer::humanoid_pose(const GameObject& object) const {
    const Playing* playing = nearest(object, AnimationSet::Humanoid, nullptr);
    return playing ? playing->humanoid.pose() : HumanoidMotion().pose();
}

UiMotion AnimationPlayer::ui_motion(const GameObject& object) const {
    for (const Animator* animator : object.get_components<Animator>())
        if (const Playing* playing = find(animator)) {
            if (playing->set == AnimationSet::Banner)
                return playing->banner.motion();
            if (playing->set == AnimationSet::Hint)
                return playing->hint.motion();
        }
    return UiMotion{};
}

bool AnimationPlayer::pulse(const GameObject& object, const GameObject*& pivot, float& scale,
                            float& flash) const {
    const Playing* playing = nearest(object, AnimationSet::Pulse, &pivot);
    if (!playing || playing->bounce.scale() == 1.0f)
        return false;
    scale = playing->bounce.scale();
    flash = playing->bounce.flash();
    return true;
}

} // namespace engine
