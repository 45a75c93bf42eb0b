// The slot order worked out piece by piece: the same as a stable sort, newest first, for
// folders of one run, of runs merged pass after pass, and of a last run cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "shell/SlotOrder.h"

TEST(SlotOrder, OrdersAsAStableSortNewestFirstWhateverTheSize) {
    constexpr size_t RUN = SlotOrder::KEYS_A_PIECE;
    std::mt19937 random(7);
    for (size_t n : {size_t(0), size_t(1), RUN, RUN + 1, 2 * RUN, 5 * RUN + 37}) {
        // Few distinct times: most slots share theirs with many others, far apart in the listing.
        std::vector<int64_t> times(n);
        for (auto& t : times) t = int64_t(random() % 16) * 1000000000;
        SlotOrder order;
        for (int64_t t : times) order.add(t);
        size_t pieces = 0;
        while (!order.orderMore()) ASSERT_LT(++pieces, 10 * n / RUN + 10) << n;

        std::vector<size_t> expected(n);
        std::iota(expected.begin(), expected.end(), size_t(0));
        std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) { return times[a] > times[b]; });
        std::vector<size_t> got(n);
        for (size_t i = 0; i < n; ++i) got[i] = order.at(i);
        EXPECT_EQ(got, expected) << n << " slots";
    }
}
