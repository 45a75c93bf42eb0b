#pragma once
// Who a player sends in from the reserves on a party screen before a fight that follows
// another (the tournament's second round): the reserve with most hit points left in for
// the team's follower with fewest, one swap at a time, while the reserve fights for the
// deity (not above its level) and is no help far below a follower who still stands. A
// fallen follower the bag's Soulstones will bring back in the fight (the strongest
// fallen, one a stone, as the fight takes them) counts as standing with the half of its
// health a stone gives: a person with stones in the bag keeps the strongest fallen in the
// team and raises them in the fight, rather than field reserves fifteen levels and more
// below them (an Evil road's fallen LVL 35-38 followers gave way to its LVL 5-23 ones).
#include <cstddef>
#include <optional>

#include "model/Follower.h"

namespace stand_ins {

constexpr int FAR_BELOW = 5;  // levels below a standing follower that make a reserve no help in its place

// One swap on the screen: the reserve at that place in for the team's follower at that place.
struct Swap {
    size_t reserve, member;
    bool operator==(const Swap&) const = default;
};

// The next swap a player makes, or none once the team is as it will fight.
std::optional<Swap> next(const FollowerList& team, const FollowerList& reserves, int deityLevel, int soulstones);

} // namespace stand_ins
