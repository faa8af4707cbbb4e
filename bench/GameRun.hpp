#pragma once
// The game as `rebound --headless --scene game` plays it, for the benchmarks: the game scene and its level
// templates read through the data layer, a regular level chosen through the saved progress (tutorial
// finished, `lvlCount` = the level's index), the start button pressed on frame 2 and a scripted finger on
// the player's side that presses, drags forward and lets go every 1.5 s, so the ball is thrown, flies,
// rebounds, is caught and shot back by the opponent and goals are scored. Same seed, same run.

#include "app/Session.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/match/GameManager.hpp"
#include "platform/input/InputScript.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

inline const std::string assets_folder = REBOUND_SOURCE_DIR "/assets";

// The regular level templates the game scene lists.
constexpr int level_count = 5;
// A 60-second match: the 2 s countdown after the start button on frame 2, then 60 s of play.
constexpr std::int64_t match_frames = 2 + 120 + 3600;
constexpr std::uint64_t seed = 7;

// One gesture of the scripted finger: press at the player's end, drag toward the opponent over 20 frames,
// let go; the first once the countdown is over, then every `throw_period` frames.
constexpr std::int64_t first_throw = 140;
constexpr std::int64_t throw_period = 90;

inline std::string scripted_player_lines(std::int64_t frames) {
    std::string script = "{\"frame\": 2, \"click\": \"StartButton\"}\n";
    for (std::int64_t f = first_throw; f + 22 < frames; f += throw_period) {
        const std::string at = std::to_string(f);
        script += "{\"frame\": " + at + ", \"pointer\": \"down\", \"world\": [0, -10]}\n";
        script += "{\"frame\": " + std::to_string(f + 1) +
                  ", \"pointer\": \"drag\", \"world\": [1, -7], \"frames\": 20}\n";
        script += "{\"frame\": " + std::to_string(f + 22) + ", \"pointer\": \"up\"}\n";
    }
    return script;
}

// The finger's script as a file, for runs of the program, for as long as the benchmark program runs.
inline const std::string& scripted_player_file() {
    struct File {
        std::filesystem::path path;
        File() {
            path = std::filesystem::temp_directory_path() /
                   ("rebound-bench-" + std::to_string(::getpid()) + "-player.jsonl");
            std::ofstream(path) << scripted_player_lines(match_frames);
        }
        ~File() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    };
    static const File file;
    static const std::string name = file.path.string();
    return name;
}

// The command line of a headless run of `level` (0 .. level_count - 1) for `frames` frames, but for the
// finger, which a GameRun plays itself.
inline Options headless_options(int level, std::int64_t frames) {
    Options options;
    options.data = assets_folder;
    options.scene = "game";
    options.headless = true;
    options.seed = seed;
    options.frames = frames;
    options.prefs = {{"tutNum", 5}, {"lvlCount", level}};
    return options;
}

// The whole command line as arguments of the rebound program.
inline std::vector<std::string> headless_arguments(int level, std::int64_t frames) {
    return {"--data",
            assets_folder,
            "--scene",
            "game",
            "--headless",
            "--seed",
            std::to_string(seed),
            "--frames",
            std::to_string(frames),
            "--pref",
            "tutNum=5",
            "--pref",
            "lvlCount=" + std::to_string(level),
            "--input",
            scripted_player_file()};
}

// One session of the game, stepped frame by frame as the headless runner steps it.
class GameRun {
public:
    explicit GameRun(int level, std::int64_t frames = match_frames)
        : m_finger(finger(frames)), m_session(Session::open(headless_options(level, frames))) {
        if (!m_session)
            return;
        m_session->world().log().set_echo(false);
        m_session->world().system<engine::Pointer>().set_source(&m_finger);
    }

    bool opened() const { return m_session != nullptr; }
    Session& session() { return *m_session; }
    engine::World& world() { return m_session->world(); }

    // One frame as `rebound --headless` runs it: the world's tick, then the dumps and log trimming.
    void frame() {
        m_session->world().tick(engine::World::headless_frame_seconds);
        m_session->after_frame();
        if (m_level_name.empty())
            m_level_name = current_level_name();
    }

    // Play is on: started, counted down, not paused or ended.
    bool in_play() const {
        const GameManager* match = GameManager::instance.get();
        return match && match->started() && !match->stopGame;
    }
    // The frame limit is reached, or a won match moved on to another level template.
    bool over() const {
        return m_session->done() || (!m_level_name.empty() && current_level_name() != m_level_name);
    }
    // The root of the level copy the run started on; empty before the first frame.
    const std::string& level_name() const { return m_level_name; }

private:
    // The script as --input would play it, but quiet: after a won level the camera glides to the win view
    // and the finger's points fall behind it, which the script would report on every gesture.
    static engine::InputScript finger(std::int64_t frames) {
        std::vector<std::string> faults;
        auto script = engine::InputScript::parse(scripted_player_lines(frames), "finger", faults);
        script->set_note_sink([](const std::string&) {});
        return std::move(*script);
    }

    static std::string current_level_name() {
        const LevelManager* levels = LevelManager::instance.get();
        return levels && levels->currentLvl ? levels->currentLvl->name() : std::string();
    }

    engine::InputScript m_finger; // outlives the session, whose pointer plays it
    std::unique_ptr<Session> m_session;
    std::string m_level_name;
};

} // namespace bench
