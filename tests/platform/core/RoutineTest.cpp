/*
 * Checks coroutines that a component starts and the world resumes. A routine runs at once up to
 * its first wait; after that, ticks resume it once enough scaled game time has passed, and in the
 * order of waiting when several are due together. Its life is tied to its component's existence,
 * not to whether that is enabled. Most tests read a journal of steps stamped with frame numbers,
 * and the last one checks that locals survive many overlapping waits.
 */
#include "platform/core/World.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Routine;
using engine::World;

namespace {

// Records the frame at which each step of its routines ran: "name@frame".
class Waiter : public engine::Component {
public:
    static constexpr std::string_view type_name = "Waiter";
    // Must be set before a routine starts, because note() writes through it without a check. The
    // fixture does so in its constructor.
    std::vector<std::string>* journal = nullptr;

    // The name is taken by value so that the coroutine keeps its own copy across the waits. A
    // reference to the caller's temporary would dangle after the first one.
    Routine Steps(std::string name, double first, double second) {
        note(name + ".begin");
        co_await engine::wait(first);
        note(name + ".first");
        co_await engine::wait(second);
        note(name + ".end");
    }

private:
    void note(const std::string& what) {
        journal->push_back(what + "@" + std::to_string(world().time().frame_count));
    }
};

// The order of the members matters: the world must exist before the waiter is created in it, and
// the journal, declared first, is destroyed last.
struct Fixture {
    std::vector<std::string> journal;
    World world;
    Waiter& waiter;

    Fixture() : waiter(world.create_object("w").add_component<Waiter>()) { waiter.journal = &journal; }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.tick();
    }
};

} // namespace

TEST(Routine, RunsToItsFirstWaitAtOnce) {
    Fixture f;
    f.waiter.start_routine(f.waiter.Steps("r", 1.0, 1.0));
    EXPECT_EQ(f.journal, (std::vector<std::string>{"r.begin@0"}));
}

TEST(Routine, WaitZeroResumesOnTheNextFrameNotTheSame) {
    Fixture f;
    f.frames(1);
    // Started between ticks, after frame 1. The two zero waits then cost one frame each, ending in
    // frame 3.
    f.waiter.start_routine(f.waiter.Steps("r", 0.0, 0.0));
    f.frames(2);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"r.begin@1", "r.first@2", "r.end@3"}));
}

TEST(Routine, WaitsCountScaledGameTime) {
    // 0.5 s at 60 frames per second is 30 frames; at time scale 0.2 it is five times as many.
    struct Case {
        float scale;
        std::int64_t resume_frame;
    };
    for (const Case c : {Case{1.0f, 30}, Case{0.2f, 150}, Case{2.0f, 15}}) {
        Fixture f;
        f.world.set_time_scale(c.scale);
        // The second wait of 100 s is far longer than the test runs, so "first" stays the last
        // entry.
        f.waiter.start_routine(f.waiter.Steps("r", 0.5, 100.0));
        // Stops one frame short, to show that the routine does not resume early either.
        f.frames(static_cast<int>(c.resume_frame) - 1);
        EXPECT_EQ(f.journal.size(), 1u) << "scale " << c.scale;
        f.frames(1);
        EXPECT_EQ(f.journal.back(), "r.first@" + std::to_string(c.resume_frame)) << "scale " << c.scale;
    }
}

TEST(Routine, SeveralOfOneKindWaitSideBySideAndResumeInWaitOrder) {
    Fixture f;
    f.waiter.start_routine(f.waiter.Steps("a", 0.1, 100.0));
    f.waiter.start_routine(f.waiter.Steps("b", 0.05, 100.0));
    f.waiter.start_routine(f.waiter.Steps("c", 0.1, 100.0));
    f.frames(6);
    // At 1/60 s a frame, 0.05 s is 3 frames and 0.1 s is 6. Routines a and c fall due together and
    // resume in the order they began to wait.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"a.begin@0", "b.begin@0", "c.begin@0", "b.first@3",
                                                   "a.first@6", "c.first@6"}));
    EXPECT_EQ(f.world.routines().waiting_count(), 3u);
}

TEST(Routine, DiesWithItsComponent) {
    Fixture f;
    f.waiter.start_routine(f.waiter.Steps("r", 0.1, 0.1));
    f.frames(1);
    f.world.destroy(f.waiter.game_object());
    // The wait would have ended at frame 6, so 20 more frames would show a resume if the routine
    // had survived.
    f.frames(20);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"r.begin@0"}));
    EXPECT_EQ(f.world.routines().waiting_count(), 0u);
}

TEST(Routine, KeepsRunningWhileItsComponentIsDisabled) {
    Fixture f;
    f.waiter.start_routine(f.waiter.Steps("r", 0.0, 0.0));
    f.waiter.set_enabled(false);
    f.frames(2);
    EXPECT_EQ(f.journal.back(), "r.end@2");
}

namespace {

// Routines of two frame sizes that fill their locals with their own number and check them after waits.
class Keeper : public engine::Component {
public:
    static constexpr std::string_view type_name = "Keeper";
    int intact = 0;
    int damaged = 0;

    Routine Small(int id, double seconds) {
        const int mine = id;
        co_await engine::wait(seconds);
        co_await engine::wait(seconds);
        tally(mine == id);
    }

    Routine Large(int id, double seconds) {
        // 300 ints make this coroutine's frame far larger than that of Small, so storage of both
        // sizes is in use side by side.
        std::array<int, 300> mine{};
        mine.fill(id);
        co_await engine::wait(seconds);
        co_await engine::wait(seconds);
        tally(std::all_of(mine.begin(), mine.end(), [id](int v) { return v == id; }));
    }

private:
    // The conditional yields the counter itself, not a copy, so the increment lands on the chosen
    // member.
    void tally(bool kept) { ++(kept ? intact : damaged); }
};

} // namespace

TEST(Routine, HundredsWaitingAtOnceKeepTheirOwnLocalsRoundAfterRound) {
    World world;
    Keeper& keeper = world.create_object("k").add_component<Keeper>();
    constexpr int per_kind = 150;
    for (int round = 0; round < 3; ++round) {
        for (int id = 0; id < per_kind; ++id) {
            // Waits run from 0 to 0.06 s, so routines finish out of starting order. The longest
            // takes 4 frames twice, which fits in the 20 frames of a round.
            const double seconds = 0.01 * (id % 7);
            // The id stays below 1000, so numbers never repeat between rounds and a value left
            // from an earlier round would be noticed.
            keeper.start_routine(keeper.Small(round * 1000 + id, seconds));
            keeper.start_routine(keeper.Large(round * 1000 + id, seconds));
        }
        for (int frame = 0; frame < 20; ++frame)
            world.tick();
    }
    // Three rounds of two kinds with 150 routines each make 900.
    EXPECT_EQ(keeper.intact, 3 * 2 * per_kind);
    EXPECT_EQ(keeper.damaged, 0);
    EXPECT_EQ(world.routines().waiting_count(), 0u);
}
