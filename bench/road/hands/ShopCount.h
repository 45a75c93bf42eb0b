#pragma once
// How many of an item a player buys at the shops in sight: the counts held and the prices
// asked, by the item's row in the catalogue (0 where none sells it), as the hands that
// stock up before a story fight or the tournament read them.
#include <vector>

namespace shop_count {

// The entry of `by` for the item; 0 for a row it does not hold.
int at(const std::vector<int>& by, int item);

// How many of the item, up to `upTo` held, at most 1/`goldShare` of the gold pays for; 0
// where no shop sells it.
int affordable(const std::vector<int>& prices, int gold, const std::vector<int>& held, int item, int upTo, int goldShare);

} // namespace shop_count
