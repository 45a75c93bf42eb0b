#pragma once
// When a person breaks a Mana Charge (or a Heavy Charge) from the bag in a story fight: at
// a look that finds nothing worth casting among the spells shown lit, while a spell of the
// hotbar shows dimmed for want of mana, as a person whose strong spells have gone dark
// reaches for the bag rather than stand by with a cheap curse lit that every foe already
// bears. Not only once every spell shows dimmed: an Evil deity at the tournament's second
// round, begun with 9 of its 49 mana after the first, cast a Curse and a Plague and then
// nothing more for the rest of the round, with 45 Mana Charges in the bag (its team won
// both rounds 19 of 40 from the road's save; breaking a charge so, 33).
#include <cstdint>
#include <vector>

namespace dimmed_spells {

constexpr int32_t CONVERT = 0;  // the hotbar's Convert, lit or not by other rules

// Whether a spell of the hotbar (entries above Convert; items are below it) costs more
// than the deity's pool holds, `mana` giving each spell's cost by its entry.
bool anyDimmed(const std::vector<int32_t>& hotbar, const std::vector<int>& mana, int pool);

} // namespace dimmed_spells
