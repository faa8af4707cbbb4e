/*
 * Draws indices without repeats by erasing each one from a pool, which both getters refill when it
 * is empty.
 */
#include "studio/RandomNoRepeate.hpp"

namespace Morvane {

void RandomNoRepeate::SetCount(int value) {
    count = value;
    Init();
}

void RandomNoRepeate::Init() {
    available.clear();
    for (int i = 0; i < count; ++i)
        available.push_back(i);
}

int RandomNoRepeate::GetAvailable() {
    CheckAvailableIds();
    if (available.empty())
        return -1;
    // Used as an index, so range() must stay below its upper bound.
    const int position = m_random.range(0, static_cast<int>(available.size()));
    return take(static_cast<std::size_t>(position));
}

int RandomNoRepeate::GetAvailableAtId(int availableId) {
    if (availableId < 0 || availableId >= count)
        return -1;
    CheckAvailableIds();
    const auto position = static_cast<std::size_t>(availableId);
    // With count 5 and two indices left, position 3 refills the pool and returns 3. The check
    // against count guarantees the refilled pool is long enough.
    if (available.size() <= position)
        Init();
    return take(position);
}

void RandomNoRepeate::CheckAvailableIds() {
    if (available.empty())
        Init();
}

int RandomNoRepeate::take(std::size_t position) {
    const int value = available[position];
    available.erase(available.begin() + static_cast<std::ptrdiff_t>(position));
    return value;
}

} // namespace Morvane
