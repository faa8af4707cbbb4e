#pragma once
// The controls over a replay being watched: play and pause, the speeds x0.5, x1, x2 and x4, a progress
// bar to seek along (goals marked on it), the next goal, BACK, and SHARE where the replay can be shared
// (a page); with keys for each (Space, 1-4, N,
// Left and Right five seconds, Esc). It lays itself out along the foot of the screen, tells what a press
// or a key asks for, paces the replay's frames to the real time shown, and paints itself. It only asks:
// the viewer seeks and steps.
//
// While the replay plays the controls fade out after a few seconds without a touch, a move of the mouse
// or a key, so they cover nothing of the game's own HUD; any of those brings them back (a press on the
// hidden controls only shows them). Paused, held or at the end they stay.

#include "platform/ui/CanvasScaler.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class UiPainter;
enum class Key;
} // namespace engine

class PlaybackControls {
public:
    static constexpr double speeds[] = {0.5, 1.0, 2.0, 4.0};
    static constexpr double hide_after_seconds = 3.0;
    static constexpr double fade_seconds = 0.3;
    // Frames a replay lasts a second at x1.
    static constexpr double frames_per_second = 60.0;

    // What the replay shows: its frames from `first` (where watching starts) to `last`, and its goals.
    PlaybackControls(std::int64_t first, std::int64_t last, std::vector<std::int64_t> goals);

    struct Request {
        std::optional<std::int64_t> seek; // play (or play again) to this frame
        bool back = false;                // stop watching
        bool share = false;               // hand the replay on (SHARE)
    };

    // A press, drag or release of the mouse or finger at `at` (drawable pixels, origin bottom-left) on a
    // screen of `screen`; `now` is the frame shown. A press on the bar follows the pointer and seeks where
    // it is let go.
    Request press(glm::vec2 at, glm::ivec2 screen, std::int64_t now);
    void drag(glm::vec2 at, glm::ivec2 screen);
    Request release(glm::vec2 at, glm::ivec2 screen);
    Request key(engine::Key key, std::int64_t now);

    // How many frames to play for `real_seconds` of real time at the speed chosen: none while paused;
    // fractions carry over, so x0.5 plays one frame every other 1/60 s. At most `most` at once.
    int frames_for(double real_seconds, int most = 8);
    // How much of the controls shows with the frame `now` shown: 1 in full, 0 hidden.
    float shown(std::int64_t now) const;

    bool paused() const { return m_paused; }
    void set_paused(bool paused) { m_paused = paused; }
    double speed() const { return speeds[m_speed]; }
    void set_speed(double speed);
    // SHARE shows, and asks to share, only where the replay can be shared.
    void set_shareable(bool shareable) { m_shareable = shareable; }

    // The line the run's check came to, shown at the end ("exact: ..." or what differs).
    void set_verdict(std::string verdict, bool exact);
    // Paints the controls for the frame `now` on a screen of `screen`.
    void paint(engine::UiPainter& painter, glm::ivec2 screen, std::int64_t now) const;

    // The parts and where each is drawn and taken on a screen of `screen`, in drawable pixels: public for
    // the tests, which press where a player would.
    // With SHARE (`shareable`) the bar is shorter and SHARE stands at its right; without, SHARE has no
    // place.
    enum class Part { None, Play, Speed0, Speed1, Speed2, Speed3, NextGoal, Back, Bar, Share };
    static engine::Rect rect_of(Part part, glm::ivec2 screen, bool shareable = false);
    static Part part_at(glm::vec2 at, glm::ivec2 screen, bool shareable = false);
    // Pixels of this screen per unit of the 540 x 960 screen the controls are drawn for.
    static float unit(glm::ivec2 screen);

private:
    std::int64_t frame_on_bar(float x, glm::ivec2 screen) const;
    std::optional<std::int64_t> next_goal(std::int64_t now) const;

    std::int64_t m_first;
    std::int64_t m_last;
    std::vector<std::int64_t> m_goals;
    bool m_paused = false;
    std::size_t m_speed = 1;
    double m_credit = 0.0;                  // frames owed to the real time passed
    double m_idle = 0.0;                    // real seconds since the last touch, mouse move or key
    std::optional<std::int64_t> m_dragging; // the frame under the pointer while the bar is held
    std::string m_verdict;
    bool m_exact = false;
    bool m_shareable = false;
};
