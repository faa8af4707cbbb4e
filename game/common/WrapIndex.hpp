#pragma once
// Counting around a list: the level list and the opponents' name table both wrap.

// The index `i` names within a list of `n` > 0 entries, counting around the list: -1 is the last one.
constexpr int wrap_index(int i, int n) {
    return ((i % n) + n) % n;
}
