/*
 * Blends a table of seeded random values into smooth noise; fractal adds layers at halving scales
 * and halving weights, then divides by the total weight to stay in [0, 1].
 */
#include "Noise.h"

#include <cmath>

namespace media {

Noise::Noise(int period, uint64_t seed) : period_(period), lattice_(size_t(period) * period) {
  Rng rng(seed);
  for (double& v : lattice_) v = rng.unit();
}

double Noise::at(double x, double y, int scale) const {
  int cells = period_ / scale;
  double fx = x / scale, fy = y / scale;
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  double tx = fx - x0, ty = fy - y0;
  // Smoothstep: 0.25 becomes 0.0625 * 2.5, about 0.156, and the slope is zero at both ends, so
  // cell borders show no crease.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto v = [&](int i, int j) {
    // Wraps negative indices too: with 8 cells, -1 becomes 7.
    i = ((i % cells) + cells) % cells;
    j = ((j % cells) + cells) % cells;
    // Different scales read different parts of the lattice so octaves do not repeat each other.
    return lattice_[(size_t(j) * period_ + i + size_t(scale) * 7919) % lattice_.size()];
  };
  double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
  double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
  return a + (b - a) * ty;
}

double Noise::fractal(double x, double y, int scale, int octaves) const {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves && scale >= 1; ++o) {
    sum += at(x, y, scale) * weight;
    total += weight;
    weight *= 0.5;
    scale /= 2;
  }
  return sum / total;
}

}  // namespace media
