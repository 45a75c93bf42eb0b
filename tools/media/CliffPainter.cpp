#include "CliffPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Noise.h"
#include "Palette.h"
#include "TileNames.h"

namespace media {

namespace {

constexpr int CELL = 32;
constexpr double CENTRE = 16;
constexpr double HALF_WIDTH = 12.5;           // the ridge leaves a thin strip of ground beside it
constexpr double OUTLINE = 1.3;               // dark rim of the ridge
constexpr int SHADOW_DX = 2, SHADOW_DY = 3;   // the ridge's shadow falls to the lower right
constexpr uint8_t SHADOW_ALPHA = 90;
constexpr double PASSAGE = 9;                 // half the width of the steps' way through
constexpr int TREAD = 5;                      // one step, light face and dark edge

const Noise& grain() {
  static Noise n(CELL, 11);
  return n;
}

// The nearest point of the middle line and the offset from it, for lighting.
struct Near {
  double distance, dx, dy;
};

Near nearestOnMiddle(int sides, double x, double y) {
  struct End { int side; double x, y; };
  static const End ends[] = {{1, CENTRE, -2}, {2, CELL + 2.0, CENTRE}, {4, CENTRE, CELL + 2.0}, {8, -2, CENTRE}};
  Near best{1e9, 0, 0};
  for (const End& e : ends) {
    if (!(sides & e.side)) continue;
    double vx = e.x - CENTRE, vy = e.y - CENTRE;
    double t = std::clamp(((x - CENTRE) * vx + (y - CENTRE) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    double px = CENTRE + t * vx, py = CENTRE + t * vy;
    double d = std::hypot(x - px, y - py);
    if (d < best.distance) best = {d, x - px, y - py};
  }
  return best;
}

Rgba rockAt(Rgba rock, int x, int y, const Near& n) {
  double v = grain().fractal(x, y, 8, 3);
  double crack = std::abs(grain().at(x * 1.0, y * 1.0, 4) - 0.5);
  double height = 1 - n.distance / HALF_WIDTH;              // 1 on the crest, 0 at the foot
  double light = -(n.dx + n.dy) / (HALF_WIDTH * 1.4);       // lit from the upper left
  Rgba c = rock.shade(0.72 + 0.28 * v + 0.22 * light + 0.12 * height);
  if (crack < 0.03 && height < 0.8) c = c.shade(0.7);
  return c;
}

void paintRidge(Canvas& c, int sides, Rgba rock, const std::function<bool(int, int)>& keep) {
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) {
      if (!keep(x, y)) continue;
      Near n = nearestOnMiddle(sides, x + 0.5, y + 0.5);
      if (n.distance <= HALF_WIDTH) {
        c.set(x, y, n.distance > HALF_WIDTH - OUTLINE ? Palette::get("outline") : rockAt(rock, x, y, n));
      } else if (nearestOnMiddle(sides, x + 0.5 - SHADOW_DX, y + 0.5 - SHADOW_DY).distance <= HALF_WIDTH) {
        c.set(x, y, Palette::get("ink").withAlpha(SHADOW_ALPHA));
      }
    }
}

}  // namespace

int CliffPainter::sidesOf(const std::string& piece) {
  auto named = [&](const std::string& s) {
    return (contains(s, "top") ? NORTH : 0) | (contains(s, "right") ? EAST : 0) | (contains(s, "bottom") ? SOUTH : 0) |
           (contains(s, "left") ? WEST : 0);
  };
  if (contains(piece, " to ")) return named(piece);  // an inner corner joins the sides it names
  int s = named(piece);
  if (s == NORTH || s == SOUTH) return EAST | WEST;    // along the top or bottom side
  if (s == EAST || s == WEST) return NORTH | SOUTH;    // along the left or right side
  return (NORTH | EAST | SOUTH | WEST) & ~s;           // an outer corner joins the other two sides
}

double CliffPainter::toMiddle(int sides, double x, double y) { return nearestOnMiddle(sides, x, y).distance; }

Canvas CliffPainter::ridge(const std::string& piece, Rgba rock) {
  Canvas c(CELL, CELL);
  paintRidge(c, sidesOf(piece), rock, [](int, int) { return true; });
  return c;
}

Canvas CliffPainter::steps(const std::string& piece, Rgba rock) {
  Canvas c(CELL, CELL);
  int sides = sidesOf(piece);
  bool across = sides == (EAST | WEST);  // the ridge runs left to right, the way goes up and down
  auto offWay = [&](int x, int y) { return std::abs((across ? x : y) + 0.5 - CENTRE) > PASSAGE; };
  paintRidge(c, sides, rock, offWay);
  Rgba stone = Palette::get("sand").mix(Palette::get("silver"), 0.4);
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) {
      if (offWay(x, y) || toMiddle(sides, x + 0.5, y + 0.5) > HALF_WIDTH) continue;
      int along = across ? y : x;  // treads run across the way
      bool edge = along % TREAD == TREAD - 1;
      c.set(x, y, edge ? stone.shade(0.55) : stone.shade(1.05 - 0.04 * (along % TREAD)));
    }
  return c;
}

}  // namespace media
