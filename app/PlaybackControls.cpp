/*
 * Runs the strip of replay controls along the bottom of the screen: it turns presses, drags and
 * keys into its own state or into a Request, and real time into a number of frames to play.
 * Seeking, going back and sharing are not done here; the caller carries out the Request it gets.
 * Hit testing and painting take their rectangles from the same layout function, so what is drawn
 * is what can be pressed. An idle clock, advanced by frames_for and zeroed by input, decides how
 * far the strip has faded.
 */
#include "app/PlaybackControls.hpp"

#include "platform/render/Presenter.hpp"
#include "platform/render/UiPainter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Part = PlaybackControls::Part;

// Sizes are in layout units, measured up from the bottom edge and multiplied by unit() to give
// pixels. The button row takes 12 to 56 and the bar 62 to 94, so their press areas do not overlap.
constexpr float strip_height = 112.0f;
constexpr float margin = 16.0f;
constexpr float row_bottom = 12.0f;
constexpr float row_height = 44.0f;
constexpr float bar_bottom = 62.0f; // the bar is taken 32 units high and drawn 8 high in the middle
constexpr float bar_height = 32.0f;
constexpr float share_width = 96.0f;
constexpr float share_height = 36.0f;
constexpr float share_gap = 12.0f; // between the bar's end and SHARE
// A seek by key: five seconds.
constexpr std::int64_t key_step_frames = 300;

const glm::vec4 strip_color{0.02f, 0.03f, 0.06f, 0.62f};
const glm::vec4 button_color{1.0f, 1.0f, 1.0f, 0.16f};
const glm::vec4 chosen_color{0.30f, 0.72f, 1.0f, 0.95f};
const glm::vec4 goal_color{1.0f, 0.80f, 0.25f, 1.0f};
const glm::vec4 exact_color{0.45f, 0.95f, 0.50f, 1.0f};
const glm::vec4 differs_color{1.0f, 0.42f, 0.35f, 1.0f};

