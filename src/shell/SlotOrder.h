#pragma once
// The order of the save slots, worked out a piece at a time so that a folder of any size
// is ordered over several steps rather than in one long one: newest first, slots of the
// same time in the order they were listed. All times are added, in listing order, before
// the ordering starts; once ordered, at(i) is the listing position of the i-th slot.
// A merge sort: runs of KEYS_A_PIECE keys sorted one a piece, then merged pairwise, pass
// after pass, KEYS_A_PIECE keys a piece (the pass under way stops after any key). No
// piece grows or fills a whole array at once: fresh memory is taken as the pieces go.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class SlotOrder {
public:
    static constexpr size_t KEYS_A_PIECE = 4096;

    // The next slot listed, with its modification time.
    void add(int64_t modified) { times.push_back(modified); }

    // Orders one more piece; answers whether the order is complete.
    bool orderMore();
    bool ordered() const { return times.empty() && width >= keys.size(); }
    // The listing position of the i-th slot in order (once ordered).
    size_t at(size_t i) const { return keys[i].listedAt; }

private:
    struct Key {
        int64_t modified;
        size_t listedAt;
    };
    static bool before(const Key& a, const Key& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.listedAt < b.listedAt;
    }
    void sortRun();
    void mergeMore();
    void startPair(size_t from);

    std::deque<int64_t> times;  // as added, until the runs are sorted (a deque grows without moving)
    std::vector<Key> keys;      // the sorted runs, taken from times a run a piece
    std::vector<Key> merged;    // the pass under way writes here; let go once ordered
    size_t width = KEYS_A_PIECE;  // the length of the sorted runs the pass under way merges
    // The pair of runs being merged: the left from `left` to `mid`, the right from `right`
    // to `end`.
    size_t left = 0, mid = 0, right = 0, end = 0;
};
