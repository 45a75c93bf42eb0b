#include "ReachWorth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace reach_worth {

double share(const Follower& f, size_t place) {
    const int beyond = static_cast<int>(place) + 1 - std::max(0, static_cast<int>(f.getRange()));
    return beyond <= 0 ? 1 : std::pow(OUT_OF_REACH, beyond);
}

double worth(const FollowerList& line, Strength strength) {
    double total = 0;
    for (size_t place = 0; place < line.size(); ++place) total += strength(*line[place]) * share(*line[place], place);
    return total;
}

int swapForWorth(FollowerList& team, FollowerList& reserves, Strength strength, LineUp lineUp, const Member& stays,
                 const Member& fights) {
    int swaps = 0;
    for (;;) {
        double best = worth(lineUp(team), strength);
        size_t out = team.size(), in = reserves.size();
        for (size_t i = 0; i < team.size(); ++i) {
            if (stays(team[i])) continue;
            for (size_t j = 0; j < reserves.size(); ++j) {
                if (!fights(reserves[j])) continue;
                std::swap(team[i], reserves[j]);
                if (const double w = worth(lineUp(team), strength); w > best) best = w, out = i, in = j;
                std::swap(team[i], reserves[j]);
            }
        }
        if (out == team.size()) return swaps;
        std::swap(team[out], reserves[in]);
        ++swaps;
    }
}

} // namespace reach_worth
