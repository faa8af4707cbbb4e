#pragma once
// The world's random numbers: a small PCG32 generator, so the same seed gives the same draws on every
// platform (the standard library's distributions are not portable).

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { set_seed(seed); }

    void set_seed(std::uint64_t seed);
    std::uint64_t seed() const { return m_seed; }

    // Uniform in 0..1, both ends included.
    float value();
    // a..b-1; returns a when b <= a.
    int range(int a, int b);
    // a..b, both ends included.
    float range(float a, float b);

    std::uint32_t next_u32();

private:
    std::uint64_t m_seed = 0;
    std::uint64_t m_state = 0;
};

} // namespace engine
