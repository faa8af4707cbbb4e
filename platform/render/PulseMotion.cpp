/*
 * Turns the time since play() into a scale and a flash strength, with negative time meaning rest.
 */
#include "platform/render/PulseMotion.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void PulseMotion::advance(float step) {
    if (m_time < 0.0f)
        return;
    m_time += std::max(step, 0.0f);
    if (m_time >= seconds)
        m_time = -1.0f;
}

float PulseMotion::scale() const {
    if (m_time < 0.0f)
        return 1.0f;
    const float p = m_time / seconds;
    // Halfway, the sine is 1 and the taper 0.75, so the scale is 1.135.
    return 1.0f + 0.18f * std::sin(p * glm::pi<float>()) * (1.0f - p * 0.5f);
}

float PulseMotion::flash() const {
    if (m_time < 0.0f)
        return 0.0f;
    return std::clamp(1.0f - m_time / seconds, 0.0f, 1.0f) * 0.6f;
}

} // namespace engine
