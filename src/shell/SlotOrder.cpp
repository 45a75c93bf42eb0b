/*
 * Does the ordering in bounded pieces: orderMore first turns times into sorted runs in keys, one
 * run a call, then merges neighbouring runs into merged, and the two arrays swap at the end of
 * each pass.
 */
#include "shell/SlotOrder.h"

#include <algorithm>

bool SlotOrder::orderMore() {
    if (!times.empty())
        sortRun();
    else if (!ordered())
        mergeMore();
    return ordered();
}

void SlotOrder::sortRun() {
    const size_t n = times.size(), from = keys.size(), to = std::min(from + KEYS_A_PIECE, n);
    if (from == 0) keys.reserve(n);
    for (size_t i = from; i < to; ++i) keys.push_back({times[i], i});
    std::sort(keys.begin() + static_cast<std::ptrdiff_t>(from), keys.end(), before);
    if (to < n) return;
    times = {};
    if (ordered()) return;
    merged.reserve(n);
    startPair(0);
}

void SlotOrder::mergeMore() {
    for (size_t moved = 0; moved < KEYS_A_PIECE && !ordered(); ++moved) {
        const bool fromLeft = right == end || (left < mid && before(keys[left], keys[right]));
        merged.push_back(fromLeft ? keys[left++] : keys[right++]);
        if (merged.size() == end) startPair(end);
    }
}

// Starts the pair of runs at `from`, or the next pass once this one is through.
void SlotOrder::startPair(size_t from) {
    const size_t n = keys.size();
    if (from == n) {
        keys.swap(merged);
        merged.clear();
        // 10000 keys make runs of 4096, 4096 and 1808; width goes from 4096 to 8192 to 16384, so
        // two passes order them.
        width *= 2;
        from = 0;
        if (ordered()) merged = {};
    }
    left = from;
    // A last run without a partner gets mid = right = end = n, so mergeMore copies it over
    // unchanged.
    mid = right = std::min(from + width, n);
    end = std::min(from + 2 * width, n);
}
