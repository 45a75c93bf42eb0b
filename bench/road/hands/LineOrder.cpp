/*
 * Orders a team by reach so that its members can strike from where they stand. A follower strikes
 * when its reach is greater than its place, counted from 0. fewIdle tries the plain order first
 * and falls back on mostStrike, keeping that line only if more strike.
 */
#include "LineOrder.h"

#include <algorithm>
#include <cstddef>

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

FollowerList mostStrike(FollowerList team, size_t kept) {
    const auto split = team.begin() + static_cast<std::ptrdiff_t>(std::min(kept, team.size()));
    FollowerList line(team.begin(), split);
    FollowerList rest = shortReachesFirst(FollowerList(split, team.end()));
    for (;;) {
        const auto strikes = std::find_if(rest.begin(), rest.end(), [&](const FollowerPtr& f) {
            return f->getRange() > static_cast<int>(line.size());
        });
        // Reaches 1, 1, 2, 3 become 1, 2, 3, 1: the second 1 strikes from no later place, so it
        // waits behind.
        if (strikes == rest.end()) break;
        line.push_back(*strikes);
        rest.erase(strikes);
    }
    line.insert(line.end(), rest.begin(), rest.end());
    return line;
}

size_t striking(const FollowerList& line) {
    size_t count = 0;
    for (size_t place = 0; place < line.size(); ++place) count += line[place]->getRange() > static_cast<int>(place);
    return count;
}

FollowerList fewIdle(FollowerList team) {
    FollowerList line = shortReachesFirst(std::move(team));
    const size_t strike = striking(line);
    // In the order 1, 1, 2, 3 only the front strikes, three idle against one, so mostStrike is
    // tried.
    if (line.size() - strike <= strike) return line;
    FollowerList most = mostStrike(line);
    return striking(most) > strike ? most : line;
}

} // namespace line_order
