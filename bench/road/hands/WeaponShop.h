#pragma once
// A weapon bought at a world-map shop as a player buys one, headless: the shop's "Buy"
// for equipment, the weapon's row clicked, the "Buy" under its details, the quantity
// window's "Buy" for one, the list closed with Escape, back on a quiet map. The frames are
// stepped here; every wait is bounded.
#include <vector>

#include "ReachArms.h"
#include "ShopScreens.h"
#include "frame/FrameHarness.h"
#include "map/MapShop.h"

class WeaponShop {
public:
    static constexpr int WEAPONS = 1;  // the shops' category of equipment

    explicit WeaponShop(FrameHarness& harness) : harness_(harness), screens_(harness) {}

    // What the shops shown on the map sell, at their prices.
    static std::vector<reach_arms::Offer> forSale();

    // One of the weapon bought, on a quiet world map; whether it was.
    bool buy(int weapon);

private:
    FrameHarness& harness_;  // outlives this: the program owns both
    ShopScreens screens_;
};
