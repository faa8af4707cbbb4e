#pragma once
// The tutorial hint's hand, by its animator's bool "swipe": while it is false the hand taps in place
// (press here); once it is true the hand sweeps from side to side (now drag).

#include "platform/render/UiMotion.hpp"

namespace engine {

class HintMotion {
public:
    static constexpr float tap_seconds = 1.1f;
    static constexpr float sweep_seconds = 1.6f;
    static constexpr float sweep_reach = 120.0f; // reference units either side

    void advance(float seconds, bool swipe);
    UiMotion motion() const;

private:
    bool m_swipe = false;
    float m_time = 0.0f; // since the last change of mode
};

} // namespace engine
