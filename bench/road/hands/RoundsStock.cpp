#include "RoundsStock.h"

#include <algorithm>

#include "InventoryItems.h"

namespace rounds_stock {

namespace {

int at(const std::vector<int>& by, int item) {
    return item >= 0 && static_cast<size_t>(item) < by.size() ? by[static_cast<size_t>(item)] : 0;
}

// How many of the item, up to `upTo` held, the gold's share pays for at the price.
int count(const std::vector<int>& prices, int gold, const std::vector<int>& held, int item, int upTo) {
    const int price = at(prices, item);
    if (price <= 0) return 0;
    return std::max(0, std::min(upTo - at(held, item), gold / GOLD_SHARE / price));
}

} // namespace

Buy choose(const std::vector<int>& prices, int gold, const std::vector<int>& held) {
    using namespace inventory_items;
    // A team whose bag already holds what it needs buys nothing else.
    if (at(held, PIZZA) >= PIZZAS_HELD || at(held, SOULSTONE) >= SOULSTONES_HELD) return {};
    if (const int pizzas = count(prices, gold, held, PIZZA, PIZZAS_HELD); pizzas > 0) return {PIZZA, pizzas};
    if (const int stones = count(prices, gold, held, SOULSTONE, SOULSTONES_HELD); stones > 0) return {SOULSTONE, stones};
    return {};
}

} // namespace rounds_stock
