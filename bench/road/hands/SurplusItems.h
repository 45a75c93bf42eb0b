#pragma once
// The items a player sells when the gold falls short of something wanted (the ropes that
// are the only way out of a walled quest): the piles of what the road's hands never reach
// for, beyond a few of each kept, the piles worth most first, and only as many pieces as
// the gold short calls for.
#include <vector>

namespace surplus_items {

constexpr int KEPT = 5;  // pieces of each item kept whatever the gold wants

struct Sale {
    int item;   // the item's row in the catalogue
    int count;  // pieces sold
    bool operator==(const Sale&) const = default;
};

// Whether the item may go: the hands never use it (in battle, in a quest or on the team).
bool mayGo(int item);

// What to sell for `shortBy` gold, from the pieces held (`counts`, by item) at what the shop
// pays for one (`prices`, by item; 0 for what it does not buy). The sales may come short of
// the gold when too little may go.
std::vector<Sale> plan(const std::vector<int>& counts, const std::vector<int>& prices, int shortBy);

} // namespace surplus_items
