/*
 * Looks for a hotbar spell costing strictly more than the pool: with 9 mana, 10 counts and 9 does
 * not.
 */
#include "DimmedSpells.h"

#include <algorithm>

namespace dimmed_spells {

bool anyDimmed(const std::vector<int32_t>& hotbar, const std::vector<int>& mana, int pool) {
    return std::any_of(hotbar.begin(), hotbar.end(), [&](int32_t entry) {
        // Testing against Convert first keeps negative entries from being cast to an index.
        return entry > CONVERT && static_cast<size_t>(entry) < mana.size() && mana[static_cast<size_t>(entry)] > pool;
    });
}

} // namespace dimmed_spells
