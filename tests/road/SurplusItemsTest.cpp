// What the road's hands sell when the gold cannot pay for a rope before a walled quest:
// only piles of what they never use, a few of each kept, the piles worth most first, no
// more pieces than the gold short calls for.
#include <gtest/gtest.h>

#include <vector>

#include "InventoryItems.h"
#include "SurplusItems.h"

using surplus_items::KEPT;
using surplus_items::plan;
using surplus_items::Sale;

namespace {

constexpr int GRAPE = 1, LANTERN = 3, ROPE = 6, PEAR = 28, ITEMS = 31;

// Counts and prices by item, all others none held and 10 gold a piece.
std::vector<int> held(std::initializer_list<std::pair<int, int>> pieces) {
    std::vector<int> counts(ITEMS, 0);
    for (auto [item, count] : pieces) counts[static_cast<size_t>(item)] = count;
    return counts;
}

std::vector<int> prices(std::initializer_list<std::pair<int, int>> odd = {}) {
    std::vector<int> p(ITEMS, 10);
    for (auto [item, price] : odd) p[static_cast<size_t>(item)] = price;
    return p;
}

} // namespace

TEST(SurplusItemsTest, SellsTheRichestSparePilesUntilTheGoldIsMet) {
    struct Case {
        const char* what;
        std::vector<int> counts;
        std::vector<int> prices;
        int shortBy;
        std::vector<Sale> sales;
    };
    const std::vector<Case> cases{
        {"the pile worth most first, no more than the gold calls for", held({{GRAPE, 40}, {PEAR, 30}}),
         prices({{GRAPE, 2}, {PEAR, 20}}), 150, {{PEAR, 8}}},
        {"the next pile once the first is down to what is kept", held({{GRAPE, 40}, {PEAR, 10}}),
         prices({{GRAPE, 2}, {PEAR, 20}}), 150, {{PEAR, 5}, {GRAPE, 25}}},
        {"too little to sell: all the spare, short of the gold", held({{LANTERN, KEPT + 2}}), prices(), 500, {{LANTERN, 2}}},
        {"what the hands use is never sold", held({{ROPE, 30}, {inventory_items::APPLE, 50}, {inventory_items::MANA_CHARGE, 60}}),
         prices(), 100, {}},
        {"nothing short, nothing sold", held({{PEAR, 50}}), prices(), 0, {}},
        {"what the shop does not buy stays", held({{PEAR, 50}}), prices({{PEAR, 0}}), 100, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(plan(c.counts, c.prices, c.shortBy), c.sales) << c.what;
}
