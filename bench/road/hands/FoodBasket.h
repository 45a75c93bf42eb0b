#pragma once
// What a player buys to eat in a story fight, in the order a newcomer fills the basket:
// Apples for the hotbar up to APPLES_HELD with at most half the gold (while they are worth
// it, AppleWorth.h), then Grapes for the followers that pay their skills from their own
// mana (GrapeStock.h), then a Meat or two for the whole team with what the gold still
// pays for, as the newcomers watched bought Meat before the first island's rival. Meat
// held back to a quarter of the gold before the Grapes left a team of less than 80 gold
// with none (a Good Glade Archer team at Amber Isle from its low save, 61 gold left and
// no Meat, won 5 of 40 fights, with two Meat 13).
#include <vector>

#include "InventoryItems.h"

namespace food_basket {

using inventory_items::APPLE, inventory_items::GRAPE, inventory_items::MEAT;
constexpr int APPLES_HELD = 20, APPLE_GOLD_SHARE = 2;
constexpr int MEAT_HELD = 2;

struct Wants {
    bool apples = false;  // whether Apples are worth buying for this team
    int grapes = 0;       // the Grapes held for it
    bool meat = true;
};

struct Basket {
    int apples = 0, grapes = 0, meat = 0;  // how many of each are bought
};

// What `gold` buys of what is wanted: `held` counts the bag's items and `prices` their
// price at the shops in sight, by row (0 where none sells one).
Basket fill(int gold, const std::vector<int>& held, const std::vector<int>& prices, const Wants& wants);

} // namespace food_basket
