#include "platform/render/BannerMotion.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Overshoots past 1 and settles: the classic "back" ease.
float ease_out_back(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.9f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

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

} // namespace

void BannerMotion::play(BannerClip clip) {
    m_clip = clip;
    m_time = 0.0f;
}

void BannerMotion::advance(float seconds, bool paused) {
    if (!paused)
        m_time += std::max(seconds, 0.0f);
}

UiMotion BannerMotion::motion() const {
    UiMotion m;
    switch (m_clip) {
    case BannerClip::None:
        break;
    case BannerClip::Start: {
        if (m_time >= countdown_seconds)
            break;
        const float slot = countdown_seconds / 3.0f;
        const int index = std::min(static_cast<int>(m_time / slot), 2);
        const float local = (m_time - static_cast<float>(index) * slot) / slot;
        m.countdown = 3 - index;
        m.countdown_scale = 1.8f - 0.8f * ease_out_back(local / 0.35f);
        m.countdown_alpha =
            std::clamp(local / 0.12f, 0.0f, 1.0f) * std::clamp((1.0f - local) / 0.25f, 0.0f, 1.0f);
        m.scale = 0.9f + 0.1f * ease_out_back(m_time / 0.3f);
        break;
    }
    case BannerClip::Goal:
        m.scale = std::max(ease_out_back(m_time / pop_seconds), 0.0f);
        m.alpha = std::clamp(m_time / 0.1f, 0.0f, 1.0f);
        break;
    case BannerClip::EndGame:
        m.offset.y = 400.0f * (1.0f - ease_out_bounce(m_time / (pop_seconds * 1.6f)));
        m.alpha = std::clamp(m_time / 0.1f, 0.0f, 1.0f);
        break;
    }
    return m;
}

} // namespace engine
