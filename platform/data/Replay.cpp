#include "platform/data/Replay.hpp"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

using json = nlohmann::ordered_json;

constexpr std::string_view kind_codes[] = {"d", "m", "u", "c", "k", "t", "s"};
// A press by a finger on a touch screen.
constexpr std::string_view finger_press_code = "f";

std::string_view code(const Replay::Event& event) {
    if (event.kind == Replay::Event::Kind::Press && event.by_finger)
        return finger_press_code;
    return kind_codes[static_cast<int>(event.kind)];
}

std::optional<Replay::Event::Kind> kind_of(std::string_view text) {
    if (text == finger_press_code)
        return Replay::Event::Kind::Press;
    for (std::size_t i = 0; i < std::size(kind_codes); ++i)
        if (kind_codes[i] == text)
            return static_cast<Replay::Event::Kind>(i);
    return std::nullopt;
}

// The shortest text that reads back as the same float: pixels stay short and exact.
std::string float_text(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string event_line(const Replay::Event& event) {
    using Kind = Replay::Event::Kind;
    if (event.kind == Kind::Press || event.kind == Kind::Move || event.kind == Kind::Release)
        return "[" + std::to_string(event.frame) + ",\"" + std::string(code(event)) + "\"," +
               float_text(event.at.x) + "," + float_text(event.at.y) + "]";
    json line = json::array({event.frame, code(event)});
    switch (event.kind) {
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
        break;
    case Kind::Click:
    case Kind::KeyClick:
        line.push_back(event.target);
        break;
    case Kind::FrameTime:
        line.push_back(event.seconds);
        break;
    case Kind::Screen:
        line.push_back(event.size.x);
        line.push_back(event.size.y);
        break;
    }
    return line.dump();
}

// One event from an array line; an error message otherwise.
std::optional<std::string> read_event(const json& line, Replay::Event& event) {
    using Kind = Replay::Event::Kind;
    if (line.size() < 3 || !line[0].is_number_integer() || !line[1].is_string())
        return "expected [FRAME, KIND, ...]";
    event.frame = line[0].get<std::int64_t>();
    const auto kind = kind_of(line[1].get<std::string>());
    if (!kind)
        return "unknown event kind " + line[1].dump();
    event.kind = *kind;
    event.by_finger = line[1].get<std::string>() == finger_press_code;
    const auto numbers = [&line](std::size_t count) {
        if (line.size() != 2 + count)
            return false;
        for (std::size_t i = 2; i < line.size(); ++i)
            if (!line[i].is_number())
                return false;
        return true;
    };
    switch (event.kind) {
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
        if (!numbers(2))
            return "a pointer event takes [FRAME, KIND, X, Y]";
        event.at = {static_cast<float>(line[2].get<double>()), static_cast<float>(line[3].get<double>())};
        return std::nullopt;
    case Kind::Click:
    case Kind::KeyClick:
        if (line.size() != 3 || !line[2].is_string())
            return "a click takes [FRAME, KIND, PATH]";
        event.target = line[2].get<std::string>();
        return std::nullopt;
    case Kind::FrameTime:
        if (!numbers(1) || line[2].get<double>() <= 0.0)
            return "a frame time takes [FRAME, \"t\", SECONDS] with SECONDS above 0";
        event.seconds = line[2].get<double>();
        return std::nullopt;
    case Kind::Screen:
        if (!numbers(2) || !line[2].is_number_integer() || !line[3].is_number_integer())
            return "a screen size takes [FRAME, \"s\", WIDTH, HEIGHT]";
        event.size = {line[2].get<int>(), line[3].get<int>()};
        if (event.size.x < 1 || event.size.y < 1 || event.size.x > 16384 || event.size.y > 16384)
            return "a screen size takes 1 to 16384 pixels each way";
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> read_hash(const json& value) {
    if (!value.is_string())
        return std::nullopt;
    const std::string text = value.get<std::string>();
    std::uint64_t hash = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
    if (error != std::errc() || end != text.data() + text.size() || text.size() != 16)
        return std::nullopt;
    return hash;
}

json header(const Replay& replay) {
    json store = json::object();
    for (const auto& [key, value] : replay.store)
        store[key] = value;
    json line = {{"replay", Replay::format_version},
                 {"program", replay.program},
                 {"seed", replay.seed},
                 {"scene", replay.scene},
                 {"size", {replay.size.x, replay.size.y}}};
    if (replay.safe_area)
        line["safeArea"] = {replay.safe_area->x, replay.safe_area->y, replay.safe_area->z,
                            replay.safe_area->w};
    if (replay.fitted_views)
        line["fittedViews"] = true;
    line["store"] = std::move(store);
    if (replay.autoplay)
        line["autoplay"] = true;
    return line;
}

std::optional<std::string> read_header(const json& line, Replay& replay) {
    const auto size = line.find("size");
    const auto store = line.find("store");
    if (!line.contains("seed") || !line["seed"].is_number_unsigned() || !line.contains("scene") ||
        !line["scene"].is_string() || size == line.end() || !size->is_array() || size->size() != 2 ||
        !(*size)[0].is_number_integer() || !(*size)[1].is_number_integer() || store == line.end() ||
        !store->is_object())
        return "the first line lacks the seed, the scene, the size or the store";
    replay.seed = line["seed"].get<std::uint64_t>();
    replay.scene = line["scene"].get<std::string>();
    if (const auto autoplay = line.find("autoplay"); autoplay != line.end()) {
        if (!autoplay->is_boolean())
            return "the first line's autoplay is not true or false";
        replay.autoplay = autoplay->get<bool>();
    }
    replay.size = {(*size)[0].get<int>(), (*size)[1].get<int>()};
    if (replay.size.x < 1 || replay.size.y < 1 || replay.size.x > 16384 || replay.size.y > 16384)
        return "the first line's size takes 1 to 16384 pixels each way";
    if (const auto safe = line.find("safeArea"); safe != line.end()) {
        if (!safe->is_array() || safe->size() != 4)
            return "\"safeArea\" takes [TOP, RIGHT, BOTTOM, LEFT]";
        glm::ivec4 margins;
        for (int i = 0; i < 4; ++i) {
            if (!(*safe)[i].is_number_integer())
                return "\"safeArea\" takes [TOP, RIGHT, BOTTOM, LEFT]";
            margins[i] = (*safe)[i].get<int>();
        }
        replay.safe_area = margins;
    }
    if (const auto fitted = line.find("fittedViews"); fitted != line.end()) {
        if (!fitted->is_boolean())
            return "\"fittedViews\" takes true or false";
        replay.fitted_views = fitted->get<bool>();
    }
    for (const auto& [key, value] : store->items()) {
        if (!value.is_number_integer())
            return "the store's value " + key + " is not a whole number";
        replay.store.emplace_back(key, value.get<int>());
    }
    return std::nullopt;
}

std::optional<std::string> read_end(const json& line, Replay& replay) {
    const auto hash = line.contains("hash") ? read_hash(line["hash"]) : std::nullopt;
    const auto report = line.find("report");
    if (!line["end"].is_number_integer() || !hash || report == line.end() || !report->is_array())
        return "the end line lacks the frame count, the hash or the report";
    replay.frames = line["end"].get<std::int64_t>();
    replay.final_hash = *hash;
    if (const auto watch_from = line.find("from"); watch_from != line.end()) {
        if (!watch_from->is_number_integer() || watch_from->get<std::int64_t>() < 0 ||
            watch_from->get<std::int64_t>() > replay.frames)
            return "the end line's \"from\" is not a frame of the replay";
        replay.watch_from = watch_from->get<std::int64_t>();
    }
    for (const json& entry : *report) {
        if (!entry.is_string())
            return "the end line's report holds a line that is not text";
        replay.report.push_back(entry.get<std::string>());
    }
    return std::nullopt;
}

std::optional<json> parse_json(std::string_view text) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

// The body of the file (every line but the end line) and the end line; false when no end line closes it.
bool split_end(std::string_view text, std::string_view& body, std::string_view& end) {
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    const std::size_t last = text.rfind('\n');
    if (last == std::string_view::npos)
        return false;
    body = text.substr(0, last + 1);
    end = text.substr(last + 1);
    return end.starts_with("{\"end\":");
}

} // namespace

std::uint64_t hash_bytes(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t hash_state(nlohmann::ordered_json state) {
    // Triggers are fired by play but taken by the presentation, which a headless replay of a windowed run
    // lacks: what plays never reads them, so the hash leaves them out.
    for (auto& object : state["objects"])
        for (auto& [type, fields] : object["components"].items())
            if (type == "Animator" || type.starts_with("Animator#"))
                fields.erase("triggers");
    return hash_bytes(state.dump());
}

std::string hash_text(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string Replay::to_text() const {
    std::string body = header(*this).dump() + "\n";
    std::size_t checkpoint = 0;
    // Events of a frame come before that frame's checkpoint: the hash is of the state after it.
    for (const Event& event : events) {
        for (; checkpoint < checkpoints.size() && checkpoints[checkpoint].first < event.frame; ++checkpoint)
            body +=
                json::array({checkpoints[checkpoint].first, "h", hash_text(checkpoints[checkpoint].second)})
                    .dump() +
                "\n";
        body += event_line(event) + "\n";
    }
    for (; checkpoint < checkpoints.size(); ++checkpoint)
        body += json::array({checkpoints[checkpoint].first, "h", hash_text(checkpoints[checkpoint].second)})
                    .dump() +
                "\n";
    json end = {{"end", frames}, {"hash", hash_text(final_hash)}, {"report", report}};
    if (watch_from > 0)
        end["from"] = watch_from;
    end["check"] = hash_text(hash_bytes(body));
    return body + end.dump() + "\n";
}

std::optional<Replay> Replay::parse(std::string_view text, std::string_view this_program,
                                    std::string& error) {
    Replay replay;
    const std::size_t first_end = text.find('\n');
    const auto first = parse_json(text.substr(0, first_end));
    if (!first || !first->is_object() || !first->contains("replay") ||
        !(*first)["replay"].is_number_integer()) {
        error = "not a replay: the first line is no {\"replay\": VERSION, ...} object";
        return std::nullopt;
    }
    if ((*first)["replay"].get<std::int64_t>() != format_version) {
        error = "a replay of format " + (*first)["replay"].dump() + "; this rebound reads format " +
                std::to_string(format_version);
        return std::nullopt;
    }
    const auto program = first->find("program");
    if (program == first->end() || !program->is_string()) {
        error = "the first line does not name the program that recorded it";
        return std::nullopt;
    }
    replay.program = program->get<std::string>();
    if (replay.program != this_program) {
        error = "recorded by rebound " + replay.program + "; this is rebound " + std::string(this_program) +
                ", whose play may differ";
        return std::nullopt;
    }
    std::string_view body;
    std::string_view end_text;
    if (!split_end(text, body, end_text)) {
        error = "cut short: no end line (the recording stopped early, or the file was cut)";
        return std::nullopt;
    }
    const auto end = parse_json(end_text);
    if (!end || !end->is_object() || !end->contains("check") || !read_hash((*end)["check"]) ||
        *read_hash((*end)["check"]) != hash_bytes(body)) {
        error = "damaged: its bytes do not match the check its end line holds";
        return std::nullopt;
    }
    if (auto fault = read_header(*first, replay)) {
        error = "line 1: " + *fault;
        return std::nullopt;
    }
    if (auto fault = read_end(*end, replay)) {
        error = *fault;
        return std::nullopt;
    }
    int number = 1;
    std::size_t at = first_end + 1;
    while (at < body.size()) {
        ++number;
        const std::size_t next = body.find('\n', at);
        const auto line = parse_json(body.substr(at, next - at));
        at = next + 1;
        Event event;
        std::optional<std::string> fault;
        if (!line || !line->is_array())
            fault = "expected a JSON array";
        else if (line->size() == 3 && (*line)[1] == "h") {
            const auto hash = read_hash((*line)[2]);
            if (!(*line)[0].is_number_integer() || !hash)
                fault = "a hash takes [FRAME, \"h\", HEX]";
            else
                replay.checkpoints.emplace_back((*line)[0].get<std::int64_t>(), *hash);
            if (!fault)
                continue;
        } else
            fault = read_event(*line, event);
        if (!fault && (event.frame < 1 || event.frame > replay.frames + 1))
            fault = "frame " + std::to_string(event.frame) + " lies outside the replay's frames";
        if (fault) {
            error = "line " + std::to_string(number) + ": " + *fault;
            return std::nullopt;
        }
        replay.events.push_back(std::move(event));
    }
    return replay;
}

} // namespace engine
