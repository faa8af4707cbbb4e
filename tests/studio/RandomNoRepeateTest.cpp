/*
 * Checks a picker that hands out the indexes 0 to count-1 without repeats and refills its pool
 * when a cycle ends. SetCount fills the pool, then GetAvailable draws at random and
 * GetAvailableAtId takes by position. The tests read the public pool after these calls to see what
 * is left. The random source has a fixed seed, so a run gives the same draws each time.
 */
#include "studio/RandomNoRepeate.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using Morvane::RandomNoRepeate;

namespace {

using Pool = std::vector<int>;

class RandomNoRepeateTest : public ::testing::Test {
protected:
    engine::Random random{7};
    // Built from `random`, so it must stay declared after it: members are constructed in
    // declaration order.
    RandomNoRepeate picker{random};
};

} // namespace

TEST_F(RandomNoRepeateTest, ACycleHandsOutEveryIndexOnceThenStartsAgain) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        random.set_seed(seed);
        picker.SetCount(3);
        Pool drawn{picker.GetAvailable(), picker.GetAvailable(), picker.GetAvailable()};
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (Pool{0, 1, 2})) << "seed " << seed;
        EXPECT_TRUE(picker.available.empty());
        const int fourth = picker.GetAvailable();
        EXPECT_TRUE(fourth >= 0 && fourth < 3);
        EXPECT_EQ(picker.available.size(), 2u) << "the fourth draw starts a new cycle";
    }
}

TEST_F(RandomNoRepeateTest, DrawsReachEveryPosition) {
    std::vector<int> seen(4, 0);
    for (int round = 0; round < 200; ++round) {
        // Refilling before each draw makes every round a first draw from four. The 200 rounds
        // average 50 hits per index, so the bound of 20 leaves wide room for chance.
        picker.SetCount(4);
        ++seen[static_cast<std::size_t>(picker.GetAvailable())];
    }
    for (int hits : seen)
        EXPECT_GT(hits, 20);
}

TEST_F(RandomNoRepeateTest, AtIdTakesThePositionInThePool) {
    picker.SetCount(5);
    EXPECT_EQ(picker.GetAvailableAtId(1), 1);
    EXPECT_EQ(picker.available, (Pool{0, 2, 3, 4}));
    EXPECT_EQ(picker.GetAvailableAtId(1), 2);
    EXPECT_EQ(picker.available, (Pool{0, 3, 4}));
    // Position 3 lies beyond the pool of three: a new cycle starts first.
    EXPECT_EQ(picker.GetAvailableAtId(3), 3);
    EXPECT_EQ(picker.available, (Pool{0, 1, 2, 4}));
}

TEST_F(RandomNoRepeateTest, AtIdOutsideTheRangeGivesMinusOneAndKeepsThePool) {
    picker.SetCount(5);
    picker.GetAvailableAtId(2);
    // The range is checked against the count of 5, not the four entries left, and a refused id
    // does not trigger a refill.
    for (int id : {-1, 5, 6, -100}) {
        EXPECT_EQ(picker.GetAvailableAtId(id), -1) << id;
        EXPECT_EQ(picker.available, (Pool{0, 1, 3, 4})) << id;
    }
}

TEST_F(RandomNoRepeateTest, AtIdOnAnEmptyPoolRefillsFirst) {
    picker.SetCount(2);
    picker.GetAvailableAtId(0);
    picker.GetAvailableAtId(0);
    ASSERT_TRUE(picker.available.empty());
    // Both entries are gone, so the pool becomes {0, 1} again before position 1 is taken.
    EXPECT_EQ(picker.GetAvailableAtId(1), 1);
    EXPECT_EQ(picker.available, (Pool{0}));
}

TEST_F(RandomNoRepeateTest, NoIndexToHandOutWithoutAPositiveCount) {
    EXPECT_EQ(picker.GetAvailable(), -1) << "a new picker has count 0";
    EXPECT_EQ(picker.GetAvailableAtId(0), -1);
    picker.SetCount(-3);
    EXPECT_EQ(picker.GetAvailable(), -1);
    EXPECT_TRUE(picker.available.empty());
}

TEST_F(RandomNoRepeateTest, SetCountDiscardsTheRestOfTheCycle) {
    picker.SetCount(4);
    picker.GetAvailableAtId(0);
    picker.SetCount(4);
    EXPECT_EQ(picker.available, (Pool{0, 1, 2, 3}));
    picker.SetCount(2);
    EXPECT_EQ(picker.available, (Pool{0, 1}));
}
