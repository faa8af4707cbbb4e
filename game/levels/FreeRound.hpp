#pragma once
// A round played beside the progress, started from the level map: a won level replayed on the templates
// it was played on (both parts, for stars), or the practice of tutorial steps 2 to 4 with their hints.
// While a round runs, the level manager plays what the round names, saves none of the progress and, at
// the round's end, loads the scene the round was started from, whose map opens again; so does any way
// back to it (the pause panel's home button). Held by the world, so it outlives the scene loads between.
//
// The round also remembers, for the rest of the session, which level last set a new best, so the map can
// mark it.

#include "platform/core/System.hpp"

#include <string>

class FreeRound : public engine::System {
public:
    enum class Kind { None, Replay, Practice };
    static constexpr int first_practice_step = 2;
    static constexpr int last_practice_step = 4;

    explicit FreeRound(engine::World& world) : System(world) {}

    // Replays level `level` from its part 1; `back_scene` is loaded when it ends.
    void start_replay(int level, std::string back_scene);
    // Practice from its first step.
    void start_practice(std::string back_scene);
    // The round is over: back to the scene it was started from. The round stays active until that
    // scene's map takes it (end()).
    void finish();
    // Forgets the round; true when one was running.
    bool end();

    bool active() const { return m_kind != Kind::None; }
    Kind kind() const { return m_kind; }
    int level() const { return m_level; }
    // The replay's part (1 or 2) or the practice's tutorial step now being played; kept across the
    // scene's reloads (a restart plays it again).
    int part = 1;
    int step = first_practice_step;

    void note_new_best(int level) { m_new_best = level; }
    // 0 while no level has set a new best in this session.
    int new_best() const { return m_new_best; }

private:
    Kind m_kind = Kind::None;
    int m_level = 0;
    std::string m_back_scene;
    int m_new_best = 0;
};
