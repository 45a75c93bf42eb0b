#pragma once
// What using each item does: the use functions of item ids 0 to 30, on one
// follower, the active team, the deity's mana, the enemy side, the map and the story.
#include <vector>

#include "Item.h"

class ItemUses {
public:
    // The use function of every id, in id order.
    static std::vector<Item::UseFunc> table();
};
