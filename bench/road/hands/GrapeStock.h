#pragma once
// How many Grapes a person carries into a story fight for the followers that pay their
// skills from their own mana: enough to fill such a caster's pool once (a Grape gives two
// mana, a caster holds about ten), for one who has watched a caster stand idle out of mana
// at the end of a fight while the deity's own pool ran dry keeping it up (a Good Glade
// Archer team at Amber Isle from its middle save, its Thorn Sprite the one caster, drew 5
// of 40 with the one Grape its bag held, 1 with 6 and none with 10).
#include "model/Follower.h"

namespace grape_stock {

constexpr int GRAPES_A_CASTER = 5;

// The mana of the cheapest skill the follower uses that it pays from its own mana; 0 when
// it pays none so.
int cheapestOwnSkill(const Follower& f);

// Whether the follower pays for a skill it uses from its own mana.
bool paysOwnMana(const Follower& f);

// The Grapes held for this team: GRAPES_A_CASTER for each follower that pays its own mana.
int held(const FollowerList& team);

} // namespace grape_stock
