#pragma once
// The weapons a player hands out before a story fight to the followers told in battle
// that they "cannot attack as it is out of range": a follower whose "Current Range" does
// not pass the followers before it, and that can hold a weapon of longer reach (a pole
// arm, a bow), is given the one that lets it strike from where it stands, or from as near
// as any does: one it holds already (its weapon window's choice), else one from the bag,
// else one the shops sell, within what is left of the gold set aside for it. Of weapons
// that reach as far, one already owned goes before one bought, then the one that hits
// hardest. A follower that strikes already, or that no weapon helps, is left as it is.
#include <cstddef>
#include <vector>

#include "model/Follower.h"

namespace reach_arms {

enum class From { Held, Bag, Shop };

struct Offer {
    int weapon;  // its row in the weapon catalogue
    int price;
};

struct Arming {
    size_t place;      // the follower's place in the line
    int weapon;        // its row in the weapon catalogue
    From from;
    int heldIndex;     // for a weapon held already, its entry in the follower's list
};

// The follower's reach were its selected weapon of that kind (1 melee, 2 ranged) one of
// that reach, as getRange counts it.
int reachWith(const Follower& f, int kind, int range);

// What each follower of the line who strikes from nowhere where it stands is given:
// `bag` counts the weapons owned per catalogue row, `forSale` what the shops sell, and
// `budget` the gold that may go on them.
std::vector<Arming> choose(const FollowerList& line, std::vector<int> bag, const std::vector<Offer>& forSale, int budget);

} // namespace reach_arms
