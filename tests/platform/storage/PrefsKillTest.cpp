// The store survives the process dying at any moment: a child writes batch after batch and is killed
// with SIGKILL at a random point; the store it leaves must open cleanly and hold one whole batch, and no
// batch the child saw committed may be lost.

#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/TempDir.hpp"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::Prefs;
using engine::World;

namespace {

constexpr const char* batch_keys[] = {"a", "b", "c", "d"};

// Frames of sets, each key set to the batch number; after each frame the number of the batch just
// committed goes down the pipe. Runs until killed.
[[noreturn]] void write_batches_until_killed(const std::string& path, int report_fd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a parent that failed before killing us
    World world;
    world.log().set_echo(false);
    Prefs& prefs = world.add_system<Prefs>(path);
    for (int batch = prefs.get_int("a") + 1;; ++batch) {
        for (const char* key : batch_keys)
            prefs.set_int(key, batch);
        world.tick();
        if (::write(report_fd, &batch, sizeof batch) != sizeof batch)
            ::_exit(1);
    }
}

// The last batch number the child reported, or `none` when it reported nothing more.
int last_reported(int fd, int none) {
    int batch = 0;
    int last = none;
    while (::read(fd, &batch, sizeof batch) == sizeof batch)
        last = batch;
    return last;
}

} // namespace

TEST(PrefsKill, SigkillRightAfterAFrameOfSetsLeavesOneWholeBatch) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 3000);

    int stored = 0; // the batch the store held after the previous round
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            write_batches_until_killed(path, pipe_fds[1]);
        }
        ::close(pipe_fds[1]);

        // Wait for the first committed frame, then kill at a random moment of the frames after it.
        int first = 0;
        ASSERT_EQ(::read(pipe_fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const int committed = last_reported(pipe_fds[0], first);
        ::close(pipe_fds[0]);

        World world;
        world.log().set_echo(false);
        Prefs& prefs = world.add_system<Prefs>(path);
        ASSERT_TRUE(world.log().recent().empty()) << world.log().recent()[0];
        ASSERT_TRUE(prefs.has_file());
        const int batch = prefs.get_int("a", -1);
        for (const char* key : batch_keys)
            ASSERT_EQ(prefs.get_int(key, -1), batch) << "key " << key;
        // Every reported commit is kept; only the frame in flight at the kill may also have landed.
        ASSERT_GE(batch, committed);
        ASSERT_LE(batch, committed + 1);
        ASSERT_GT(batch, stored);
        stored = batch;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
}
