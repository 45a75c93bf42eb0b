#pragma once
// The order a player lines a team up in, told in battle that a follower "cannot attack as
// it is out of range": the short reaches in front, the long ones behind, and of equal
// reaches the sturdiest (hit points and defence, as the followers window shows them)
// first, to take the front's blows; followers alike in both keep their order.
#include "model/Follower.h"

namespace line_order {

FollowerList shortReachesFirst(FollowerList team);

} // namespace line_order
