#pragma once
// A small seeded random source so that every build paints the same pictures.
#include <cstdint>

namespace media {

class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) { next(); }
  uint64_t next() {
    s_ ^= s_ << 13; s_ ^= s_ >> 7; s_ ^= s_ << 17;
    return s_;
  }
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  int range(int lo, int hi) { return lo + int(unit() * (hi - lo + 1)); }      // [lo, hi]

 private:
  uint64_t s_;
};

}  // namespace media
