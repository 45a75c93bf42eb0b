#pragma once
// The order a player lines a team up in, told in battle that a follower "cannot attack as
// it is out of range": the short reaches in front, the long ones behind, and of equal
// reaches the sturdiest (hit points and defence, as the followers window shows them)
// first, to take the front's blows; followers alike in both keep their order.
#include <cstddef>

#include "model/Follower.h"

namespace line_order {

FollowerList shortReachesFirst(FollowerList team);

// The line that lets most of a team strike the foe in front, behind its first `kept`
// followers, who keep their places: place by place, the follower of shortest reach that
// strikes from there (a reach of 1 only from the front, 2 from the second place, ...), of
// equal reaches as shortReachesFirst orders them; those that strike from no place left
// wait at the back in that order, to step up as those before them fall.
FollowerList mostStrike(FollowerList team, size_t kept = 0);

// How many of the line strike the foe in front from where they stand.
size_t striking(const FollowerList& line);

// The short reaches first, as a player lines a team up; but where that leaves more of the
// team striking nothing than striking (three of four told in battle that they "cannot
// attack as it is out of range", the front alone hitting), the line that lets most strike.
FollowerList fewIdle(FollowerList team);

} // namespace line_order
