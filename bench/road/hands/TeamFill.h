#pragma once
// The team a newcomer fields between battles: those who would not fight step back among
// the reserves (one always stays), and the team goes back to the size the walk keeps it at,
// where a reserve that stepped in for a fallen member during a battle joined its end; then
// reserves fill what is short, those that fight before those set aside.
#include <cstddef>
#include <functional>

#include "model/Follower.h"

namespace newcomer_walk {

using Pick = std::function<bool(const FollowerPtr&)>;

// `fights`: fielded by choice; `joins`: fielded when the team is short otherwise.
void fillTeam(FollowerList& team, FollowerList& reserves, size_t size, const Pick& fights, const Pick& joins);

} // namespace newcomer_walk
