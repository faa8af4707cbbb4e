/*
 * Turns text holding one JSON object per line into a frame-ordered list of input events and plays
 * them into a World and a Pointer. load() reads a file and passes its text to parse(), which
 * yields a script only when no line is faulty. From then on poll() drives it: it collects the
 * events that have come due, moves a running drag one step and applies the events in order. m_next
 * and m_drag carry the progress from one call to the next. A problem met while playing is reported
 * through note() and does not stop the script.
 */
#include "platform/input/InputScript.hpp"

#include "platform/core/World.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/ui/Button.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Strips "\r" too, since parse() splits on "\n" alone and a CRLF file leaves one on each line.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Reads one line into `event`; returns the fault, or an empty string when the line is good.
std::string read_event(const json& line, InputScript::Event& event) {
    using Action = InputScript::Action;
    if (!line.is_object())
        return "expected a JSON object";
    const auto frame = line.find("frame");
    if (frame == line.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 1)
        return "expected \"frame\": a frame number from 1";
    event.frame = frame->get<std::int64_t>();

    // Grows with the action found, so the last check also refuses a key that belongs to another
    // action, such as "frames" on a click.
    std::vector<std::string> allowed{"frame"};
    const int actions = static_cast<int>(line.contains("click")) +
                        static_cast<int>(line.contains("pointer")) + static_cast<int>(line.contains("quit"));
    if (actions != 1)
        return "expected exactly one of \"click\", \"pointer\" or \"quit\"";

    if (const auto click = line.find("click"); click != line.end()) {
        if (!click->is_string() || click->get<std::string>().empty())
            return "\"click\" takes the path or name of an object with a Button";
        event.action = Action::Click;
        event.target = click->get<std::string>();
        allowed.push_back("click");
    } else if (const auto quit = line.find("quit"); quit != line.end()) {
        if (*quit != true)
            return "\"quit\" takes true";
        event.action = Action::Quit;
        allowed.push_back("quit");
    } else {
        // The key must exist here: exactly one action was counted and the other two are ruled out.
        // operator[] on a const json may not be given a missing key.
        const json& pointer = line["pointer"];
        const std::string kind = pointer.is_string() ? pointer.get<std::string>() : std::string();
        if (kind == "down")
            event.action = Action::Down;
        else if (kind == "move")
            event.action = Action::Move;
        else if (kind == "up")
            event.action = Action::Up;
        else if (kind == "drag")
            event.action = Action::Drag;
        else
            return "\"pointer\" takes \"down\", \"move\", \"up\" or \"drag\"";
        allowed.insert(allowed.end(), {"pointer", "world", "screen"});

        if (line.contains("world") && line.contains("screen"))
            return "give \"world\" or \"screen\", not both";
        for (const char* key : {"world", "screen"}) {
            const auto point = line.find(key);
            if (point == line.end())
                continue;
            if (!point->is_array() || point->size() != 2 || !(*point)[0].is_number() ||
                !(*point)[1].is_number() || !std::isfinite((*point)[0].get<double>()) ||
                !std::isfinite((*point)[1].get<double>()))
                return std::string("\"") + key + "\" takes two numbers" +
                       (key == std::string_view("world") ? " [x, z]" : " [px, py]");
            event.has_point = true;
            event.world_point = key == std::string_view("world");
            event.point = {(*point)[0].get<float>(), (*point)[1].get<float>()};
        }
        // Only "up" may leave out its point; apply() then releases at the pointer's present
        // position.
        if (!event.has_point && event.action != Action::Up)
            return quote(kind) + " needs a point: \"world\": [x, z] or \"screen\": [px, py]";
        if (event.action == Action::Drag) {
            allowed.push_back("frames");
            if (const auto frames = line.find("frames"); frames != line.end()) {
                // The bounds keep the conversion to int below in range and the count above zero,
                // as apply() and poll() divide by it.
                if (!frames->is_number_integer() || frames->get<std::int64_t>() < 1 ||
                    frames->get<std::int64_t>() > 1'000'000)
                    return "\"frames\" takes a whole number of frames from 1";
                event.frames = frames->get<int>();
            }
        }
    }
    for (const auto& [key, value] : line.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return "unknown key " + quote(key);
    return {};
}

bool is_pointer_action(InputScript::Action action) {
    return action != InputScript::Action::Click && action != InputScript::Action::Quit;
}

} // namespace

// Goes through the whole text instead of stopping at the first fault, so one run reports many.
// Past max_listed_faults only a count is given: with a limit of 20, 25 faulty lines give 20
// messages and one saying 5 more are not listed.
std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& file,
                                              std::vector<std::string>& errors) {
    InputScript script;
    script.m_file = file;
    const std::string shown = excerpt(file, name_bytes);
    std::size_t faults = 0;
    int line_number = 0;
    while (!text.empty()) {
        // Counted before blank lines are skipped, so reported numbers match the file.
        ++line_number;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty())
            continue;
        std::string fault;
        Event event;
        DataErrors syntax;
        if (const auto parsed = parse_json(line, file, syntax)) {
            event.line = line_number;
            fault = read_event(*parsed, event);
        } else {
            // The line is its own document: its line number is the script's, and "line 1, " says nothing.
            const DataError& error = syntax.front();
            fault = (error.pointer.empty() ? std::string() : excerpt(error.pointer, name_bytes) + ": ") +
                    one_line(error.message);
            if (const std::size_t at = fault.find("line 1, "); at != std::string::npos)
                fault.erase(at, 8);
        }
        if (fault.empty()) {
            script.m_events.push_back(std::move(event));
            continue;
        }
        if (++faults <= max_listed_faults)
            errors.push_back(shown + ":" + std::to_string(line_number) + ": " + fault);
    }
    if (faults > max_listed_faults)
        errors.push_back(shown + ": " + std::to_string(faults - max_listed_faults) +
                         " more faulty lines not listed");
    if (faults > 0)
        return std::nullopt;
    // poll() walks the list with one forward index, so frames must ascend. The sort is stable, so
    // lines of the same frame keep their file order: a "down" written above an "up" for frame 10
    // is still played first.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::vector<std::string>& errors) {
    std::string why;
    const auto text = read_text_file(path, why, max_file_bytes);
    if (!text) {
        errors.push_back(excerpt(path, name_bytes) + ": " + why + " (an input script)");
        return std::nullopt;
    }
    return parse(*text, path, errors);
}

