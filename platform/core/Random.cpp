/*
 * Produces repeatable random numbers from one 64-bit state. Floats and integers both draw through
 * next_u32, so every draw shifts the results of later ones.
 */
#include "platform/core/Random.hpp"

namespace engine {

namespace {
constexpr std::uint64_t multiplier = 6364136223846793005ull;
constexpr std::uint64_t increment = 1442695040888963407ull;
} // namespace

void Random::set_seed(std::uint64_t seed) {
    m_seed = seed;
    m_state = 0;
    next_u32();
    m_state += seed;
    next_u32();
}

std::uint32_t Random::next_u32() {
    const std::uint64_t old = m_state;
    m_state = old * multiplier + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rotation is 0.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Random::value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(next_u32() >> 8) / 16777215.0f;
}

int Random::range(int a, int b) {
    if (b <= a)
        return a;
    // Widened first, since b - a can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = (0u - span) % span;
    // For a span of 10 the limit is 6: dropping draws 0 to 5 leaves a count divisible by 10.
    std::uint32_t draw = next_u32();
    while (draw < limit)
        draw = next_u32();
    return static_cast<int>(static_cast<std::int64_t>(a) + draw % span);
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}

} // namespace engine
