#pragma once
// Tileable value noise: smooth random fields that wrap at their period, for fog, clouds and textures.
#include <vector>

#include "Rng.h"

namespace media {

class Noise {
 public:
  Noise(int period, uint64_t seed);
  // Smooth noise in [0, 1] at (x, y) with lattice spacing `scale`; period must be a multiple of scale.
  double at(double x, double y, int scale) const;
  // Several octaves summed and normalised to [0, 1].
  double fractal(double x, double y, int scale, int octaves) const;

 private:
  int period_;
  std::vector<double> lattice_;
};

}  // namespace media
