#pragma once
// How a follower fares against a foe's kinds by the type table the game shows ("The attack
// is very effective against ..."): how well its own attacks hit them, and how hard theirs
// hit it. A player who has watched a side's followers burn or shrug off its blows fields
// those that hit hard and are hit lightly.
#include <vector>

#include "model/Follower.h"
#include "model/FollowerType.h"

namespace type_worth {

using Kinds = std::vector<const FollowerType*>;

// How the follower's best attack fares against the kinds, on average: the type table's
// factor of each switched-on skill that strikes; 1 for no kinds known or no attack.
double dealt(const Follower& f, const Kinds& foes);

// How hard the kinds' attacks hit the follower, on average: each kind's striking skills
// that a foe of the follower's level has, by the type table against the follower's kind
// (a weapon's hit counted as it lands, its type unknown); 1 for no kinds known.
double taken(const Follower& f, const Kinds& foes);

} // namespace type_worth
