#pragma once
// Chooses the music from what the screen shows, at the end of every frame: the title theme on the
// title; the match theme through a match, with its tense layer while the running clock shows under ten
// seconds; at the result, the win or the loss sting, once, then quiet until the next match starts. Music
// only: it reads the match and changes nothing of it.

#include "platform/core/System.hpp"

class MusicDirector : public engine::System {
public:
    explicit MusicDirector(engine::World& world) : System(world) {}

    // Seconds left on the clock below which the match theme turns tense.
    static constexpr float tense_seconds = 10.0f;

    void end_frame() override;

private:
    bool m_stung = false; // the sting of the result shown has been asked for
};
