#include "EffectPictures.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Palette.h"

namespace media {

Canvas EffectPictures::windowTexture() {
  const int n = 64;
  Canvas c(n, n);
  Noise noise(n, 11);
  Rgba base = Palette::get("navy").mix(Palette::get("ink"), 0.55);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double v = noise.fractal(x, y, 16, 3);
      // A faint diagonal weave over a cloudy ground.
      bool weave = ((x + y) % 8 == 0) || ((x - y + n) % 8 == 0);
      double f = 0.85 + 0.3 * v + (weave ? 0.08 : 0);
      c.set(x, y, base.shade(f));
    }
  return c;
}

Canvas EffectPictures::sliderThumb() {
  Canvas c(24, 24);
  Rgba gold = Palette::get("gold"), light = Palette::get("goldlight"), dark = Palette::get("golddark");
  // Two small gilded pointers, one over the bar and one under it, aimed at the split
  // between column 11 and 12. Rows 6 to 17 stay clear: the bar and the label over it show
  // there; rows 0 to 2 and 22 to 23 stay clear too, so that the pointers keep off the lines
  // of text a window sets above and below its slider (the profile's name and skill).
  c.fillPolygon({{7, 4}, {16, 4}, {12, 5}, {11, 5}}, gold);
  c.fillPolygon({{8, 4}, {11, 4}, {11, 5}}, light);
  c.fillPolygon({{11, 18}, {12, 18}, {16, 20}, {7, 20}}, gold);
  c.fillPolygon({{11, 19}, {11, 20}, {8, 20}}, light);
  c.fillRect(12, 19, 1, 2, dark);
  c.outline(Palette::get("outline"));
  return c;
}

Canvas EffectPictures::fogTexture() {
  const int n = 256;
  Canvas c(n, n);
  Noise noise(n, 23);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double v = noise.fractal(x, y, 64, 5);
      double a = std::clamp((v - 0.35) * 1.6, 0.0, 1.0);
      c.set(x, y, Rgba{236, 240, 248, uint8_t(a * 220)});
    }
  return c;
}

Canvas EffectPictures::discoLights() {
  const int n = 256;
  Canvas c(n, n);
  const char* colours[] = {"red", "yellow", "lime", "cyan", "blue", "violet", "pink", "orange"};
  Rng rng(37);
  for (int i = 0; i < 26; ++i) {
    double cx = rng.unit() * n, cy = rng.unit() * n, r = 10 + rng.unit() * 16;
    Rgba col = Palette::get(colours[i % 8]);
    // Soft round spots, painted on all four wraps so the picture tiles.
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
      for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
        if (d > 1) continue;
        double a = d < 0.6 ? 0.85 : 0.85 * (1 - d) / 0.4;
        int wx = ((x % n) + n) % n, wy = ((y % n) + n) % n;
        c.blend(wx, wy, col.withAlpha(uint8_t(a * 255)));
      }
  }
  return c;
}

Canvas EffectPictures::torchLight() {
  Canvas c(240, 196);
  const double cx = 119.5, cy = 98, r = 96;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      double d = std::hypot(x - cx, y - cy) / r;
      if (d >= 1) continue;
      double v = d < 0.25 ? 1.0 : std::pow((1 - d) / 0.75, 1.3);
      // Quantised rings keep the light in the same stepped pixel style as the rest of the game.
      v = std::round(v * 8) / 8;
      c.set(x, y, Rgba{255, 255, 255, uint8_t(v * 255)});
    }
  return c;
}

}  // namespace media
