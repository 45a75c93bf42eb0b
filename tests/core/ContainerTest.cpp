/*
 * Tests the heap and the double-ended queue, first with short sequences whose results can be
 * worked out by hand, then with long random runs. In a random run each operation is also applied
 * to a plain standard container, and the two are compared after it. The generators have fixed
 * seeds, so a failing run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/Dequeue.h"
#include "model/Heap.h"

namespace {

TEST(HeapTest, EmptyHeap) {
    // The comparator says which element comes out first, so a less-than test makes this a
    // smallest-first heap.
    Heap<int> h([](const int& a, const int& b) { return a < b; });
    EXPECT_TRUE(h.isEmpty());
    EXPECT_EQ(h.size(), 0);
    EXPECT_FALSE(h.head().has_value());
    EXPECT_FALSE(h.remove().has_value());
    EXPECT_EQ(h.size(), 0);
}

TEST(HeapTest, SmallSequences) {
    Heap<int> h([](const int& a, const int& b) { return a < b; });
    for (int v : {5, 3, 8, 1}) h.insert(v);
    EXPECT_EQ(h.head(), 1);
    // The loop ends on an empty optional and not on a value, so a stored 0 would not stop it.
    std::vector<int> out;
    while (auto v = h.remove()) out.push_back(*v);
    EXPECT_EQ(out, (std::vector<int>{1, 3, 5, 8}));

    // Elements that never precede one another come out in heap order, not insertion order.
    Heap<char> flat([](const char&, const char&) { return false; });
    for (char c : {'a', 'b', 'c'}) flat.insert(c);
    std::string order;
    while (auto c = flat.remove()) order += *c;
    // With a at the root and b and c below it, removing a moves the last element, c, to the root.
    // Nothing precedes it, so it stays there and leaves before b.
    EXPECT_EQ(order, "acb");

    // An equal element does not displace the root.
    using Node = std::pair<int, int>;  // (depth, tag)
    // The comparator looks at the depth alone, which makes the two nodes equal; the tag shows
    // which one is at the root.
    Heap<Node> nodes([](const Node& a, const Node& b) { return a.first < b.first; });
    nodes.insert({2, 1});
    nodes.insert({2, 2});
    EXPECT_EQ(nodes.head()->second, 1);
}

TEST(HeapTest, MatchesASortedListOnRandomOperations) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        Heap<int> h([](const int& a, const int& b) { return a < b; });
        std::vector<int> ref;  // kept sorted
        for (int op = 0; op < 2000; ++op) {
            // About two operations in three insert, so the heap tends to grow, while the early
            // steps can still remove from an empty one. Drawing from just 50 values makes
            // duplicates common.
            if (rng() % 3 != 0) {
                int v = static_cast<int>(rng() % 50);
                h.insert(v);
                // Inserting at the upper bound keeps the list sorted, so its front is the value
                // the heap must return next.
                ref.insert(std::upper_bound(ref.begin(), ref.end(), v), v);
            } else {
                auto got = h.remove();
                if (ref.empty()) {
                    ASSERT_FALSE(got.has_value());
                } else {
                    ASSERT_EQ(got, ref.front());
                    ref.erase(ref.begin());
                }
            }
            ASSERT_EQ(h.size(), static_cast<int>(ref.size()));
            if (!ref.empty()) {
                ASSERT_EQ(h.head(), ref.front());
            }
        }
    }
}

TEST(DequeueTest, RingBufferLayout) {
    Dequeue<int> q;
    EXPECT_EQ(q.capacity(), 8);
    EXPECT_TRUE(q.isEmpty());
    EXPECT_FALSE(q.removeFirst().has_value());
    EXPECT_FALSE(q.removeLast().has_value());
    q.addFirst(1);
    EXPECT_EQ(q.size(), 1);
    EXPECT_EQ(q.getFirst(), 1);
    EXPECT_EQ(q.getLast(), 1);
    EXPECT_EQ(q.removeFirst(), 1);
    EXPECT_TRUE(q.isEmpty());

    // The eighth element fills the starting capacity of 8, and the queue doubles at once instead
    // of waiting for a ninth. Order must survive the move to the larger buffer.
    Dequeue<int> full;
    for (int i = 0; i < 8; ++i) full.addLast(i);
    EXPECT_EQ(full.capacity(), 16);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(full.get(i), i);
    full.addLast(8);
    EXPECT_EQ(full.getLast(), 8);

    Dequeue<char> mixed;
    // Two additions at the front and one at the back give b, a, c; positions count from the front,
    // wherever the elements lie in the buffer.
    mixed.addFirst('a');
    mixed.addFirst('b');
    mixed.addLast('c');
    EXPECT_EQ(mixed.get(0), 'b');
    EXPECT_EQ(mixed.get(1), 'a');
    EXPECT_EQ(mixed.get(2), 'c');
    EXPECT_EQ(mixed.get(mixed.size() - 1), mixed.getLast());
}

TEST(DequeueTest, PositionsOutsideTheQueueAreRefused) {
    Dequeue<int> q;
    EXPECT_THROW(q.getFirst(), std::out_of_range);
    q.addLast(4);
    q.clear();
    EXPECT_THROW(q.get(0), std::out_of_range);  // no stale element after clear
    q.addLast(5);
    // With one element, position 1 is already outside: set replaces an element and does not
    // append.
    EXPECT_THROW(q.set(1, 9), std::out_of_range);
    q.set(0, 9);
    EXPECT_EQ(q.getFirst(), 9);
}

TEST(DequeueTest, MatchesStdDequeOnRandomOperations) {
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        // Elements are shared pointers, so the comparisons below go through the pointer to the
        // number.
        Dequeue<std::shared_ptr<int>> q;
        std::deque<int> ref;
        for (int op = 0; op < 3000; ++op) {
            int v = static_cast<int>(rng() % 1000);
            // Four outcomes of seven add and two remove, so the queue gains about 860 elements
            // over 3000 operations and grows several times.
            switch (rng() % 7) {
            case 0: case 1: q.addFirst(std::make_shared<int>(v)); ref.push_front(v); break;
            case 2: case 3: q.addLast(std::make_shared<int>(v)); ref.push_back(v); break;
            case 4: {
                auto got = q.removeFirst();
                ASSERT_EQ(got.has_value(), !ref.empty());
                if (!ref.empty()) { ASSERT_EQ(**got, ref.front()); ref.pop_front(); }
                break;
            }
            case 5: {
                auto got = q.removeLast();
                ASSERT_EQ(got.has_value(), !ref.empty());
                if (!ref.empty()) { ASSERT_EQ(**got, ref.back()); ref.pop_back(); }
                break;
            }
            case 6:
                if (!ref.empty()) {
                    int i = static_cast<int>(rng() % ref.size());
                    q.set(i, std::make_shared<int>(v));
                    ref[i] = v;
                }
                break;
            }
            ASSERT_EQ(q.size(), static_cast<int>(ref.size()));
            ASSERT_EQ(q.isEmpty(), ref.empty());
            int cap = q.capacity();
            // A power of two shares no bit with the number below it, as in 16 & 15 = 0. The size
            // must also stay below the capacity, so at least one slot is free after every
            // operation.
            ASSERT_EQ(cap & (cap - 1), 0);
            ASSERT_LT(q.size(), cap);
        }
        for (size_t i = 0; i < ref.size(); ++i) ASSERT_EQ(*q.get(static_cast<int>(i)), ref[i]);
    }
}

}  // namespace
