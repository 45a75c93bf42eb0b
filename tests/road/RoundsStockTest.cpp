// What the road's hands buy before rounds fought back to back: Pizzas where sold, else
// Soulstones, up to a few held, with at most half the gold; nothing once the bag holds enough.
#include <gtest/gtest.h>

#include <vector>

#include "InventoryItems.h"
#include "RoundsStock.h"

using namespace inventory_items;
using rounds_stock::choose;

namespace {

constexpr int ITEMS = 31, PIZZA_PRICE = 250, STONE_PRICE = 150;

// Builds a list indexed by item number, used for prices and for the bag alike: an item left out
// stays 0, which means not sold in the one and none held in the other. Item numbers must stay
// below ITEMS, as the write is unchecked.
std::vector<int> by(std::initializer_list<std::pair<int, int>> pairs) {
    std::vector<int> out(ITEMS, 0);
    for (auto [item, n] : pairs) out[static_cast<size_t>(item)] = n;
    return out;
}

struct Case {
    const char* what;
    std::vector<int> prices;
    int gold;
    std::vector<int> held;
    // An item of -1 with a count of 0 expects no purchase.
    int item, count;
};

} // namespace

TEST(RoundsStockTest, BuysEnoughForBothRoundsNeverAWalkover) {
    const auto both = by({{PIZZA, PIZZA_PRICE}, {SOULSTONE, STONE_PRICE}});
    const auto stones = by({{SOULSTONE, STONE_PRICE}});
    // Half of 1000 is 500, two pizzas at 250; half of 400 is 200, too little for a pizza but
    // enough for one stone at 150; half of 1787 is 893, five stones for 750, a sixth needing 900.
    const Case cases[] = {
        {"pizzas where sold", both, 5000, by({}), PIZZA, 3},
        {"pizzas topped up to three", both, 5000, by({{PIZZA, 1}}), PIZZA, 2},
        {"half the gold pays for two pizzas only", both, 1000, by({}), PIZZA, 2},
        {"a pizza half the gold cannot pay for gives way to stones", both, 400, by({}), SOULSTONE, 1},
        {"stones where no pizza is sold", stones, 1787, by({}), SOULSTONE, 5},
        {"stones topped up to six", stones, 5000, by({{SOULSTONE, 4}}), SOULSTONE, 2},
        {"six stones held: nothing", both, 5000, by({{SOULSTONE, 6}}), -1, 0},
        {"three pizzas held: nothing", both, 5000, by({{PIZZA, 3}}), -1, 0},
        {"neither sold", by({}), 5000, by({}), -1, 0},
        {"no gold", stones, 0, by({}), -1, 0},
    };
    for (const auto& c : cases) {
        const auto buy = choose(c.prices, c.gold, c.held);
        EXPECT_EQ(buy.item, c.item) << c.what;
        EXPECT_EQ(buy.count, c.count) << c.what;
    }
}
