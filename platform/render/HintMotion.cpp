#include "platform/render/HintMotion.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void HintMotion::advance(float seconds, bool swipe) {
    if (swipe != m_swipe) {
        m_swipe = swipe;
        m_time = 0.0f;
    }
    m_time += std::max(seconds, 0.0f);
}

UiMotion HintMotion::motion() const {
    UiMotion m;
    if (m_swipe) {
        const float p = std::fmod(m_time, sweep_seconds) / sweep_seconds;
        const float s = std::sin(p * glm::two_pi<float>());
        m.offset = {s * sweep_reach, -std::abs(s) * 18.0f};
        return m;
    }
    // A press: down quickly, hold, up slowly; smaller while pressed, as a finger seen from above.
    const float p = std::fmod(m_time, tap_seconds) / tap_seconds;
    const float press = p < 0.2f ? p / 0.2f : p < 0.45f ? 1.0f : std::max(0.0f, 1.0f - (p - 0.45f) / 0.35f);
    m.scale = 1.0f - 0.15f * press;
    m.offset.y = -14.0f * press;
    return m;
}

} // namespace engine
