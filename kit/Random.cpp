/*
 * Draws uniform doubles from one process-wide generator, created and clock-seeded on first use;
 * reseeding replaces all four state words, so an equal seed replays the same sequence.
 */
#include "kit/Random.h"

#include <chrono>
#include <unistd.h>

namespace kit {
namespace {

// xoshiro256** seeded through splitmix64: fast, small, and good enough for a game.
struct State {
    uint64_t s[4];
    State() { seedWith(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ (uint64_t(getpid()) << 32)); }
    // Mixing a running counter gives four different words even for seed 0; an all-zero state would
    // yield zeros forever.
    void seedWith(uint64_t x) {
        for (auto& w : s) {
            x += 0x9E3779B97F4A7C15ull;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            w = z ^ (z >> 31);
        }
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

State& state() {
    static State st;
    return st;
}

} // namespace

// Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53 and
// never 1.
double Random::next() { return double(state().next() >> 11) * 0x1.0p-53; }
void Random::seed(uint64_t s) { state().seedWith(s); }
void Random::seedFromClock() {
    state().seedWith(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^ (uint64_t(getpid()) << 32));
}

} // namespace kit
