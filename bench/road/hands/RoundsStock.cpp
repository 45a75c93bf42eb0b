#include "RoundsStock.h"

#include "InventoryItems.h"
#include "ShopCount.h"

namespace rounds_stock {

Buy choose(const std::vector<int>& prices, int gold, const std::vector<int>& held) {
    using namespace inventory_items;
    using shop_count::at;
    auto count = [&](int item, int upTo) { return shop_count::affordable(prices, gold, held, item, upTo, GOLD_SHARE); };
    // A team whose bag already holds what it needs buys nothing else.
    if (at(held, PIZZA) >= PIZZAS_HELD || at(held, SOULSTONE) >= SOULSTONES_HELD) return {};
    if (const int pizzas = count(PIZZA, PIZZAS_HELD); pizzas > 0) return {PIZZA, pizzas};
    if (const int stones = count(SOULSTONE, SOULSTONES_HELD); stones > 0) return {SOULSTONE, stones};
    return {};
}

} // namespace rounds_stock
