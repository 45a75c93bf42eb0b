#pragma once
// An item bought at a world-map shop as a player stocks up, headless: the shop's "Buy"
// for items, the item's row dragged into view and clicked, the quantity window's spinner raised to the count
// and its "Buy" clicked, the list closed with Escape, back on a quiet map. It buys only
// when a shop on the map stocks the item and fewer than a count are held, up to the
// count wanted, and never more than a share of the gold pays for (but for a least count
// held, which any gold buys). When the gold pays for none of the least count, the bag's
// surplus (SurplusItems.h) is sold there first, through the shop's "Sell" list as a player
// sells, for the price of the count wanted. The frames are
// stepped here; every wait is bounded.
#include <vector>

#include "ShopScreens.h"
#include "frame/FrameHarness.h"
#include "map/MapShop.h"

class ItemShop {
public:
    static constexpr int ITEMS = 0;  // the shops' category of items

    struct Stock {
        int item;       // the item's row in the catalogue
        int wanted;     // held once bought
        int below;      // bought only while fewer than this are held
        int goldShare;  // at most 1/goldShare of the gold spent
        int least = 0;  // held at least, whatever the share, as far as the gold goes
    };

    ItemShop(FrameHarness& harness, const Stock& stock) : harness_(harness), screens_(harness), stock_(stock) {}

    // The item bought up to the count wanted on a quiet world map, when a shop on it
    // sells it; how many were bought (0 when none were needed or none could be had).
    int stockUp();

    // The price of each item at the shops shown on the map, by item; 0 where none sells it.
    static std::vector<int> prices();

private:
    FrameHarness& harness_;  // outlives this: the program owns both
    ShopScreens screens_;
    Stock stock_;

    // A shop shown on the map that sells the item, or null.
    static map::MapShop* seller(int item) { return ShopScreens::seller(ITEMS, item); }

    // The bag's surplus sold for that much gold more than is held; the gold the sales brought.
    int raise(map::MapShop& shop, int gold);

    // The quantity window on top raised to the count and confirmed; the count it took.
    int confirmCount(int count);

};
