#pragma once
// The game as `rebound --headless --autoplay --scene game` plays it, for the benchmarks: the game scene and
// its level templates read through the data layer, a regular level chosen through the saved progress
// (tutorial finished, `lvlCount` = the level's index), and the autoplay bot on the player's side, which
// taps the start button, runs, catches, aims and throws against the opponent. Same seed, same run.

#include "app/HeadlessFrame.hpp"
#include "app/Session.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/match/GameManager.hpp"
#include "platform/input/Pointer.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline const std::filesystem::path assets_folder = REBOUND_SOURCE_DIR "/assets";

// The regular level templates: one file each in assets/levels, which the game scene lists in name order.
inline int count_levels() {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets_folder / "levels", error))
        count += entry.path().extension() == ".json" ? 1 : 0;
    return count;
}
inline const int level_count = count_levels();

// A 60-second match: the start panel for the 2 s the bot takes to tap it, the 2 s countdown, then 60 s
// of play.
constexpr std::int64_t match_frames = 1 + 120 + 120 + 3600;
constexpr std::uint64_t seed = 7;

// The command line of a headless run of `level` (0 .. level_count - 1) for `frames` frames.
inline Options headless_options(int level, std::int64_t frames) {
    Options options;
    options.data = assets_folder.string();
    options.scene = "game";
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    options.frames = frames;
    options.prefs = {{"tutNum", 5}, {"lvlCount", level}};
    return options;
}

// The same as arguments of the rebound program.
inline std::vector<std::string> headless_arguments(int level, std::int64_t frames) {
    return {"--data",     assets_folder.string(),
            "--scene",    "game",
            "--headless", "--autoplay",
            "--seed",     std::to_string(seed),
            "--frames",   std::to_string(frames),
            "--pref",     "tutNum=5",
            "--pref",     "lvlCount=" + std::to_string(level)};
}

// Stands between the pointer and the autoplay bot, to tell the bot's share of a frame from the game's: the
// time the bot spends looking and pressing, frame by frame. Kept out of line, so that callgrind counts
// the bot alone as this function's cost: --toggle-collect='*timed_bot_poll*'.
class TimedBot final : public engine::InputSource {
public:
    explicit TimedBot(engine::InputSource* bot) : m_bot(bot) {}

    void poll(engine::World& world, engine::Pointer& pointer) override {
        const auto start = std::chrono::steady_clock::now();
        timed_bot_poll(*m_bot, world, pointer);
        m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Seconds spent in the bot since the last call.
    double take_seconds() { return std::exchange(m_seconds, 0.0); }

private:
    [[gnu::noinline]] static void timed_bot_poll(engine::InputSource& bot, engine::World& world,
                                                 engine::Pointer& pointer) {
        bot.poll(world, pointer);
    }

    engine::InputSource* m_bot;
    double m_seconds = 0.0;
};

// One session of the game, stepped frame by frame as the headless runner steps it.
class GameRun {
public:
    explicit GameRun(int level, std::int64_t frames = match_frames)
        : GameRun(headless_options(level, frames)) {}
    explicit GameRun(const Options& options) : m_session(Session::open(options)) {
        if (!m_session)
            return;
        m_frame.emplace(*m_session, null_output());
        m_session->world().log().set_echo(false);
        engine::Pointer& pointer = m_session->world().system<engine::Pointer>();
        if (pointer.source()) {
            m_bot.emplace(pointer.source());
            pointer.set_source(&*m_bot);
        }
    }

    bool opened() const { return m_session != nullptr; }
    Session& session() { return *m_session; }
    engine::World& world() { return m_session->world(); }

    // One frame as `rebound --headless --autoplay` runs it, its match report written to /dev/null.
    void frame() {
        m_frame->step();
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
    // Seconds the autoplay bot took since the last call.
    double take_bot_seconds() { return m_bot ? m_bot->take_seconds() : 0.0; }
    // The root of the level copy the run started on; empty before the first frame.
    const std::string& level_name() const { return m_level_name; }

private:
    static std::FILE* null_output() {
        static std::FILE* const sink = std::fopen("/dev/null", "w");
        return sink;
    }

    static std::string current_level_name() {
        const LevelManager* levels = LevelManager::instance.get();
        return levels && levels->currentLvl ? levels->currentLvl->name() : std::string();
    }

    std::unique_ptr<Session> m_session;
    std::optional<TimedBot> m_bot;
    std::optional<HeadlessFrame> m_frame;
    std::string m_level_name;
};

} // namespace bench
