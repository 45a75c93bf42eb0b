/*
 * Sets the team by moving followers between the two lists in place: each one leaving a list joins
 * the end of the other, so none is lost or doubled.
 */
#include "TeamFill.h"

namespace newcomer_walk {

namespace {

void standDown(FollowerList& team, FollowerList& reserves, const Pick& fights) {
    for (auto it = team.begin(); it != team.end();) {
        // When nobody in the team would fight, members leave from the front, so the rearmost is
        // the one who stays.
        if (fights(*it) || team.size() == 1) {
            ++it;
            continue;
        }
        reserves.push_back(*it);
        it = team.erase(it);
    }
}

void fillFrom(FollowerList& team, FollowerList& reserves, size_t size, const Pick& joins) {
    for (auto it = reserves.begin(); it != reserves.end() && team.size() < size;) {
        if (!joins(*it)) {
            ++it;
            continue;
        }
        team.push_back(*it);
        it = reserves.erase(it);
    }
}

} // namespace

void fillTeam(FollowerList& team, FollowerList& reserves, size_t size, const Pick& fights, const Pick& joins) {
    standDown(team, reserves, fights);
    while (team.size() > size) {  // those who stepped in last
        reserves.push_back(team.back());
        team.pop_back();
    }
    fillFrom(team, reserves, size, fights);
    fillFrom(team, reserves, size, joins);
}

} // namespace newcomer_walk
