#pragma once
// Whether the road's hands should train on until the deity catches up: a follower above
// the deity's level won't fight for it, and a player who reads so after a battle trains
// the deity up rather than leave behind a follower worth a place in the team.
#include <functional>
#include <vector>

#include "model/Follower.h"

namespace outgrown {

// The strength a player weighs a follower by.
using Strength = std::function<double(const Follower&)>;

// True when a follower of `team` or `reserves` stands above `deityLevel` (stored levels)
// and is either of kind `firstKind` (the first follower, kept whatever its strength) or
// stronger than the weakest member of the team who still fights: one a player would field.
bool waitsForDeity(const FollowerList& team, const FollowerList& reserves, int deityLevel, int firstKind,
                   const Strength& strength);

}  // namespace outgrown
