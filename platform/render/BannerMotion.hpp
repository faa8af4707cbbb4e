#pragma once
// The banner panel's animations, by its animator's parameters:
//   trigger "start"    the 3-2-1 countdown: each number pops in and fades over its third of two seconds,
//                      drawn over the banner in place of its own labels
//   trigger "goal"     the banner's labels burst in: scaled up past full size, then settling
//   trigger "endGame"  the banner drops in from above and bounces
//   bool "pause"       holds whatever is playing
// Game time, like the match's own countdown, so the numbers end when play starts.

#include "platform/render/UiMotion.hpp"

namespace engine {

enum class BannerClip { None, Start, Goal, EndGame };

class BannerMotion {
public:
    static constexpr float countdown_seconds = 2.0f;
    static constexpr float pop_seconds = 0.45f;

    void play(BannerClip clip);
    void advance(float seconds, bool paused);
    UiMotion motion() const;

private:
    BannerClip m_clip = BannerClip::None;
    float m_time = 0.0f;
};

} // namespace engine
