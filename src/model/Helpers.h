#pragma once
// Small helpers the rules and the screens share: a number as the game prints it, a draw
// from a cumulative table and a search of a list of ids (Main forwards to them).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/Random.h"

// The value in tenths, rounded half up, as the game's texts print amounts (3 gives "30").
inline std::string oneDecimal(double x) { return std::to_string(static_cast<int64_t>(std::floor(x * 10 + 0.5))); }

// The index drawn from a cumulative table of weights at r in [0, 1), or at a fresh random
// value when r is negative; an empty table gives 0.
inline int drawCDF(const std::vector<double>& cdf, double r = -1) {
    if (r < 0) r = kit::random();
    double t = cdf.empty() ? 0 : cdf.back() * r;
    return static_cast<int>(std::lower_bound(cdf.begin(), cdf.end(), t) - cdf.begin());
}

inline bool containsInt(int v, const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
