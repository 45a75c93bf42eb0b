// What the road's hands buy to eat before a story fight: Apples with at most half the
// gold, the Grapes the casters want, then Meat with whatever the gold still pays for.
#include <gtest/gtest.h>

#include <vector>

#include "FoodBasket.h"

namespace {

using food_basket::APPLE;
using food_basket::GRAPE;
using food_basket::MEAT;

std::vector<int> items(int apples, int grapes, int meat) {
    std::vector<int> v(MEAT + 1, 0);
    v[APPLE] = apples, v[GRAPE] = grapes, v[MEAT] = meat;
    return v;
}

TEST(FoodBasketTest, MeatFromTheGoldTheApplesAndGrapesLeave) {
    const std::vector<int> prices = items(5, 5, 20);
    struct Case {
        const char* what;
        int gold;
        std::vector<int> held, prices;
        food_basket::Wants wants;
        int apples, grapes, meat;
    };
    const Case cases[] = {
        {"under 80 gold once the Apples are bought, a Meat still", 120, items(0, 0, 0), prices, {true, 5}, 12, 5, 1},
        {"gold for everything", 500, items(0, 0, 0), prices, {true, 5}, 20, 5, 2},
        {"the Grapes before the Meat when gold is short", 50, items(0, 0, 0), prices, {true, 5}, 5, 5, 0},
        {"only what is short of the counts held", 500, items(20, 2, 1), prices, {true, 5}, 0, 3, 1},
        {"no Apples where they are not worth it", 61, items(11, 5, 0), prices, {false, 5}, 0, 0, 2},
        {"no shop sells Meat", 500, items(0, 0, 0), items(5, 5, 0), {true, 0}, 20, 0, 0},
    };
    for (const Case& c : cases) {
        const auto basket = food_basket::fill(c.gold, c.held, c.prices, c.wants);
        EXPECT_EQ(basket.apples, c.apples) << c.what;
        EXPECT_EQ(basket.grapes, c.grapes) << c.what;
        EXPECT_EQ(basket.meat, c.meat) << c.what;
    }
}

}  // namespace
