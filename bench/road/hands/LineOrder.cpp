#include "LineOrder.h"

#include <algorithm>

namespace line_order {

namespace {

double sturdiness(const Follower& f) { return f.max_hp() + f.def(); }

} // namespace

FollowerList shortReachesFirst(FollowerList team) {
    std::stable_sort(team.begin(), team.end(), [](const FollowerPtr& a, const FollowerPtr& b) {
        if (a->getRange() != b->getRange()) return a->getRange() < b->getRange();
        return sturdiness(*a) > sturdiness(*b);
    });
    return team;
}

} // namespace line_order
