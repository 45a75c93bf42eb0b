#pragma once
// What a person buys before rounds fought back to back (the tournament), where nothing
// between the rounds heals and no later fight wants the gold: Pizzas, which heal the whole
// team, when a shop open then sells them, else Soulstones, each with at most half the gold.
// Enough for the team to come through both rounds most times, not so much that no round
// is in doubt: from an Evil road's low save, 3 Pizzas won both rounds 32 of 40 and 5 were
// never in doubt; 4 Soulstones won 11 of 40 and 8 won 38.
#include <vector>

namespace rounds_stock {

constexpr int PIZZAS_HELD = 3, SOULSTONES_HELD = 6, GOLD_SHARE = 2;

struct Buy {
    int item = -1;  // the item's row in the catalogue; -1 for nothing
    int count = 0;
};

// The buy, from the prices the open shops ask by item (0 where none sells it), the gold and
// the bag's counts by item. A Pizza the half of the gold pays for none of gives way to
// Soulstones.
Buy choose(const std::vector<int>& prices, int gold, const std::vector<int>& held);

} // namespace rounds_stock
