// Where a newcomer trains next: a place whose last battle paid each follower a point of
// experience or less, or was lost, is passed over while another open place is not known to
// pay so little; when every open place pays so little, or none has been fought in, none is.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "PlacesPaid.h"

using newcomer_walk::PlacesPaid;

namespace {

const std::vector<int> PLACES{1, 2, 3};
constexpr int LOST = 0;  // what a lost battle pays

struct Case {
    const char* what;
    std::vector<std::pair<int, int>> battles;  // place and the experience each follower gained, in order
    std::set<int> closed;                      // places holding nothing more to reach
    int place;
    bool passedOver;
};

TEST(PlacesPaidTest, PassesOverAPoorPlaceOnlyForOneNotKnownToPaySoLittle) {
    const std::vector<Case> cases{
        {"nothing fought yet", {}, {}, 1, false},
        {"one point, the others unknown", {{1, 1}}, {}, 1, true},
        {"nothing at all", {{1, 0}}, {}, 1, true},
        {"a lost battle", {{1, LOST}}, {}, 1, true},
        {"two points is worth staying for", {{1, 2}}, {}, 1, false},
        {"the last battle counts, not the best", {{1, 5}, {1, 1}}, {}, 1, true},
        {"nor the worst", {{1, 1}, {1, 3}}, {}, 1, false},
        {"every place poor", {{1, 1}, {2, 1}, {3, 0}}, {}, 1, false},
        {"one place still pays", {{1, 1}, {2, 1}, {3, 4}}, {}, 1, true},
        {"the paying place is the one asked about", {{1, 1}, {2, 1}, {3, 4}}, {}, 3, false},
        {"the others unknown but closed", {{1, 1}}, {2, 3}, 1, false},
        {"a closed place that paid well", {{1, 1}, {2, 1}, {3, 6}}, {3}, 1, false},
    };
    for (const auto& c : cases) {
        PlacesPaid paid;
        for (auto [place, share] : c.battles) paid.paid(place, share);
        auto open = [&](int p) { return !c.closed.count(p); };
        EXPECT_EQ(paid.passOver(c.place, PLACES, open), c.passedOver) << c.what;
    }
}

} // namespace
