#pragma once
// Number conversions shared by the game's formulas. Each has defined behaviour for
// every input: values out of range saturate and a value that is not a number gives 0.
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

// The nearest integer, halves upward (2.5 gives 3, -2.5 gives -2), saturating.
inline int32_t roundHalfUp(double x) { return floorToInt32(x + 0.5); }

// a + b, held at the ends of the 32-bit range instead of wrapping.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// a × b, held at the ends of the 32-bit range instead of wrapping.
inline int32_t saturatingMul(int32_t a, int32_t b) {
    int64_t product = int64_t(a) * int64_t(b);
    if (product > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (product < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}
