#pragma once
// A scripted finger: an input source that plays JSON lines, each in the input phase of its frame (the
// world's frame counter, from 1).
//
//   {"frame": 12, "click": "UI/StartPanel/StartButton"}          clicks the Button of that path or name
//   {"frame": 90, "pointer": "down", "world": [0, -3]}           a point on the ground (y = 0) seen
//                                                                through the main camera
//   {"frame": 91, "pointer": "drag", "screen": [270, 300], "frames": 20}   moves there over 20 frames,
//                                                                reaching it on frame 110
//   {"frame": 111, "pointer": "up"}                              at the pointer's position
//   {"frame": 112, "pointer": "move", "screen": [10, 10]}        pixels, origin bottom-left
//   {"frame": 900, "quit": true}
//
// Lines of one frame apply in file order; a pointer line ends a drag still under way. A click goes to a
// button as a tap on the screen would: one that is not active in the hierarchy, or not interactable,
// takes none, and the script says so through its note sink (stderr unless set).

#include "platform/input/Pointer.hpp"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputScript final : public InputSource {
public:
    enum class Action { Click, Down, Move, Up, Drag, Quit };
    struct Event {
        int line = 0;           // in the script, from 1
        std::int64_t frame = 0; // applies in this frame
        Action action = Action::Quit;
        std::string target; // Click: the object's path or name
        bool has_point = false;
        bool world_point = false; // the point is (x, z) on the ground, not pixels
        glm::vec2 point{0.0f};
        int frames = 1; // Drag: how many frames the move takes
    };
    using NoteSink = std::function<void(const std::string&)>;

    // A script file holds at most this many bytes; past that it is refused unread.
    static constexpr std::size_t max_file_bytes = 16u << 20;
    // Faulty lines listed one by one; past that, one line counts the rest.
    static constexpr std::size_t max_listed_faults = 100;

    // The script, or nullopt after adding one "FILE:LINE: message" per faulty line to `errors` (the
    // first `max_listed_faults` of them, then a count of the rest).
    static std::optional<InputScript> parse(std::string_view text, const std::string& file,
                                            std::vector<std::string>& errors);
    static std::optional<InputScript> load(const std::string& path, std::vector<std::string>& errors);

    void set_note_sink(NoteSink sink) { m_notes = std::move(sink); }
    const std::vector<Event>& events() const { return m_events; }

    void poll(World& world, Pointer& pointer) override;

private:
    struct Drag {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        int frames = 1;
        int done = 0; // steps taken
    };

    void apply(const Event& event, World& world, Pointer& pointer);
    void click(const Event& event, World& world);
    std::optional<glm::vec2> screen_point(const Event& event, World& world);
    void note(const Event& event, const std::string& text) const;

    std::string m_file;
    std::vector<Event> m_events; // by frame, then line
    std::size_t m_next = 0;
    std::optional<Drag> m_drag;
    NoteSink m_notes;
};

} // namespace engine
