#include "FoodBasket.h"

#include "ShopCount.h"

namespace food_basket {

namespace {

// Up to `wanted` held of the item, with at most 1/share of the gold; the gold spent taken off.
int buy(int& gold, int item, int wanted, int share, const std::vector<int>& held, const std::vector<int>& prices) {
    const int count = shop_count::affordable(prices, gold, held, item, wanted, share);
    gold -= count * shop_count::at(prices, item);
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