// An event is due once frame_count reaches its frame, so one whose frame was passed between calls
// is played late, not lost. With events at frames 3, 5, 5 and 9, a first poll at frame 5 takes
// three and leaves m_next at 3. A drag moves one step per call, so its length in frames holds only
// with one call a frame.
void InputScript::poll(World& world, Pointer& pointer) {
    const std::int64_t frame = world.time().frame_count;
    const std::size_t first = m_next;
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
        ++m_next;
    const bool pointer_line = std::any_of(m_events.begin() + static_cast<std::ptrdiff_t>(first),
                                          m_events.begin() + static_cast<std::ptrdiff_t>(m_next),
                                          [](const Event& e) { return is_pointer_action(e.action); });
    // A due pointer line takes over the pointer. Without this the old drag would go on pulling it
    // toward its own end; click and quit lines leave the drag running.
    if (pointer_line)
        m_drag.reset();
    if (m_drag) {
        m_drag->done += 1;
        // Each step is worked out from the start point, so rounding does not build up. For a
        // 4-frame drag, apply() made the first step and the next polls give t = 0.5, 0.75 and 1.
        const float t = static_cast<float>(m_drag->done) / static_cast<float>(m_drag->frames);
        pointer.move(m_drag->from + (m_drag->to - m_drag->from) * t);
        if (m_drag->done >= m_drag->frames)
            m_drag.reset();
    }
    // Runs after the drag step above, so a drag that starts here is not moved twice in one poll.
    for (std::size_t i = first; i < m_next; ++i)
        apply(m_events[i], world, pointer);
}

void InputScript::apply(const Event& event, World& world, Pointer& pointer) {
    if (event.action == Action::Quit) {
        world.request_quit();
        return;
    }
    if (event.action == Action::Click) {
        click(event, world);
        return;
    }
    glm::vec2 at = pointer.position();
    if (event.has_point) {
        const auto projected = screen_point(event, world);
        if (!projected)
            return;
        at = *projected;
    }
    switch (event.action) {
    case Action::Down:
        pointer.press(at);
        break;
    case Action::Move:
        pointer.move(at);
        break;
    case Action::Up:
        pointer.release(at);
        break;
    case Action::Drag:
        // A drag only moves the pointer; pressing and releasing take their own lines. The first
        // step is made at once: from x = 0 to 100 over 4 frames, the pointer is at 25 now and at
        // 50, 75 and 100 on the next polls.
        m_drag = Drag{pointer.position(), at, event.frames, 0};
        m_drag->done = 1;
        pointer.move(m_drag->from + (at - m_drag->from) / static_cast<float>(event.frames));
        // A one-frame drag has already arrived. If kept, the next poll would make t = 2 and
        // overshoot the target.
        if (event.frames == 1)
            m_drag.reset();
        break;
    default:
        break;
    }
}

std::optional<glm::vec2> InputScript::screen_point(const Event& event, World& world) {
    if (!event.world_point)
        return event.point;
    const Camera* camera = Camera::main(world);
    if (!camera) {
        note(event, "no main camera to see the world point through; line skipped");
        return std::nullopt;
    }
    // The two numbers are x and z on the plane y = 0, so [2, 5] becomes (2, 0, 5). Projecting at
    // play time uses the camera's pose of that moment.
    const glm::vec3 screen = camera->world_to_screen(glm::vec3(event.point.x, 0.0f, event.point.y));
    if (screen.z <= 0.0f) {
        note(event, "the world point is behind the main camera; line skipped");
        return std::nullopt;
    }
    return glm::vec2(screen.x, screen.y);
}

void InputScript::click(const Event& event, World& world) {
    // The target by path first, then by name; of several matches, the first one a player could press.
    const auto objects = world.all_objects();
    Button* inactive = nullptr;
    bool found_object = false;
    for (const bool by_path : {true, false}) {
        for (GameObject* object : objects) {
            if ((by_path ? object->path() : object->name()) != event.target)
                continue;
            found_object = true;
            Button* button = object->get_component<Button>();
            if (!button)
                continue;
            if (!button->is_active_and_enabled()) {
                // Remembers the first inactive match for the message and searches on, since a
                // later match may be active.
                inactive = inactive ? inactive : button;
                continue;
            }
            // The first active button ends the search even when it refuses the click, so one line
            // never clicks two buttons.
            if (!button->click())
                note(event, "button " + quote(event.target) + " is not interactable; the click was ignored");
            return;
        }
    }
    // Reached only when no active button matched; the nearest miss is reported first.
    if (inactive)
        note(event, "button " + quote(event.target) + " is not active; the click was ignored");
    else if (found_object)
        note(event, quote(event.target) + " has no Button; the click was ignored");
    else
        note(event, "no object " + quote(event.target) + " to click");
}

void InputScript::note(const Event& event, const std::string& text) const {
    const std::string line = excerpt(m_file, name_bytes) + ":" + std::to_string(event.line) + ": " + text;
    if (m_notes)
        m_notes(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace engine
