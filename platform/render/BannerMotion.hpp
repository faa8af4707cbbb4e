#pragma once
// A banner panel's animation: the clip of the look table its animator's last trigger picked (see
// BannerClipLook). Each clip comes in (a countdown, a burst, a drop), holds, then fades and shrinks away;
// once it has left nothing of the banner is drawn until the next trigger, so a banner the game leaves
// shown never stays over the pitch. Before its first trigger a banner shows nothing either: what its
// labels hold is the text of some earlier banner. While held (the game is paused) nothing of it is drawn
// and it stands still, to go on where it was. Game time, like the match's own countdown, so the numbers
// end when play starts.

#include "platform/graphics/LookTable.hpp"
#include "platform/render/UiMotion.hpp"

namespace engine {

class BannerMotion {
public:
    static constexpr float pop_seconds = 0.45f; // a burst's or a drop's way in, and a countdown text's
    // The share of a countdown's time its numbers take; its text has the rest.
    static constexpr float numbers_share = 0.75f;

    // Starts `clip` from its beginning. `clip` belongs to the look table, which outlives this motion.
    void play(const BannerClipLook* clip);
    void advance(float seconds, bool held);
    UiMotion motion() const;

    // Game seconds from a clip's start until it has left the screen.
    static float length(const BannerClipLook& clip);

private:
    const BannerClipLook* m_clip = nullptr;
    bool m_played = false;
    bool m_held = false;
    float m_time = 0.0f;
};

} // namespace engine
