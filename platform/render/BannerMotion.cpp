/*
 * Turns a banner clip and the time since it was triggered into a pose: scale, offset, opacity, and
 * the number or text to show. Playing a clip resets the clock, advancing moves it unless held, and
 * the pose is computed afresh from the clock on each request without changing any state. The
 * entrance length is worked out in one place, so the total length and the start of the exit agree.
 */
#include "platform/render/BannerMotion.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Overshoots past 1 and settles: the classic "back" ease.
float ease_out_back(float t) {
    // The curve runs from 0 at t = 0 to 1 at t = 1, peaking at about 1.12 near t = 0.56. The clamp
    // makes it stay at 1 for any later time, so callers need no end check.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.9f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between them. For a
// drop from 400 units the rebounds therefore rise to 100, 25 and 6.25 units above the resting
// place.
float ease_out_bounce(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

constexpr float drop_height = 400.0f; // reference units above its place a drop starts from

// Game seconds a clip takes to come in.
float entrance_seconds(const BannerClipLook& clip) {
    switch (clip.entrance) {
    case BannerEntrance::Countdown:
        return clip.count_seconds;
    case BannerEntrance::Drop:
        return BannerMotion::pop_seconds * 1.6f;
    case BannerEntrance::Burst:
        break;
    }
    return BannerMotion::pop_seconds;
}

// Splits the count into equal slots. With 4 seconds, a count from 3 and a text, the numbers take 3
// seconds and each slot 1; at t = 1.5 the index is 1 and the number shown is 2, halfway through
// its slot.
void count_down(const BannerClipLook& clip, float t, UiMotion& m) {
    const float numbers = clip.count_seconds * (clip.text.empty() ? 1.0f : BannerMotion::numbers_share);
    const int count = std::max(clip.count_from, 1);
    if (t < numbers) {
        const float slot = numbers / static_cast<float>(count);
        // The cap keeps rounding at the very end of the last slot from yielding a count of 0.
        const int index = std::min(static_cast<int>(t / slot), count - 1);
        const float local = (t - static_cast<float>(index) * slot) / slot;
        m.countdown = count - index;
        m.overlay_scale = 1.8f - 0.8f * ease_out_back(local / 0.35f);
        m.overlay_alpha =
            std::clamp(local / 0.12f, 0.0f, 1.0f) * std::clamp((1.0f - local) / 0.25f, 0.0f, 1.0f);
        m.scale = 0.9f + 0.1f * ease_out_back(t / 0.3f);
        return;
    }
    m.text = clip.text;
    m.overlay_scale = 0.6f + 0.4f * ease_out_back((t - numbers) / 0.25f);
}

} // namespace

float BannerMotion::length(const BannerClipLook& clip) {
    return entrance_seconds(clip) + clip.hold_seconds + clip.leave_seconds;
}

void BannerMotion::play(const BannerClipLook* clip) {
    m_clip = clip;
    m_played = true;
    m_time = 0.0f;
}

void BannerMotion::advance(float seconds, bool held) {
    m_held = held;
    if (!held)
        m_time += std::max(seconds, 0.0f);
}

UiMotion BannerMotion::motion() const {
    UiMotion m;
    if (!m_played || m_held || !m_clip || !m_clip->shows || m_time >= length(*m_clip)) {
        m.hidden = true;
        return m;
    }
    const BannerClipLook& clip = *m_clip;
    m.tinted = clip.tinted;
    const float in = entrance_seconds(clip);
    switch (clip.entrance) {
    case BannerEntrance::Countdown:
        count_down(clip, m_time, m);
        break;
    case BannerEntrance::Burst:
        // Rounding in the curve near t = 0 could give a value just below zero, which would mirror
        // the banner.
        m.scale = std::max(ease_out_back(m_time / pop_seconds), 0.0f);
        m.alpha = std::clamp(m_time / 0.1f, 0.0f, 1.0f);
        m.text = clip.text;
        break;
    case BannerEntrance::Drop:
        m.offset.y = drop_height * (1.0f - ease_out_bounce(m_time / in));
        m.alpha = std::clamp(m_time / 0.1f, 0.0f, 1.0f);
        m.text = clip.text;
        break;
    }
    // Negative until the hold is over, then 0 to 1 across the exit. With an entrance of 0.45, a
    // hold of 1 and an exit of 0.5 seconds, time 1.7 gives 0.5: half the opacity and 0.9 of the
    // scale. The floor avoids dividing by zero when a clip has no exit time.
    const float leaving = (m_time - in - clip.hold_seconds) / std::max(clip.leave_seconds, 1e-3f);
    if (leaving > 0.0f) {
        m.alpha *= std::clamp(1.0f - leaving, 0.0f, 1.0f);
        m.scale *= 1.0f - 0.2f * std::clamp(leaving, 0.0f, 1.0f);
    }
    return m;
}

} // namespace engine
