/*
 * Plays a whole lost match inside the test process, frame by frame, and checks the button that
 * offers to watch it again. LostMatch prepares the options and an input script, opens a Session
 * and steps it until the lose panel shows. The tests then press the button or look for it, and a
 * hash of the dumped state shows whether the press disturbed the game. The LostMatch must outlive
 * its sessions, because their input and replay paths lie in its temporary folder.
 */
#include "app/Session.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/data/Replay.hpp"
#include "platform/data/StateDump.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ReplayRequests.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Compares full paths from the root, such as "UI/WinPanel/LoseP", and gives nullptr when none
// matches.
engine::GameObject* object_at(engine::World& world, const std::string& path) {
    for (engine::GameObject* object : world.all_objects())
        if (object->path() == path)
            return object;
    return nullptr;
}

// Hashes the state as a dump would hold it, so whatever dumps leave out cannot change the result.
std::uint64_t state_hash(Session& session) {
    return engine::hash_state(engine::StateDump(session.project()).state(session.world()));
}

// A player who only presses START loses level 1 by one goal at the end of the clock; the lose panel then
// waits with WATCH REPLAY under TRY AGAIN.
struct LostMatch {
    test::TempDir dir;
    Options options;
    LostMatch() {
        std::ofstream(dir.file("start.jsonl")) << R"({"frame": 121, "click": "StartButton"})"
                                               << "\n";
        options.headless = true;
        options.data = std::string(REBOUND_SOURCE_DIR) + "/assets";
        options.scene = "game";
        // The fixed seed makes two runs play the same match, which the hash comparison relies on.
        options.seed = 3;
        // With the tutorial progress at 5 the game opens on level 1 instead of a tutorial level.
        options.prefs = {{"tutNum", 5}};
        options.input = dir.file("start.jsonl");
        options.replays = dir.file("replays");
    }
    // The session at the frame the lose panel first shows; `offered`: the app offers to show the replay,
    // as a desktop window does.
    std::unique_ptr<Session> play_to_the_result(bool offered = true) const {
        auto session = Session::open(options);
        if (!session)
            return nullptr;
        engine::World& world = session->world();
        // The offer is made before the first frame is stepped. Without it the button stays hidden,
        // as the last test shows.
        if (offered)
            world.system<engine::ReplayRequests>().offer_last_match();
        engine::GameObject* lose_panel = object_at(world, "UI/WinPanel/LoseP");
        // The limit of 6000 frames, 100 seconds of game time at 60 frames a second, ends the loop
        // if the panel never shows. Callers therefore check that the panel is active.
        while (lose_panel && !lose_panel->active_in_hierarchy() && world.time().frame_count < 6000)
            step(*session);
        return session;
    }
    static void step(Session& session) {
        // before_frame runs first because its result is what the world's tick receives;
        // after_frame closes the step.
        session.world().tick(session.before_frame(engine::World::headless_frame_seconds));
        session.after_frame();
    }
};

TEST(WatchReplay, TheResultPanelsButtonAsksForTheMatchJustEndedAndChangesNothing) {
    const LostMatch lost;
    // Kept outside the block below, so they survive the first session, which is destroyed before
    // the second one opens.
    std::uint64_t pressed_hash = 0;
    std::int64_t pressed_frame = 0;
    {
        auto session = lost.play_to_the_result();
        ASSERT_TRUE(session);
        engine::World& world = session->world();
        ASSERT_TRUE(object_at(world, "UI/WinPanel/LoseP")->active_in_hierarchy()) << "the match is lost";
        const engine::Replay* match = session->last_match();
        ASSERT_TRUE(match) << "the match just ended is kept";
        // The recording ends at the very frame the panel appears, with no frames missing or added.
        EXPECT_EQ(match->frames, world.time().frame_count);
        EXPECT_GT(match->watch_from, 0);

        for (const char* path : {"UI/WinPanel/WinP/WatchReplay", "UI/WinPanel/LoseP/WatchReplay"}) {
            engine::GameObject* button = object_at(world, path);
            ASSERT_TRUE(button) << path;
            // Being left out of dumps is what lets the hashes of the two runs agree although a
            // button was pressed in one.
            EXPECT_TRUE(button->in_presentation()) << path << ": left out of dumps";
        }
        auto* watch = object_at(world, "UI/WinPanel/LoseP/WatchReplay")->get_component<engine::Button>();
        ASSERT_TRUE(watch && watch->is_active_and_enabled());
        ASSERT_TRUE(watch->click());
        // One frame passes between the click and the check for the request, so pressed_frame is
        // one past the frame at which the panel appeared.
        LostMatch::step(*session);
        EXPECT_TRUE(world.system<engine::ReplayRequests>().take_last_match());
        EXPECT_FALSE(world.system<engine::ReplayRequests>().take_last_match()) << "once a press";
        EXPECT_TRUE(object_at(world, "UI/WinPanel/LoseP")->active_in_hierarchy()) << "the panel waits";
        pressed_hash = state_hash(*session);
        pressed_frame = world.time().frame_count;
    }
    // The same run without the press: the same state (the match controller of one run at a time).
    auto unpressed = lost.play_to_the_result();
    ASSERT_TRUE(unpressed);
    // The second run stops at the panel as well, so it needs that one further step before the two
    // states can be compared.
    while (unpressed->world().time().frame_count < pressed_frame)
        LostMatch::step(*unpressed);
    EXPECT_EQ(state_hash(*unpressed), pressed_hash);
}

TEST(WatchReplay, WhereNoReplayCanBeShownTheButtonHides) {
    const LostMatch lost;
    auto session = lost.play_to_the_result(false);
    ASSERT_TRUE(session);
    engine::World& world = session->world();
    ASSERT_TRUE(object_at(world, "UI/WinPanel/LoseP")->active_in_hierarchy());
    // The restart button must remain, which shows that the replay button alone is hidden and not
    // the whole panel.
    EXPECT_TRUE(object_at(world, "UI/WinPanel/LoseP/RestartButton")->active_in_hierarchy());
    EXPECT_FALSE(object_at(world, "UI/WinPanel/LoseP/WatchReplay")->active_in_hierarchy());
}

} // namespace
