/*
 * Paints the world map from a text file of points, each a position and a terrain word. A first
 * pass gives each pixel the index of its owning point, or -1 for sea. The second colours sea and
 * land and looks at neighbouring owners for the shoreline, so it needs the first pass complete. A
 * last pass scatters small terrain symbols over the coloured land.
 */
#include "WorldPainter.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Noise.h"
#include "Palette.h"
#include "Rng.h"

namespace media {

namespace {
struct Point {
  double x, y;
  std::string terrain;
};

// An unlisted terrain falls back to green. The noise value v varies the brightness, from 0.88 at v
// = 0 to 1.12 at v = 1.
Rgba terrainColour(const std::string& t, double v) {
  static const std::map<std::string, const char*> base = {
      {"field", "lime"}, {"woods", "darkgreen"}, {"beach", "sand"}, {"caves", "tan"}, {"ruins", "stone"},
      {"tundra", "white"}, {"volcano", "darkred"}, {"bog", "bog"}, {"tomb", "slate"}, {"sky", "ice"}, {"crystal", "crystal"}};
  auto it = base.find(t);
  Rgba c = P(it == base.end() ? "green" : it->second);
  return c.shade(0.88 + 0.24 * v);
}
}  // namespace

Canvas WorldPainter::paint(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::vector<Point> pts;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    Point p;
    // Lines that do not give two numbers and a word are skipped silently; text after the word is
    // ignored. With no points at all, the map is all sea.
    if (line.empty() || line[0] == '#' || !(ls >> p.x >> p.y >> p.terrain)) continue;
    pts.push_back(p);
  }
  Noise coast(512, 71), detail(512, 72);
  Canvas c(kWidth, kHeight);
  std::vector<int> owner(size_t(kWidth) * kHeight, -1);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Land lies within a wobbly distance of some point; the nearest point names its terrain.
      // Warping the position before the nearest-point search bends the borders between
      // terrains into natural shapes.
      double wx = x + 40 * (detail.fractal(x, y, 64, 3) - 0.5), wy = y + 40 * (detail.fractal(x + 200, y + 100, 64, 3) - 0.5);
      // Two distances are kept: best, from the warped position, chooses the owner, while nearest,
      // from the true position, decides whether there is land.
      double best = 1e9, nearest = 1e9;
      int who = -1;
      for (size_t i = 0; i < pts.size(); ++i) {
        // Vertical distance counts 1.2 times, so land is flattened: a reach of 60 covers 50 rows.
        // On a tie the earlier point in the file wins.
        double d = std::hypot(wx - pts[i].x, (wy - pts[i].y) * 1.2);
        if (d < best) { best = d; who = int(i); }
        nearest = std::min(nearest, std::hypot(x - pts[i].x, (y - pts[i].y) * 1.2));
      }
      best = nearest;
      double reach = 34 + 30 * coast.fractal(x, y, 64, 4);
      if (best < reach) owner[size_t(y) * kWidth + x] = who;
    }
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int who = owner[size_t(y) * kWidth + x];
      double v = detail.fractal(x, y, 16, 3);
      if (who < 0) {
        // Sea: deeper away from the shore, with small wave marks.
        bool nearLand = false;
        // Looks up to four pixels along the row and column only, not diagonally, for the pale
        // shallows.
        for (int d = 1; d <= 4 && !nearLand; ++d)
          for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}})
            if (x + dx >= 0 && y + dy >= 0 && x + dx < kWidth && y + dy < kHeight && owner[size_t(y + dy) * kWidth + x + dx] >= 0) nearLand = true;
        Rgba sea = nearLand ? P("sky") : P("blue").shade(0.8 + 0.2 * v);
        // Marks repeat every 97 columns and shift 30 to the right on each next row, as from (0, 0)
        // to (30, 1).
        if (!nearLand && (x * 3 + y * 7) % 97 == 0) sea = P("sky");
        c.set(x, y, sea);
        continue;
      }
      const std::string& t = pts[size_t(who)].terrain;
      Rgba col = terrainColour(t, v);
      // A dark rim where land meets sea.
      bool shore = false;
      // The map's edge counts as sea here, so land running off the picture is rimmed too.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (x + dx < 0 || y + dy < 0 || x + dx >= kWidth || y + dy >= kHeight || owner[size_t(y + dy) * kWidth + x + dx] < 0) shore = true;
      c.set(x, y, shore ? P("sand").shade(0.8) : col);
    }
  // Symbols of the terrains: trees, peaks, dunes, smoke, snow.
  Rng rng(9);
  // These are attempts, not symbols: those landing on sea are dropped, so larger land gets more.
  // The tests on i thin out some terrains, such as fields, to every fifth attempt.
  for (int i = 0; i < 2600; ++i) {
    int x = rng.range(2, kWidth - 3), y = rng.range(4, kHeight - 3);
    int who = owner[size_t(y) * kWidth + x];
    if (who < 0) continue;
    const std::string& t = pts[size_t(who)].terrain;
    if (t == "woods" || (t == "field" && i % 5 == 0)) {
      c.fillCircle(x, y - 2, 2.2, P("darkgreen").shade(0.8));
      c.set(x, y, P("darkbrown"));
    } else if (t == "caves" || t == "volcano" || (t == "tundra" && i % 3 == 0)) {
      Rgba m = t == "volcano" ? P("ink") : t == "tundra" ? P("silver") : P("brown");
      // The peak rises four pixels above y, which is why y is drawn from 4 upwards.
      c.fillPolygon({{x - 4.0, y + 2.0}, {x + 4.0, y + 2.0}, {double(x), y - 4.0}}, m);
      c.set(x, y - 3, t == "volcano" ? P("orange") : P("white"));
    } else if (t == "bog" && i % 2 == 0) {
      c.line(x, y, x + 2, y, P("poison"));
    } else if (t == "sky" && i % 3 == 0) {
      c.fillEllipse(x, y, 4, 1.5, P("white"));
    } else if (t == "crystal") {
      c.set(x, y, P("white"));
    }
  }
  return c;
}

}  // namespace media
