#pragma once
// A replay: what a run needs to play again frame for frame (the seed, the scene, the screen, the store's
// values at the start, every input event by frame) and what it must end on (a hash of the final state and
// the match report). Text, one JSON value a line, so a replay can be read, mailed and pasted:
//
//   {"replay":3,"program":"0.1.0","seed":7,"scene":"game","size":[540,960],"store":{"tutNum":5}}
//                                          ("fittedViews":true when a window showed it: World::fitted_views)
//   [61,"c","UI/StartPanel/StartButton"]   a click a button took in frame 61's input phase
//   [95,"k","UI/PausePanel/ResumeButton"]  a click from a key, taken just before frame 95 runs
//   [97,"s",1080,1920]                     the screen has this size from frame 97 (a window resized)
//   ["t","GGbM..."]                        how long each frame lasts, in ticks of 1/240 s
//   ["p","xEdgO..."]                       the pointer's presses, moves and releases
//   ["h","AF3u..."]                        the hash of the state after every 60th frame
//   {"end":3600,"hash":"...","report":["frame 1  level 1, part 1: level_01", ...],"check":"..."}
//
// The last three are compact codes (ReplayTracks.hpp): a minute of a player's dragging is a few KiB. A
// frame length that is no whole number of ticks, or a hash of another frame, takes a line of its own,
// [96,"t",0.0171] or [120,"h","8c1f..."]. Format 2, which kept every pointer event, frame length and
// hash a line each ([90,"d",270,300] a press, "f" a finger's press, "m" a move, "u" a release), is read
// as well.
//
// A replay of one match out of a longer run holds the run from its start and ends at the match's result;
// its end line then says where watching begins, the match's countdown: "from":2710.
//
// "check" is a hash of every byte before the end line, so a damaged file is told from a changed game.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Replay {
    // 2: a run the autoplay bot played says so, and holds none of the bot's pointer events.
    // 3: the frame lengths, the pointer and the hashes in compact tracks.
    static constexpr int format_version = 3;
    // The real-time runners hand frames of whole ticks, so a replay holds each length as a small number;
    // 4 ticks are 1/60 s, a headless frame.
    static constexpr int ticks_per_second = 240;
    // The state is hashed after every this many frames, so a replay that drifts names where.
    static constexpr std::int64_t checkpoint_frames = 60;

    struct Event {
        enum class Kind { Press, Move, Release, Click, KeyClick, FrameTime, Screen };
        std::int64_t frame = 0;
        Kind kind = Kind::Move;
        glm::vec2 at{0.0f};     // Press, Move, Release
        std::string target;     // Click, KeyClick: the button's object path
        double seconds = 0.0;   // FrameTime
        glm::ivec2 size{0};     // Screen
        bool by_finger = false; // Press: a finger on a touch screen made it, not a mouse
    };

    std::string program;
    std::uint64_t seed = 0;
    std::string scene;
    glm::ivec2 size{0};
    std::optional<glm::ivec4> safe_area;
    bool fitted_views = false;                      // the cameras looked through views fitted to the screen
    std::vector<std::pair<std::string, int>> store; // the store's values when the first frame began
    // The autoplay bot played the pointer: its presses, moves, releases and the clicks they made are not
    // kept, since the bot, seeded as it was, makes them again.
    bool autoplay = false;
    std::vector<Event> events;                                       // by frame, in the order they happened
    std::vector<std::pair<std::int64_t, std::uint64_t>> checkpoints; // frame, state hash
    std::int64_t frames = 0;
    std::int64_t watch_from = 0; // where watching begins (the frames before it are played unseen)
    std::uint64_t final_hash = 0;
    std::vector<std::string> report;

    std::string to_text() const;
    // The replay in `text`, or nullopt with one line in `error` saying what is wrong: another format
    // version (2 and 3 are read), another program version than `this_program`, a cut or damaged file.
    static std::optional<Replay> parse(std::string_view text, std::string_view this_program,
                                       std::string& error);
};

// FNV-1a, 64 bits: the hash of a replay's bytes, and of a state (a StateDump::state) but the Animators'
// triggers, which only the presentation takes.
std::uint64_t hash_bytes(std::string_view bytes);
std::uint64_t hash_state(nlohmann::ordered_json state);
std::string hash_text(std::uint64_t hash);

} // namespace engine
