/*
 * An Apple's fixed 3 points are weighed against a tenth of maximum health: 30 passes, 31 does not.
 */
#include "AppleWorth.h"

#include <algorithm>

namespace apple_worth {

bool worthADrop(const Follower& f) { return RESTORES >= WORTH * f.max_hp(); }

bool stockUp(bool healLearnt, const FollowerList& team) {
    return !healLearnt || std::any_of(team.begin(), team.end(), [](const FollowerPtr& f) { return f && worthADrop(*f); });
}

} // namespace apple_worth
