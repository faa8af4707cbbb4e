/*
 * Turns a recorded run into text and back, and computes the hashes that text relies on. Writing
 * puts a header line first, then events and odd checkpoints as JSON lines, then up to three
 * compact tracks, and an end line whose check hashes the bytes before it. Reading tests the
 * format, the program, the end line and the check before it fills a Replay from the header, the
 * end line and the body, in that order, since the body's range tests need the frame count from the
 * end line. The line readers return nullopt for success and a message for a fault, and
 * Replay::parse stops at the first fault.
 */
#include "platform/data/Replay.hpp"

#include "platform/data/ReplayTracks.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

using json = nlohmann::ordered_json;

// A frame of 1/60 s, as headless frames last: the frame lengths' track leaves these out.
constexpr int default_ticks = 4;

// Indexed by the value of Event::Kind, so the order here must follow the enum: Press is "d", Move
// "m", Screen "s". A new kind needs its code at the same position, and it cannot be "h" or "f",
// which mark a hash line and a finger's press.
constexpr std::string_view kind_codes[] = {"d", "m", "u", "c", "k", "t", "s"};
// A press by a finger on a touch screen.
constexpr std::string_view finger_press_code = "f";

// The finger code replaces "d" for a press alone; by_finger on another kind is not written, so it
// does not survive a round trip.
std::string_view code(const Replay::Event& event) {
    if (event.kind == Replay::Event::Kind::Press && event.by_finger)
        return finger_press_code;
    return kind_codes[static_cast<int>(event.kind)];
}

// Both "d" and "f" give Press, so the caller has to look at the text again to learn whether a
// finger made it.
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
    // Seconds go in as a double, which dump() writes with enough digits to read back as the same
    // value, so an odd frame length survives exactly.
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
    // Three elements are the least a kind can have, so line[2] exists in each case below. The
    // frame is only checked to be an integer here; read_body checks its range.
    if (line.size() < 3 || !line[0].is_number_integer() || !line[1].is_string())
        return "expected [FRAME, KIND, ...]";
    event.frame = line[0].get<std::int64_t>();
    const auto kind = kind_of(line[1].get<std::string>());
    if (!kind)
        return "unknown event kind " + line[1].dump();
    event.kind = *kind;
    event.by_finger = line[1].get<std::string>() == finger_press_code;
    // True when exactly `count` numbers follow the frame and the kind: for a pointer event count
    // is 2, so the line must have 4 elements. The length is tested first, so a case may index its
    // values once this has passed.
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
        // The length and type test has to come first: get<double>() throws on a value that is no
        // number, and || skips it then.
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

// Accepts exactly what hash_text writes, 16 hex digits. from_chars stops at the first character
// that is no hex digit, so the end is compared as well, and the length test refuses a short text
// such as "ff", which would otherwise read as 255.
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
    // A braced list whose elements are pairs starting with a string becomes a JSON object; the
    // pair under "size" starts with a number, so it becomes an array. The optional keys below are
    // written only when set, and read_header leaves the Replay's defaults when they are absent.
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

// Fills the fields of the first line apart from the format and the program, which Replay::parse
// has dealt with already. On a fault `replay` may be partly filled; the caller discards it.
std::optional<std::string> read_header(const json& line, Replay& replay) {
    const auto size = line.find("size");
    const auto store = line.find("store");
    // These tests guard the reads below: operator[] on a const object requires the key to exist,
    // and get throws on a wrong type. A seed of -1 is refused, since it parses as a signed number.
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
        // The components x, y, z and w take the top, right, bottom and left margins, the order
        // header writes them in.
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
    // ordered_json iterates in file order, so the store's values keep the order they were written
    // in.
    for (const auto& [key, value] : store->items()) {
        if (!value.is_number_integer())
            return "the store's value " + key + " is not a whole number";
        replay.store.emplace_back(key, value.get<int>());
    }
    return std::nullopt;
}