// "m:ss.t"
std::string clock_text(double seconds) {
    // A negative time reads as zero. Everything is then cut from one count of tenths, so the
    // seconds cannot round up to 60: 75.48 gives 754, shown as 1:15.4.
    seconds = std::max(seconds, 0.0);
    const int tenths = static_cast<int>(seconds * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

engine::Rect scaled(float unit, float x, float y, float width, float height) {
    return {{x * unit, y * unit}, {width * unit, height * unit}};
}

} // namespace

PlaybackControls::PlaybackControls(std::int64_t first, std::int64_t last, std::vector<std::int64_t> goals)
    : m_first(first), m_last(std::max(last, first)), m_goals(std::move(goals)) {}

// Pixels per layout unit, from whichever side of a 540 by 960 layout is tighter, capped at 3. A
// 1080 by 2400 screen gives min(2, 2.5) = 2; a 2160 by 3840 one would fit 4 and gets 3.
float PlaybackControls::unit(glm::ivec2 screen) {
    // Never larger than fits: a page's drawing buffer may be far smaller than the screen it fills.
    const float fit = std::min(static_cast<float>(screen.x) / 540.0f, static_cast<float>(screen.y) / 960.0f);
    return std::min(fit, 3.0f);
}

// Gives a part's rectangle in pixels. unit() is at most the width over 540, so the screen is at
// least 540 units wide: NEXT GOAL ends at 394 and BACK starts at 448 or further right. Share when
// not offered, and None, get a default rectangle.
engine::Rect PlaybackControls::rect_of(Part part, glm::ivec2 screen, bool shareable) {
    const float u = unit(screen);
    const float width = static_cast<float>(screen.x) / u; // the screen's width in units
    // The row, from the left: play, the four speeds, the next goal; BACK on the right.
    constexpr float play = 52.0f, speed = 48.0f, speed_gap = 4.0f, next = 104.0f, back = 76.0f;
    const float speeds_left = margin + play + 8.0f;
    switch (part) {
    case Part::Play:
        return scaled(u, margin, row_bottom, play, row_height);
    case Part::Speed0:
    case Part::Speed1:
    case Part::Speed2:
    case Part::Speed3: {
        // Speed0 to Speed3 must stay consecutive in Part, in the order of speeds; press and paint
        // count on the same.
        const float index = static_cast<float>(static_cast<int>(part) - static_cast<int>(Part::Speed0));
        return scaled(u, speeds_left + index * (speed + speed_gap), row_bottom, speed, row_height);
    }
    case Part::NextGoal:
        return scaled(u, speeds_left + 4.0f * speed + 3.0f * speed_gap + 10.0f, row_bottom, next, row_height);
    case Part::Back:
        return scaled(u, width - margin - back, row_bottom, back, row_height);
    case Part::Bar:
        // With SHARE on screen the bar gives up 96 + 12 = 108 units on its right. The flag must
        // therefore be the same for painting and for reading the pointer, or the knob and the
        // frame under the pointer drift apart.
        return scaled(u, margin, bar_bottom,
                      width - 2.0f * margin - (shareable ? share_width + share_gap : 0.0f), bar_height);
    case Part::Share:
        if (!shareable)
            break;
        // SHARE is taller than the bar's area, so centring puts it (32 - 36) / 2 = -2 units lower:
        // 60 to 96, still clear of the row, which ends at 56.
        return scaled(u, width - margin - share_width, bar_bottom + (bar_height - share_height) / 2.0f,
                      share_width, share_height);
    case Part::None:
        break;
    }
    return {};
}

PlaybackControls::Part PlaybackControls::part_at(glm::vec2 at, glm::ivec2 screen, bool shareable) {
    for (const Part part : {Part::Play, Part::Speed0, Part::Speed1, Part::Speed2, Part::Speed3,
                            Part::NextGoal, Part::Back, Part::Bar, Part::Share})
        if (rect_of(part, screen, shareable).contains(at))
            return part;
    return Part::None;
}

// Maps a pointer position to the nearest frame. A pointer beyond either end gives the first or
// last frame, so a drag may leave the bar; the width of at least 1 keeps the division defined. A
// quarter along a replay of frames 0 to 3000 gives 750.
std::int64_t PlaybackControls::frame_on_bar(float x, glm::ivec2 screen) const {
    const engine::Rect bar = rect_of(Part::Bar, screen, m_shareable);
    const double along =
        std::clamp(static_cast<double>((x - bar.min.x) / std::max(bar.size.x, 1.0f)), 0.0, 1.0);
    return m_first + static_cast<std::int64_t>(std::llround(along * static_cast<double>(m_last - m_first)));
}

// Takes the first match in list order, so m_goals must ascend for it to be the nearest. The
// comparison is strict to let repeated requests move on: with a goal at 1200, frame 1200 leads to
// 1201, and 1201 to the goal after it.
std::optional<std::int64_t> PlaybackControls::next_goal(std::int64_t now) const {
    // The frame after the goal: the goal counted and its banner coming in.
    for (const std::int64_t goal : m_goals)
        if (goal + 1 > now && goal + 1 <= m_last)
            return goal + 1;
    return std::nullopt;
}

// The value must equal an entry of speeds exactly; with another the speed stays as it was.
void PlaybackControls::set_speed(double speed) {
    for (std::size_t i = 0; i < std::size(speeds); ++i)
        if (speeds[i] == speed)
            m_speed = i;
}

// Opacity from 0 to 1. Paused, held or finished, the strip stays in full; otherwise it is full
// until hide_after_seconds of idleness, then falls evenly to 0 over fade_seconds, so halfway
// through the fade it is 0.5.
float PlaybackControls::shown(std::int64_t now) const {
    if (m_paused || m_dragging || now >= m_last)
        return 1.0f;
    return static_cast<float>(
        std::clamp((hide_after_seconds + fade_seconds - m_idle) / fade_seconds, 0.0, 1.0));
}

PlaybackControls::Request PlaybackControls::press(glm::vec2 at, glm::ivec2 screen, std::int64_t now) {
    Request request;
    // Read before the idle clock is zeroed, which would make the strip count as shown. A press on
    // a strip that has begun to fade only brings it back and presses nothing.
    const bool hidden = shown(now) < 1.0f;
    m_idle = 0.0;
    if (hidden)
        return request;
    switch (const Part part = part_at(at, screen, m_shareable)) {
    case Part::Play:
        // At the end, play starts the match again.
        if (now >= m_last) {
            // The pause is lifted as well, since the replay may have been paused when it reached
            // the end.
            request.seek = m_first;
            m_paused = false;
        } else
            m_paused = !m_paused;
        break;
    case Part::Speed0:
    case Part::Speed1:
    case Part::Speed2:
    case Part::Speed3:
        m_speed = static_cast<std::size_t>(static_cast<int>(part) - static_cast<int>(Part::Speed0));
        break;
    case Part::NextGoal:
        request.seek = next_goal(now);
        break;
    case Part::Back:
        request.back = true;
        break;
    case Part::Bar:
        // Only the held frame is set here; the seek itself waits for release, so dragging does not
        // ask for one at each move.
        m_dragging = frame_on_bar(at.x, screen);
        break;
    case Part::Share:
        request.share = m_shareable;
        break;
    case Part::None:
        break;
    }
    return request;
}

// A drag that did not start on the bar only keeps the strip awake.
void PlaybackControls::drag(glm::vec2 at, glm::ivec2 screen) {
    m_idle = 0.0;
    if (m_dragging)
        m_dragging = frame_on_bar(at.x, screen);
}

// Ends a drag and asks for the seek, to the frame under the point of release rather than the last
// one dragged to.
PlaybackControls::Request PlaybackControls::release(glm::vec2 at, glm::ivec2 screen) {
    Request request;
    m_idle = 0.0;
    if (m_dragging) {
        request.seek = frame_on_bar(at.x, screen);
        m_dragging.reset();
    }
    return request;
}

// Keys act even while the strip is hidden, unlike a press, and bring it back too.
PlaybackControls::Request PlaybackControls::key(engine::Key key, std::int64_t now) {
    Request request;
    m_idle = 0.0;
    switch (key) {
    case engine::Key::Space:
    case engine::Key::P:
        m_paused = !m_paused;
        break;
    case engine::Key::Digit1:
    case engine::Key::Digit2:
    case engine::Key::Digit3:
    case engine::Key::Digit4:
        // Relies on Digit1 to Digit4 being consecutive in engine::Key.
        m_speed = static_cast<std::size_t>(static_cast<int>(key) - static_cast<int>(engine::Key::Digit1));
        break;
    case engine::Key::N:
        request.seek = next_goal(now);
        break;
    case engine::Key::Left:
        // Steps stop at the ends: from 120 frames after the first, a step of 300 back lands on
        // m_first.
        request.seek = std::max(m_first, now - key_step_frames);
        break;
    case engine::Key::Right:
        request.seek = std::min(m_last, now + key_step_frames);
        break;
    case engine::Key::Escape:
        request.back = true;
        break;
    default:
        break;
    }
    return request;
}

// Tells how many frames to play for the real time passed, at most `most`. The part of a frame left
// over is kept in m_credit: at half speed and 60 frames a second, calls a sixtieth of a second
// apart add 0.5 each, so every second one plays a frame.
int PlaybackControls::frames_for(double real_seconds, int most) {
    m_idle += std::max(real_seconds, 0.0);
    if (m_paused || m_dragging) {
        // Dropped so that play does not resume with a fraction from before the pause.
        m_credit = 0.0;
        return 0;
    }
    m_credit += std::max(real_seconds, 0.0) * frames_per_second * speed();
    // A hair under a whole frame counts: sixty sixtieths of a second make one second.
    const int frames = std::min(static_cast<int>(std::floor(m_credit + 1e-6)), most);
    // What `most` held back is thrown away beyond one frame, so a slow spell is not followed by a
    // rush: 7.5 with a limit of 4 leaves 3.5, kept as 1. The lower bound is for the hair above,
    // which can take the credit just under zero.
    m_credit = std::clamp(m_credit - frames, 0.0, 1.0);
    return frames;
}

// paint draws one fixed word chosen by `exact`, and none while the verdict is empty; it does not
// draw the text itself.
void PlaybackControls::set_verdict(std::string verdict, bool exact) {
    m_verdict = std::move(verdict);
    m_exact = exact;
}

void PlaybackControls::paint(engine::UiPainter& painter, glm::ivec2 screen, std::int64_t now) const {
    const float fade = shown(now);
    if (fade <= 0.0f)
        return;
    const float u = unit(screen);
    const float width = static_cast<float>(screen.x);
    // Moves and scales nothing; it is here to fade everything below together. The return above
    // comes before it, so each push meets the pop at the end.
    painter.push_transform({0.0f, 0.0f}, 1.0f, {0.0f, 0.0f}, fade);
    painter.box({{0.0f, 0.0f}, {width, strip_height * u}}, {.color = strip_color});

    // The bar: played part, goals, and the knob where the replay is (or where the pointer holds it).
    const engine::Rect bar_area = rect_of(Part::Bar, screen, m_shareable);
    const engine::Rect bar{{bar_area.min.x, bar_area.center().y - 4.0f * u}, {bar_area.size.x, 8.0f * u}};
    // At least 1, so a replay of a single frame does not divide by zero.
    const double span = static_cast<double>(std::max<std::int64_t>(m_last - m_first, 1));
    const auto x_of = [&](std::int64_t frame) {
        const double along = std::clamp(static_cast<double>(frame - m_first) / span, 0.0, 1.0);
        return bar.min.x + static_cast<float>(along) * bar.size.x;
    };
    // The frame to display, hiding the method of the same name from here on. During a drag the
    // knob and the time follow the pointer while the replay itself stays at now.
    const std::int64_t shown = m_dragging.value_or(now);
    painter.box(bar, {.color = {1.0f, 1.0f, 1.0f, 0.25f}, .radius = 4.0f * u});
    painter.box({bar.min, {x_of(shown) - bar.min.x, bar.size.y}},
                {.color = chosen_color, .radius = 4.0f * u});
    // Goals outside the range are skipped, as x_of would pile them up at the bar's ends.
    for (const std::int64_t goal : m_goals)
        if (goal >= m_first && goal <= m_last)
            painter.box({{x_of(goal) - 2.0f * u, bar.min.y - 5.0f * u}, {4.0f * u, bar.size.y + 10.0f * u}},
                        {.color = goal_color, .radius = 2.0f * u});
    painter.box({{x_of(shown) - 10.0f * u, bar.center().y - 10.0f * u}, {20.0f * u, 20.0f * u}},
                {.color = glm::vec4(1.0f), .radius = 10.0f * u});

    // The time watched and the whole, over the bar's left end; the check's verdict over its right.
    const engine::TextStyle small{.size = 18.0f * u, .color = glm::vec4(1.0f)};
    const engine::Rect over_bar{{bar_area.min.x, bar_area.max().y}, {bar_area.size.x, 20.0f * u}};
    painter.text(clock_text(static_cast<double>(shown - m_first) / frames_per_second) + " / " +
                     clock_text(static_cast<double>(m_last - m_first) / frames_per_second),
                 over_bar, small, engine::TextAlign::Left, 0.5f);
    if (!m_verdict.empty()) {
        engine::TextStyle verdict = small;
        verdict.color = m_exact ? exact_color : differs_color;
        painter.text(m_exact ? "EXACT" : "DIFFERS", over_bar, verdict, engine::TextAlign::Right, 0.5f);
    }

    const auto button = [&](Part part, bool chosen, float alpha) {
        glm::vec4 color = chosen ? chosen_color : button_color;
        // Multiplies the colour's own alpha, so a dimmed plain button has 0.16 * 0.35 = 0.056.
        color.a *= alpha;
        painter.box(rect_of(part, screen, m_shareable), {.color = color, .radius = 8.0f * u});
    };
    const auto label = [&](Part part, const char* text, float alpha) {
        painter.text(text, rect_of(part, screen, m_shareable),
                     {.size = 20.0f * u, .color = {1.0f, 1.0f, 1.0f, alpha}}, engine::TextAlign::Center,
                     0.5f);
    };

    // Play shows a triangle (drawn as thin upright bars) while paused or at the end, else two bars.
    button(Part::Play, false, 1.0f);
    const engine::Rect play = rect_of(Part::Play, screen);
    const glm::vec2 mid = play.center();
    if (m_paused || now >= m_last) {
        constexpr int slices = 10;
        const float slice = 1.8f * u;
        for (int i = 0; i < slices; ++i) {
            // Ten slices of 1.8 units run from 8 left of the middle to 10 right of it, their
            // height falling from 20 to 2 units. Each is half a pixel wider than its step, so no
            // gaps show between them.
            const float height = 20.0f * u * (1.0f - static_cast<float>(i) / slices);
            painter.box({{mid.x - 8.0f * u + static_cast<float>(i) * slice, mid.y - height / 2.0f},
                         {slice + 0.5f, height}},
                        {.color = glm::vec4(1.0f)});
        }
    } else {
        for (const float x : {-7.0f, 3.0f})
            painter.box({{mid.x + x * u, mid.y - 10.0f * u}, {5.0f * u, 20.0f * u}},
                        {.color = glm::vec4(1.0f), .radius = 1.5f * u});
    }
    // In the order of speeds, one label for each entry; the loop uses one index for both.
    constexpr const char* speed_labels[] = {"x0.5", "x1", "x2", "x4"};
    for (std::size_t i = 0; i < std::size(speeds); ++i) {
        const auto part = static_cast<Part>(static_cast<int>(Part::Speed0) + static_cast<int>(i));
        button(part, i == m_speed, 1.0f);
        label(part, speed_labels[i], 1.0f);
    }
    // Dimmed when next_goal finds nothing, which is when pressing the button seeks nowhere.
    const float next_alpha = next_goal(now) ? 1.0f : 0.35f;
    button(Part::NextGoal, false, next_alpha);
    label(Part::NextGoal, "NEXT GOAL", next_alpha);
    button(Part::Back, false, 1.0f);
    label(Part::Back, "BACK", 1.0f);
    if (m_shareable) {
        button(Part::Share, false, 1.0f);
        label(Part::Share, "SHARE", 1.0f);
    }
    painter.pop_transform();
}
