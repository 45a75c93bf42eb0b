#include "FoodBasket.h"

#include <algorithm>
#include <cstddef>

namespace food_basket {

namespace {

int at(const std::vector<int>& v, int row) { return static_cast<size_t>(row) < v.size() ? v[static_cast<size_t>(row)] : 0; }

// Up to `wanted` held of the item, with at most 1/share of the gold; the gold spent taken off.
int buy(int& gold, int item, int wanted, int share, const std::vector<int>& held, const std::vector<int>& prices) {
    const int price = at(prices, item);
    if (price <= 0 || wanted <= at(held, item)) return 0;
    const int count = std::min(wanted - at(held, item), gold / price / share);
    gold -= count * price;
    return count;
}

} // namespace

Basket fill(int gold, const std::vector<int>& held, const std::vector<int>& prices, const Wants& wants) {
    Basket basket;
    if (wants.apples) basket.apples = buy(gold, APPLE, APPLES_HELD, APPLE_GOLD_SHARE, held, prices);
    basket.grapes = buy(gold, GRAPE, wants.grapes, 1, held, prices);
    if (wants.meat) basket.meat = buy(gold, MEAT, MEAT_HELD, 1, held, prices);
    return basket;
}

} // namespace food_basket
