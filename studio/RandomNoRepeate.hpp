#pragma once
// Hands out the integers 0 .. count-1 in random order, none twice, until all have been handed out; then a
// new cycle starts. Nothing is remembered across cycles, so the last index of one cycle may be the first
// of the next. A plain object, not a component: it draws from the random numbers it is given (the
// world's), which must outlive it.

#include "platform/core/Random.hpp"

#include <vector>

namespace Morvane {

class RandomNoRepeate {
public:
    explicit RandomNoRepeate(engine::Random& random) : m_random(random) {}

    // Sets the size of the range and starts a new cycle, dropping the rest of the current one.
    void SetCount(int value);
    // Starts a new cycle: the pool becomes 0, 1, ..., count-1.
    void Init();
    // A random index from the pool, taken out of it; an empty pool starts a new cycle first.
    // -1 when count is 0 or less: there is no index to hand out.
    int GetAvailable();
    // The index at position `availableId` of the pool, taken out of it; a position beyond the pool starts
    // a new cycle first. -1, with the pool unchanged, for a position outside 0 .. count-1.
    int GetAvailableAtId(int availableId);

    std::vector<int> available; // the pool, in ascending order of insertion
    int count = 0;              // size of the index range

private:
    void CheckAvailableIds();
    int take(std::size_t position);

    engine::Random& m_random;
};

} // namespace Morvane