// Must run before read_body, which measures events and hashes against replay.frames. line["end"]
// needs no test for presence, because split_end accepts only an end line that opens with that key.
std::optional<std::string> read_end(const json& line, Replay& replay) {
    const auto hash = line.contains("hash") ? read_hash(line["hash"]) : std::nullopt;
    const auto report = line.find("report");
    if (!line["end"].is_number_integer() || !hash || report == line.end() || !report->is_array())
        return "the end line lacks the frame count, the hash or the report";
    replay.frames = line["end"].get<std::int64_t>();
    replay.final_hash = *hash;
    // The frame count is stored just above because "from" is bounded by it: with 3600 frames, 0 to
    // 3600 pass and 3601 is refused. Without the key watch_from stays 0.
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

// The false turns exceptions off, so malformed text comes back as a discarded value, which becomes
// nullopt here.
std::optional<json> parse_json(std::string_view text) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

// The body of the file (every line but the end line) and the end line; false when no end line closes it.
bool split_end(std::string_view text, std::string_view& body, std::string_view& end) {
    // One closing newline is dropped so that the last one left is the one before the end line. The
    // body keeps its own final newline, because the check hash covers it and read_body relies on
    // each line having one.
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    const std::size_t last = text.rfind('\n');
    if (last == std::string_view::npos)
        return false;
    body = text.substr(0, last + 1);
    end = text.substr(last + 1);
    // A plain prefix test, so "end" must stay the first key to_text puts in the closing object,
    // with no space around it.
    return end.starts_with("{\"end\":");
}

bool pointer_kind(Replay::Event::Kind kind) {
    using Kind = Replay::Event::Kind;
    return kind == Kind::Press || kind == Kind::Move || kind == Kind::Release;
}

// A track line's digits and the line it was on.
struct Track {
    // Optional, so that a track with empty digits still counts as seen and a second one of its
    // name is refused.
    std::optional<std::string> code;
    // Kept because the digits are decoded after the whole body is read, and a fault should still
    // name the line.
    int line = 0;
};

// The tracks of a body: the frame lengths ("t"), the pointer ("p"), the hashes ("h").
struct Tracks {
    Track times, pointer, hashes;
};

// Only stores the digits; read_tracks decodes them once the lines are through. A repeated track is
// a fault, as it would otherwise replace the first.
std::optional<std::string> read_track(const json& line, int number, Tracks& tracks) {
    if (line.size() != 2 || !line[1].is_string())
        return "a track takes [NAME, DIGITS]";
    const std::string name = line[0].get<std::string>();
    Track* track = name == "t"   ? &tracks.times
                   : name == "p" ? &tracks.pointer
                   : name == "h" ? &tracks.hashes
                                 : nullptr;
    if (!track)
        return "unknown track " + line[0].dump();
    if (track->code)
        return "a second " + line[0].dump() + " track";
    track->code = line[1].get<std::string>();
    track->line = number;
    return std::nullopt;
}

// The events and hashes the tracks hold, added to `replay`.
std::optional<std::string> read_tracks(const Tracks& tracks, Replay& replay) {
    using Kind = Replay::Event::Kind;
    std::string fault;
    // Captures `fault` by reference, so the message holds whatever text is there at the moment of
    // the call, whether a decoder or a check below put it there.
    const auto at_line = [&fault](int number, const char* name) {
        return "line " + std::to_string(number) + " (the " + name + "): " + fault;
    };
    if (tracks.times.code) {
        const auto lengths = replay_tracks::read_times(*tracks.times.code, replay.frames, fault);
        if (!lengths)
            return at_line(tracks.times.line, "frame lengths");
        for (const auto& [frame, ticks] : *lengths) {
            Replay::Event event;
            event.frame = frame;
            event.kind = Kind::FrameTime;
            // The same division to_text tests before it puts a length in the track, so the double
            // comes back bit for bit: 4 ticks give 4 / 240, which is 1/60 s.
            event.seconds = static_cast<double>(ticks) / Replay::ticks_per_second;
            replay.events.push_back(event);
        }
    }
    if (tracks.pointer.code) {
        auto pointer = replay_tracks::read_pointer(*tracks.pointer.code, fault);
        if (!pointer)
            return at_line(tracks.pointer.line, "pointer");
        // Accepts the same frames as read_body does for event lines, 1 up to one past the last: in
        // a replay of 600 frames an event at 601 passes and one at 602 does not.
        const auto outside =
            std::find_if(pointer->begin(), pointer->end(), [&replay](const Replay::Event& e) {
                return e.frame < 1 || e.frame > replay.frames + 1;
            });
        if (outside != pointer->end()) {
            fault = "frame " + std::to_string(outside->frame) + " lies outside the replay's frames";
            return at_line(tracks.pointer.line, "pointer");
        }
        replay.events.insert(replay.events.end(), pointer->begin(), pointer->end());
    }
    if (tracks.hashes.code) {
        const auto hashes = replay_tracks::read_hashes(*tracks.hashes.code, fault);
        if (!hashes)
            return at_line(tracks.hashes.line, "hashes");
        // Whole division: 150 frames have room for 150 / 60 = 2 hashes. The track holds no frame
        // numbers, so entry 0 is taken as frame 60 and entry 1 as frame 120.
        if (static_cast<std::int64_t>(hashes->size()) > replay.frames / Replay::checkpoint_frames) {
            fault = "more hashes than the replay's " + std::to_string(replay.frames) + " frames have";
            return at_line(tracks.hashes.line, "hashes");
        }
        for (std::size_t i = 0; i < hashes->size(); ++i)
            replay.checkpoints.emplace_back(Replay::checkpoint_frames * static_cast<std::int64_t>(i + 1),
                                            (*hashes)[i]);
    }
    return std::nullopt;
}

// Every line between the first and the end line; `version` 2 keeps the pointer's events a line each.
std::optional<std::string> read_body(std::string_view body, std::int64_t version, Replay& replay) {
    Tracks tracks;
    std::vector<Replay::Event> lines;
    int number = 1;
    std::size_t at = 0;
    while (at < body.size()) {
        ++number;
        const std::size_t next = body.find('\n', at);
        const auto line = parse_json(body.substr(at, next - at));
        at = next + 1;
        Replay::Event event;
        std::optional<std::string> fault;
        if (!line || !line->is_array() || line->empty())
            fault = "expected a JSON array";
        else if (version >= 3 && (*line)[0].is_string()) {
            // From format 3 on, a line that starts with text is a track, while events and hashes
            // start with a frame number. In format 2 such a line falls through to the event
            // reader, which refuses it.
            fault = read_track(*line, number, tracks);
            if (!fault)
                continue;
        } else if (line->size() == 3 && (*line)[1] == "h") {
            // Tested before read_event, because "h" is no event kind. Hash and track lines leave
            // the loop by `continue`: `event` is untouched then, and its frame of 0 would fail the
            // range test below.
            const auto hash = read_hash((*line)[2]);
            if (!(*line)[0].is_number_integer() || !hash)
                fault = "a hash takes [FRAME, \"h\", HEX]";
            else
                replay.checkpoints.emplace_back((*line)[0].get<std::int64_t>(), *hash);
            if (!fault)
                continue;
        } else {
            fault = read_event(*line, event);
            if (!fault && version >= 3 && pointer_kind(event.kind))
                fault = "the pointer's events belong in its track, [\"p\", DIGITS]";
        }
        // An earlier fault takes precedence, since after a failed read the frame may not hold the
        // line's value.
        if (!fault && (event.frame < 1 || event.frame > replay.frames + 1))
            fault = "frame " + std::to_string(event.frame) + " lies outside the replay's frames";
        if (fault)
            return "line " + std::to_string(number) + ": " + *fault;
        lines.push_back(std::move(event));
    }
    if (auto fault = read_tracks(tracks, replay))
        return fault;
    // By frame; in a frame the pointer's events first, then the clicks, as they were recorded.
    replay.events.insert(replay.events.end(), std::make_move_iterator(lines.begin()),
                         std::make_move_iterator(lines.end()));
    // Needs to be stable: events of one frame keep the order they were appended in, which is frame
    // length, pointer, then lines. A frame with a press from the track and a click on a line keeps
    // the press first. Format 2 has no tracks, so its events keep the file's order within a frame.
    std::stable_sort(replay.events.begin(), replay.events.end(),
                     [](const Replay::Event& a, const Replay::Event& b) { return a.frame < b.frame; });
    // Hashes on lines of their own were added before those of the track, so the two groups still
    // have to be merged by frame.
    std::stable_sort(replay.checkpoints.begin(), replay.checkpoints.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return std::nullopt;
}

} // namespace

std::uint64_t hash_bytes(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte above 127 would otherwise widen to a
        // negative value and flip the upper bits too, giving another hash for the same text. The
        // multiplication wraps modulo 2^64 by design.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Takes its own copy, because the triggers are erased from it before hashing.
std::uint64_t hash_state(nlohmann::ordered_json state) {
    // Triggers are fired by play but taken by the presentation, which a headless replay of a windowed run
    // lacks: what plays never reads them, so the hash leaves them out.
    for (auto& object : state["objects"])
        for (auto& [type, fields] : object["components"].items())
            if (type == "Animator" || type.starts_with("Animator#"))
                fields.erase("triggers");
    // dump() writes the keys in the order ordered_json holds them, so two equal states hash alike
    // only if they were built in the same key order.
    return hash_bytes(state.dump());
}

std::string hash_text(std::uint64_t hash) {
    // Sixteen digits and the terminator. The zero padding is needed because read_hash demands full
    // length: 255 becomes "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string Replay::to_text() const {
    using Kind = Event::Kind;
    std::string body = header(*this).dump() + "\n";
    std::vector<int> ticks;
    std::vector<Event> pointer;
    // Clicks, keys and screen sizes, one line each; the frame lengths and the pointer go in their tracks.
    for (const Event& event : events) {
        if (event.kind == Kind::Press || event.kind == Kind::Move || event.kind == Kind::Release) {
            pointer.push_back(event);
            continue;
        }
        if (event.kind == Kind::FrameTime) {
            // A length goes in the track only if whole ticks give back the same double. 1/60 s is
            // 4 ticks and passes; 0.0171 s is 4.104 ticks, rounds to 4, and 4 / 240 differs from
            // it, so it takes a line of its own.
            const double count = std::round(event.seconds * ticks_per_second);
            if (count >= 1.0 && count < 1e6 && count / ticks_per_second == event.seconds &&
                event.frame >= 1) {
                // Entry i is the length of frame i + 1. Frames skipped on the way get the default:
                // a first length of 8 ticks at frame 3 gives 4, 4, 8. The max keeps an earlier
                // frame from shrinking the list.
                ticks.resize(std::max(ticks.size(), static_cast<std::size_t>(event.frame)), default_ticks);
                ticks[static_cast<std::size_t>(event.frame - 1)] = static_cast<int>(count);
                continue;
            }
        }
        body += event_line(event) + "\n";
    }
    // The hashes after frames 60, 120, ... go in their track; any other is a line of its own.
    std::vector<std::uint64_t> regular;
    for (const auto& [frame, hash] : checkpoints) {
        // A hash joins the track only if it is the next in the series, since its position there
        // stands for its frame. With checkpoints at 60 and 180, 180 goes on its own line because
        // 120 was due, and so do those after it.
        if (frame == checkpoint_frames * static_cast<std::int64_t>(regular.size() + 1))
            regular.push_back(hash);
        else
            body += json::array({frame, "h", hash_text(hash)}).dump() + "\n";
    }
    const auto track = [&body](const char* name, const std::string& code) {
        // An empty code writes no track, which the reader takes as nothing to add.
        if (!code.empty())
            body += json::array({name, code}).dump() + "\n";
    };
    track("t", replay_tracks::write_times(ticks));
    track("p", replay_tracks::write_pointer(pointer));
    track("h", replay_tracks::write_hashes(regular));
    json end = {{"end", frames}, {"hash", hash_text(final_hash)}, {"report", report}};
    if (watch_from > 0)
        end["from"] = watch_from;
    // Computed once the body is complete, tracks included; a line added to the body after this
    // would make the file fail its own check.
    end["check"] = hash_text(hash_bytes(body));
    return body + end.dump() + "\n";
}

std::optional<Replay> Replay::parse(std::string_view text, std::string_view this_program,
                                    std::string& error) {
    Replay replay;
    // Without a newline this is npos and the whole text counts as the first line. split_end then
    // fails, so first_end + 1 further down is reached only with a real position.
    const std::size_t first_end = text.find('\n');
    const auto first = parse_json(text.substr(0, first_end));
    if (!first || !first->is_object() || !first->contains("replay") ||
        !(*first)["replay"].is_number_integer()) {
        error = "not a replay: the first line is no {\"replay\": VERSION, ...} object";
        return std::nullopt;
    }
    const std::int64_t version = (*first)["replay"].get<std::int64_t>();
    // Tested ahead of the rest, so a file in another format is reported as that rather than as
    // damaged.
    if (version != format_version && version != 2) {
        error = "a replay of format " + (*first)["replay"].dump() + "; this rebound reads formats 2 and " +
                std::to_string(format_version);
        return std::nullopt;
    }
    const auto program = first->find("program");
    if (program == first->end() || !program->is_string()) {
        error = "the first line does not name the program that recorded it";
        return std::nullopt;
    }
    replay.program = program->get<std::string>();
    // An exact match is required, as the same input may play out differently in another program
    // version. It comes before the check, so a damaged file from another version is reported by
    // its version.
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
    // The hash is taken over the raw bytes, not the parsed values, so a change of spacing or line
    // endings in the body counts as damage too. The tests before it make sure the key is there and
    // reads as a hash before it is dereferenced.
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
    // The header line is cut off here, having been read above. `body` ends with a newline and
    // holds at least the first line, so for a replay without events this passes an empty text, and
    // read_body adds nothing.
    if (auto fault = read_body(body.substr(first_end + 1), version, replay)) {
        error = *fault;
        return std::nullopt;
    }
    return replay;
}

} // namespace engine
