#pragma once
// Number conversions shared by the core model's formulas.
#include <cmath>
#include <cstdint>
#include <limits>

// Truncates toward zero into 32 bits; a value out of range is clamped and a value
// that is not a number gives 0, so no formula can produce undefined behaviour.
inline int32_t toInt32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// floor(x), then truncated into 32 bits.
inline int32_t floorToInt32(double x) { return toInt32(std::floor(x)); }
