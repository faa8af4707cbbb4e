#pragma once
// What the command line asked for. Empty strings and unset optionals mean "not given".

#include "platform/core/ReferenceScreen.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Options {
    enum class Command { Run, Validate, Defines, Components, Levels, View, NewLevel, Playtest, Replay };
    Command command = Command::Run;

    std::string scene; // a scene name (assets/scenes/NAME.json) or a file path; empty: the default
    std::string data;  // the assets folder; empty: found next to the working folder or the program
    std::string save;  // the store's file; empty: the player's own in a windowed run, else in memory
    std::vector<std::pair<std::string, int>> prefs; // --pref KEY=INT, in order
    std::optional<std::uint64_t> seed;              // empty: from the clock
    bool headless = false;
    std::optional<std::int64_t> frames; // frames to run; empty: headless runs 600, windowed until closed
    glm::ivec2 size = engine::reference_screen; // screen pixels
    std::optional<glm::ivec4> safe_area;        // margins kept clear of UI: top, right, bottom, left pixels
    std::string input;                          // input script
    bool autoplay = false;
    bool autoplay_idle = false;    // the bot only moves the game on and never plays (rebound playtest --idle)
    bool check_arena = false;      // log each time the ball leaves the arena (a debug check for long runs)
    bool first_time_cards = false; // a headless run shows the first-time cards, as a window does
    std::string test_level;        // template file for the level manager's test switch
    std::string dump;
    std::optional<std::int64_t> dump_every;
    std::vector<std::int64_t> dump_at;
    std::string log;
    bool analytics = true; // the game's analytics events go to the event log (a replay's do not)
    bool verbose = false;  // every log line on stderr, not only the warnings and errors
    bool fullscreen = false;
    std::string screenshot;
    std::string record;             // --record FILE: write the run's replay there
    std::string replays;            // --replays DIR: keep the last matches' replays there (ReplayRing.hpp)
    std::string replay_file;        // rebound replay FILE
    std::string replay_speed = "1"; // rebound replay --speed: 0.5, 1, 2 or 4

    std::vector<std::string> validate_paths; // rebound validate [PATH...]
    bool strict = false;                     // rebound validate --strict: warnings fail too
    bool components_markdown = false;        // rebound components --markdown
    std::string view_file;                   // rebound view FILE [--meshes]
    bool view_meshes = false;
    std::string new_level_name; // rebound new-level NAME [--from TEMPLATE] [--list]
    std::string new_level_from;
    bool new_level_list = false;
    std::vector<std::string> playtest_files; // rebound playtest FILE... [--seeds N] [--both-parts] [--json]
    int playtest_seeds = 8;
    int playtest_first_seed = 1; // seeds first to first + seeds - 1
    bool playtest_both_parts = false;
    bool playtest_json = false;
    bool playtest_all = false;
    int playtest_jobs = 0;       // 0: one per usable core
    bool playtest_match = false; // one match of a playtest, in a process of its own
    bool playtest_idle = false;  // rebound playtest --idle: how soon the opponent scores on an idle player

    // rebound defines --platform ios|android --current "A;B" --enable FLAG_GA,FLAG_AF
    std::string defines_platform;
    std::string defines_current;
    std::vector<std::string> defines_enable;
};
