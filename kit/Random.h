#pragma once
// The one source of uniform random numbers that every part of the game draws from.
// Seeded from the clock at start; tests and benchmarks seed it to replay exactly.
#include <cstdint>

namespace kit {

class Random {
public:
    // A number in [0, 1).
    static double next();
    static void seed(uint64_t s);
    // Seeds from the wall clock and the process (the default at start).
    static void seedFromClock();
};

// Shorthand for Random::next().
inline double random() { return Random::next(); }

} // namespace kit
