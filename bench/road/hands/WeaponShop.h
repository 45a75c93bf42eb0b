#pragma once
// A weapon bought at a world-map shop as a player buys one, headless: the shop's "Buy"
// for equipment, the weapon's row clicked, the "Buy" under its details, the quantity
// window's "Buy" for one, the list closed with Escape, back on a quiet map. The frames are
// stepped here; every wait is bounded.
#include <vector>

#include "ReachArms.h"
#include "frame/FrameHarness.h"
#include "map/MapShop.h"

class WeaponShop {
public:
    static constexpr int WEAPONS = 1;  // the shops' category of equipment
    static constexpr int LEAD_LIMIT = 24 * 30;
    static constexpr int READ_FRAMES = 8;

    explicit WeaponShop(FrameHarness& harness) : harness_(harness) {}

    // What the shops shown on the map sell, at their prices.
    static std::vector<reach_arms::Offer> forSale();

    // One of the weapon bought, on a quiet world map; whether it was.
    bool buy(int weapon);

private:
    FrameHarness& harness_;  // outlives this: the program owns both

    static map::MapShop* seller(int weapon);

    template <class T>
    static T* top();

    template <class T>
    T* until();

    void click(kit::DisplayObject& target, double x, double y);
};
