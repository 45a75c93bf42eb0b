/*
 * Bounds-checked lookups and whole-number division give a count that is not negative.
 */
#include "ShopCount.h"

#include <algorithm>
#include <cstddef>

namespace shop_count {

int at(const std::vector<int>& by, int item) {
    return item >= 0 && static_cast<size_t>(item) < by.size() ? by[static_cast<size_t>(item)] : 0;
}

int affordable(const std::vector<int>& prices, int gold, const std::vector<int>& held, int item, int upTo, int goldShare) {
    const int price = at(prices, item);
    if (price <= 0) return 0;
    // With 100 gold, a share of 2 and a price of 15, 50 / 15 pays for 3.
    return std::max(0, std::min(upTo - at(held, item), gold / goldShare / price));
}

} // namespace shop_count
