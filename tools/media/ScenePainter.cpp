/*
 * Paints backgrounds and light effects from recipes. ScenePainter::read gathers one sheet's lines
 * into key=value maps; paint picks land, hall, glow, overlay or title by the painter key and puts
 * a caption over the first two. Scenes are built back to front on one canvas, so the order of the
 * code decides what covers what. Random places come from a generator seeded per picture, so
 * adding, dropping or reordering a draw moves whatever is placed after it. The palette must be
 * loaded first.
 */
#include "ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Noise.h"
#include "Palette.h"
#include "Rng.h"
#include "Symbols.h"

namespace media {

namespace {

// Empty parts are dropped: "a,,b" gives two parts and an empty string none, so a colour list must
// hold at least one name before its first element is read.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  for (std::string part; std::getline(ss, part, sep);)
    if (!part.empty()) out.push_back(part);
  return out;
}

// The fallback applies only to a missing key; a key written with nothing after the equals sign
// returns an empty string.
std::string valueOr(const ScenePainter::Recipe& r, const std::string& key, const std::string& fallback) {
  auto it = r.find(key);
  return it == r.end() ? fallback : it->second;
}

// A vertical gradient in a few bands with a checker dither between them: the pixel look.
void sky(Canvas& c, Rgba top, Rgba bottom, int h) {
  const int bands = 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < c.width(); ++x) {
      // Stretches the rows over 0 to 8, with max guarding a height of one against division by
      // zero. For h 161, row 31 gives 1.55: band 1, but past its middle, so pixels with an even x
      // + y take band 2 and form the checker.
      double t = double(y) / std::max(1, h - 1) * bands;
      int band = int(t);
      double frac = t - band;
      if (frac > 0.5 && (x + y) % 2 == 0) ++band;
      c.set(x, y, top.mix(bottom, std::min(1.0, double(band) / bands)));
    }
}

// Fills everything below a noisy ridge line.
std::vector<int> fillBelowRidge(Canvas& c, Rgba col, double base, double amp, int scale, unsigned seed) {
  // Returns the ridge row of each column, which land uses to stand things on the hill. Noise lies
  // in [0, 1], so the ridge stays between base - amp and base: with base 88, amp 40 and noise 0.5
  // it is row 68. The period 512 must remain a multiple of scale.
  Noise n(512, seed);
  std::vector<int> top(size_t(c.width()));
  for (int x = 0; x < c.width(); ++x) {
    int y = int(base - amp * n.fractal(x, 7, scale, 3));
    top[size_t(x)] = y;
    for (int j = std::max(0, y); j < c.height(); ++j) c.set(x, j, j == y ? col.shade(1.25) : col);
  }
  return top;
}

// (x, y) is the foot of the trunk and s sets the size. A bark with zero alpha, the default, means
// dark brown.
void tree(Canvas& c, double x, double y, double s, bool pine, Rgba leaf, Rgba bark = {}) {
  c.fillRect(int(x - s * 0.12), int(y - s * 0.5), std::max(2, int(s * 0.24)), int(s * 0.5), bark.a ? bark : P("darkbrown"));
  if (pine) {
    // Three stacked triangles, each 0.3 s higher and 0.1 s narrower per side than the one before;
    // the last tip reaches 1.45 s above the foot.
    for (int k = 0; k < 3; ++k)
      c.fillPolygon({{x - s * (0.5 - k * 0.1), y - s * (0.35 + k * 0.3)}, {x + s * (0.5 - k * 0.1), y - s * (0.35 + k * 0.3)}, {x, y - s * (0.85 + k * 0.3)}}, leaf.shade(1 + 0.08 * k));
  } else {
    c.fillCircle(x, y - s * 0.8, s * 0.45, leaf);
    c.fillCircle(x - s * 0.15, y - s * 0.9, s * 0.25, leaf.shade(1.15));
  }
}

// (x, y) is the middle of the lower edge and s is half the width, so the temple is 2 s wide. The
// max keeps columns at least two pixels wide when a small s would round them away.
void temple(Canvas& c, double x, double y, double s) {
  Rgba stone = P("bone");
  c.fillRect(int(x - s), int(y - s * 0.15), int(2 * s), int(s * 0.15), stone.shade(0.8));
  for (int i = 0; i < 5; ++i) c.fillRect(int(x - s * 0.85 + i * s * 0.4), int(y - s * 0.8), std::max(2, int(s * 0.14)), int(s * 0.65), stone);
  c.fillRect(int(x - s), int(y - s * 0.92), int(2 * s), int(s * 0.14), stone.shade(0.9));
  c.fillPolygon({{x - s * 1.05, y - s * 0.92}, {x + s * 1.05, y - s * 0.92}, {x, y - s * 1.3}}, stone.shade(1.1));
}

void castle(Canvas& c, double x, double y, double s) {
  Rgba wall = P("stone");
  c.fillRect(int(x - s), int(y - s * 0.6), int(2 * s), int(s * 0.6), wall);
  // Each tower is 0.3 s wide, so starting the right one at x + 0.7 s makes it end flush with the
  // wall at x + s.
  for (double tx : {x - s, x + s * 0.7}) {
    c.fillRect(int(tx), int(y - s * 1.1), int(s * 0.3), int(s * 1.1), wall.shade(0.9));
    c.fillPolygon({{tx - 2, y - s * 1.1}, {tx + s * 0.3 + 2, y - s * 1.1}, {tx + s * 0.15, y - s * 1.45}}, P("darkred"));
  }
  for (int i = 0; i < 6; ++i) c.fillRect(int(x - s + i * s * 0.36), int(y - s * 0.7), int(s * 0.18), int(s * 0.1), wall);
  c.fillRect(int(x - s * 0.15), int(y - s * 0.35), int(s * 0.3), int(s * 0.35), P("ink"));
  c.fillRect(int(x + s * 0.35), int(y - s * 0.45), 3, 4, P("yellow"));
}

// Here s is the full width of the walls, not half of it as for the temple and the castle.
void house(Canvas& c, double x, double y, double s, Rgba roof) {
  c.fillRect(int(x - s * 0.5), int(y - s * 0.6), int(s), int(s * 0.6), P("cream"));
  c.fillPolygon({{x - s * 0.62, y - s * 0.58}, {x + s * 0.62, y - s * 0.58}, {x, y - s * 1.05}}, roof);
  c.fillRect(int(x - s * 0.1), int(y - s * 0.3), int(s * 0.2), int(s * 0.3), P("wood"));
  c.fillRect(int(x + s * 0.2), int(y - s * 0.45), 3, 3, P("yellow"));
}

void grave(Canvas& c, double x, double y, double s) {
  c.fillRect(int(x - s * 0.3), int(y - s * 0.7), int(s * 0.6), int(s * 0.7), P("stone"));
  c.fillEllipse(x, y - s * 0.7, s * 0.3, s * 0.2, P("stone"));
  c.fillRect(int(x - 1), int(y - s * 0.6), 2, int(s * 0.35), P("darkstone"));
}

void islands(Canvas& c, Rng& r, int h) {
  for (int i = 0; i < 4; ++i) {
    // Islands are spaced in pixels, not by width: the last has its centre between 270 and 300,
    // which suits a picture about 320 wide. The declarators run left to right, so x, y and s are
    // drawn in that order.
    double x = 30 + i * 80 + r.unit() * 30, y = h * (0.3 + 0.35 * r.unit()), s = 18 + r.unit() * 14;
    c.fillPolygon({{x - s, y}, {x + s, y}, {x + s * 0.4, y + s * 0.7}, {x, y + s * 1.1}, {x - s * 0.5, y + s * 0.6}}, P("tan"));
    c.fillEllipse(x, y, s, s * 0.22, P("green"));
    tree(c, x + s * 0.3, y, s * 0.5, false, P("green"));
  }
}

// Symbols strewn at random: each at x in [0, xMost] and y in [yLeast, yLeast + ySpread],
// its place drawn x first.
struct Strewn {
  const char* symbol;
  int count, xMost, yLeast, ySpread, size;
};
void strew(Canvas& c, Rng& rng, const Strewn& s) {
  for (int i = 0; i < s.count; ++i) {
    // Separate statements fix the order of the two draws; as arguments of one call they could be
    // evaluated in either order, and the picture could differ between compilers.
    const int x = rng.range(0, s.xMost);
    const int y = s.yLeast + rng.range(0, s.ySpread);
    Symbols::draw(c, s.symbol, x, y, s.size, {});
  }
}

void driftingCloud(Canvas& c, double x, double y, double s, bool night) {
  Rgba w = (night ? P("slate") : P("white")).withAlpha(210);
  c.fillEllipse(x, y, s, s * 0.35, w);
  c.fillCircle(x - s * 0.3, y - s * 0.15, s * 0.35, w);
  c.fillCircle(x + s * 0.25, y - s * 0.2, s * 0.3, w);
}

void fog(Canvas& c, int h, unsigned seed) {
  Noise n(512, seed);
  for (int y = h / 2; y < h; ++y)
    for (int x = 0; x < c.width(); ++x) {
      // Doubling y squeezes the noise vertically into flat banks. Only values above 0.5 show, with
      // alpha rising from 0 to at most 100: 0.75 gives 50.
      double v = n.fractal(x, y * 2, 64, 3);
      if (v > 0.5) c.blend(x, y, P("silver").withAlpha(uint8_t((v - 0.5) * 200)));
    }
}

// Builds an outdoor scene from the sky forwards. The rows kept in far and mid are the footing for
// what is placed later, and the ground line gy separates the hills from the foreground.
Canvas land(const ScenePainter::Recipe& r, int w, int h, unsigned seed) {
  Canvas c(w, h);
  auto skyCols = split(valueOr(r, "sky", "sky,white"), ',');
  sky(c, P(skyCols[0]), P(skyCols.size() > 1 ? skyCols[1] : skyCols[0]), h);
  Rng rng(seed);
  std::string light = valueOr(r, "light", "none");
  auto things = split(valueOr(r, "things", ""), ',');
  // As a set, the list loses order and repeats: what covers what depends on the tests below, not
  // on how the recipe lists its things.
  std::set<std::string> has(things.begin(), things.end());
  if (light == "moon" || light == "stars")
    for (int i = 0; i < w * h / 300; ++i) {
      const int x = rng.range(0, w - 1);
      const int y = rng.range(0, h * 2 / 3);
      const auto alpha = uint8_t(120 + rng.range(0, 135));
      c.blend(x, y, P(i % 5 ? "white" : "yellow").withAlpha(alpha));
    }
  if (light == "moon") { c.fillCircle(w * 0.78, h * 0.2, 14, P("cream")); c.fillCircle(w * 0.78 - 4, h * 0.2 - 3, 4, P("bone")); }
  if (light == "sun") { c.fillCircle(w * 0.8, h * 0.18, 22, P("yellow").withAlpha(80)); c.fillCircle(w * 0.8, h * 0.18, 14, P("yellow")); }
  if (light == "dusk") c.fillCircle(w * 0.3, h * 0.55, 20, P("orange"));
  bool night = light == "moon" || light == "stars";
  if (has.count("clouds"))
    for (int i = 0; i < 4; ++i) {
      const double x = rng.unit() * w;
      const double y = h * (0.1 + 0.25 * rng.unit());
      const double size = 16 + rng.unit() * 14;
      driftingCloud(c, x, y, size, night);
    }
  std::string ground = valueOr(r, "ground", "green");
  // The far ridge, the mid ridge and the fog use seed + 1, + 2 and + 3, so their outlines differ
  // and none of them uses up draws of rng.
  auto far = fillBelowRidge(c, P(valueOr(r, "far", "slate")), h * 0.55, h * 0.25, 64, seed + 1);
  if (has.count("islands")) islands(c, rng, int(h * 0.8));
  // Whitens the top five rows under the far ridge. It follows the islands, so snow also covers the
  // parts of them that cross those rows.
  if (has.count("snow"))
    for (int x = 0; x < w; ++x) for (int y = far[size_t(x)]; y < far[size_t(x)] + 5 && y < h; ++y) c.set(x, y, P("white"));
  // With ground=none the picture ends at the far ridge; things handled further down, such as trees
  // or fog, then have no effect.
  if (ground == "none") return c;
  auto mid = fillBelowRidge(c, P(valueOr(r, "mid", ground)), h * 0.72, h * 0.12, 32, seed + 2);
  int gy = int(h * 0.8);
  if (has.count("sea")) {
    for (int y = int(h * 0.62); y < gy; ++y)
      for (int x = 0; x < w; ++x) c.set(x, y, (x + y * 3) % 23 == 0 ? P("white") : P("blue").mix(P("sky"), double(y - h * 0.62) / (h * 0.2)));
  }
  c.fillRect(0, gy, w, h - gy, P(ground));
  // Speckles the ground with lighter and darker pixels, starting two rows below its edge so that
  // the edge stays clean.
  for (int i = 0; i < w / 6; ++i) {
    const int x = rng.range(0, w - 1);
    const int y = rng.range(gy + 2, h - 1);
    const double shade = rng.unit() < 0.5 ? 0.8 : 1.2;
    c.set(x, y, P(ground).shade(shade));
  }
  if (has.count("lava")) {
    // A glowing river winding across the ground, and cracks running into it.
    for (int x = 0; x < w; ++x) {
      // The river's middle lies 55 percent down the ground and swings 5 pixels either way, one
      // bend taking about 126 columns. Around it come three yellow rows, two orange ones on each
      // side, then two of magma.
      double y = gy + (h - gy) * 0.55 + 5 * std::sin(x * 0.05);
      for (int j = -5; j <= 5; ++j) c.set(x, int(y) + j, std::abs(j) < 2 ? P("yellow") : std::abs(j) < 4 ? P("orange") : P("magma").shade(0.8));
    }
    for (int i = 0; i < 4; ++i) {
      double x = rng.unit() * w;
      c.thickLine(x, gy + 2, x + 30 * (rng.unit() - 0.5), gy + (h - gy) * 0.55, 2, P("orange"));
    }
    c.fillRect(0, gy - 6, w, 6, P("orange").withAlpha(60));
  }
  // Large things stand on the hills, small ones on the ground in front.
  auto midAt = [&](double x) { return mid[size_t(std::clamp(int(x), 0, w - 1))]; };
  // stand=far puts the large things on the far ridge, smaller, clear of the lower half (the
  // title screen's choices cover it).
  bool farStand = valueOr(r, "stand", "mid") == "far";
  // Adding 3 or 4 rows sinks the base below the crest, so that a wide building does not hover
  // where the ridge falls away. The clamp keeps the column inside the ridge vectors.
  auto standAt = [&](double x) { return farStand ? far[size_t(std::clamp(int(x), 0, w - 1))] + 3 : midAt(x) + 4; };
  double scale = farStand ? 0.7 : 1;
  if (has.count("temple")) temple(c, w * 0.5, standAt(w * 0.5), 26 * scale);
  if (has.count("castle")) castle(c, w * 0.62, standAt(w * 0.62), 30 * scale);
  // Houses stay on the mid ridge even when stand=far moves the temple and the castle back.
  if (has.count("houses")) for (int i = 0; i < 3; ++i) house(c, w * (0.2 + 0.22 * i), midAt(w * (0.2 + 0.22 * i)) + 6, 20, i % 2 ? P("red") : P("brown"));
  // Leaves are a darker shade of the mid hill, so that trees stand out against it; on white ground
  // they are dark green whatever mid says.
  Rgba leaf = P(ground == "white" ? "darkgreen" : valueOr(r, "mid", "darkgreen")).shade(0.85);
  // Trees keep clear of a building in the middle of the picture.
  bool building = has.count("temple") || has.count("castle");
  auto place = [&]() {
    double x = rng.unit() * w;
    // The kept-clear band spans both the temple at 0.5 w and the castle at 0.62 w. A tree inside
    // it is shifted by 45, not drawn again: for w 320 the centre is 176, so x 170 moves to 125 and
    // x 180 to 225. One draw per place keeps the later ones in step.
    if (building && std::abs(x - w * 0.55) < 45) x = x < w * 0.55 ? x - 45 : x + 45;
    return x;
  };
  if (has.count("trees")) for (int i = 0; i < 7; ++i) { double x = place(); tree(c, x, midAt(x) + 8, 20 + rng.unit() * 12, false, leaf); }
  if (has.count("pines")) for (int i = 0; i < 8; ++i) { double x = place(); tree(c, x, midAt(x) + 8, 18 + rng.unit() * 12, true, leaf.shade(0.9)); }
  if (has.count("graves"))
    for (int i = 0; i < 6; ++i) {
      const double x = 20 + i * 52 + rng.unit() * 10;
      const double y = gy + 8 + rng.unit() * 10;
      grave(c, x, y, 14);
    }
  // A last x of w - 20 keeps a symbol 18 wide inside the right edge.
  if (has.count("rocks")) strew(c, rng, {.symbol = "rock", .count = 5, .xMost = w - 20, .yLeast = gy - 6, .ySpread = 10, .size = 18});
  if (has.count("reeds"))
    for (int i = 0; i < 30; ++i) {
      const int x = rng.range(0, w - 1);
      const int lean = rng.range(-2, 2);
      const int height = rng.range(4, 12);
      c.line(x, gy + 6, x + lean, gy - height, P("green"));
    }
  if (has.count("crystals"))
    strew(c, rng, {.symbol = "crystal", .count = 5, .xMost = w - 20, .yLeast = gy - 12, .ySpread = 10, .size = 20});
  // Fog comes last, so that it veils the things standing in it.
  if (has.count("fog")) fog(c, h, seed + 3);
  return c;
}

// Builds an indoor scene: wall above fy, floor below, then furnishings in a fixed order.
Canvas hall(const ScenePainter::Recipe& r, int w, int h, unsigned seed) {
  Canvas c(w, h);
  Rgba wall = P(valueOr(r, "wall", "stone")), floor = P(valueOr(r, "floor", "darkstone"));
  Rng rng(seed);
  int fy = int(h * 0.68);
  for (int y = 0; y < fy; ++y)
    for (int x = 0; x < w; ++x) {
      // Courses are 12 rows high with bricks 24 wide, and each course shifts its joints 9 pixels
      // to the left: the first has them at x 0 and 24, the second at 15 and 39.
      bool joint = y % 12 == 11 || (x + (y / 12) * 9) % 24 == 0;
      c.set(x, y, joint ? wall.shade(0.6) : wall.shade(0.8 + 0.2 * double(y) / fy));
    }
  for (int y = fy; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double t = double(y - fy) / (h - fy);
      // The step itself grows with depth, from 4 at the wall to nearly 16 at the lower edge, so
      // the lines thin out unevenly towards the viewer. For h 160 the first fall 0, 4 and 5 rows
      // below the wall.
      bool line = (y - fy) % std::max(2, int(4 + t * 12)) == 0;
      c.set(x, y, line ? floor.shade(0.7) : floor.shade(0.85 + 0.3 * t));
    }
  c.fillRect(0, fy - 2, w, 2, wall.shade(0.5));
  auto things = split(valueOr(r, "things", ""), ',');
  std::set<std::string> has(things.begin(), things.end());
  if (has.count("windows"))
    for (int i = 0; i < 3; ++i) {
      int x = int(w * (0.2 + 0.3 * i)) - 10;
      c.fillRect(x, int(h * 0.15), 20, int(h * 0.3), P("sky"));
      c.fillEllipse(x + 10, int(h * 0.15), 10, 8, P("sky"));
      c.fillRect(x + 9, int(h * 0.1), 2, int(h * 0.35), wall.shade(0.5));
    }
  if (has.count("shelves"))
    for (int i = 0; i < 2; ++i) {
      // Both cases stand 10 pixels from their side wall, since w - 90 plus a width of 80 ends at w
      // - 10.
      int x = i == 0 ? 10 : w - 90;
      c.fillRect(x, int(h * 0.12), 80, fy - int(h * 0.12), P("darkbrown"));
      // Four shelves of twelve books; a step of 6 puts the last book's end at x + 75, inside the
      // case of 80.
      for (int s = 0; s < 4; ++s)
        for (int b = 0; b < 12; ++b)
          c.fillRect(x + 4 + b * 6, int(h * 0.14) + s * int((fy - h * 0.14) / 4), 5, int((fy - h * 0.14) / 4) - 3,
                     P(b % 4 == 0 ? "darkred" : b % 4 == 1 ? "navy" : b % 4 == 2 ? "darkgreen" : "tan"));
    }
  if (has.count("banners"))
    for (int i = 0; i < 2; ++i) {
      int x = int(w * (0.35 + 0.3 * i)) - 8;
      c.fillRect(x, int(h * 0.05), 16, int(h * 0.35), P("darkred"));
      c.fillPolygon({{double(x), h * 0.4}, {x + 16.0, h * 0.4}, {x + 8.0, h * 0.46}}, P("darkred"));
      Symbols::draw(c, "sun", x + 2, int(h * 0.15), 12, {});
    }
  if (has.count("pillars"))
    for (int i = 0; i < 4; ++i) {
      int x = int(w * (0.08 + 0.28 * i));
      c.fillRect(x, 0, 16, fy + 6, P("silver").mix(wall, 0.4));
      c.fillRect(x + 2, 0, 3, fy + 6, P("white").mix(wall, 0.3));
      c.fillRect(x - 3, fy, 22, 8, P("stone"));
    }
  if (has.count("torches"))
    for (int i = 0; i < 2; ++i) {
      int x = int(w * (0.22 + 0.56 * i));
      // The pool of light goes first, so that the torch stands in front of it.
      c.fillCircle(x, h * 0.3, 18, P("orange").withAlpha(50));
      Symbols::draw(c, "torch", x - 8, int(h * 0.25), 16, {});
    }
  if (has.count("throne")) {
    int x = w / 2;
    // The carpet must come before the throne, whose back, cushion and seat then cover its upper
    // end; the crown is centred over the back.
    c.fillRect(x - 40, fy - 4, 80, h - fy + 4, P("darkred"));
    c.fillRect(x - 16, fy - 50, 32, 50, P("gold"));
    c.fillRect(x - 12, fy - 44, 24, 30, P("darkred"));
    c.fillRect(x - 20, fy - 14, 40, 14, P("golddark"));
    Symbols::draw(c, "crown", x - 8, fy - 66, 16, {});
  }
  if (has.count("stalactites"))
    for (int i = 0; i < 14; ++i) {
      // Lengths run from 10 to 10 plus a quarter of the height, so up to 50 for h 160.
      double x = rng.unit() * w, len = 10 + rng.unit() * h * 0.25;
      c.fillPolygon({{x - 6, 0}, {x + 6, 0}, {x, len}}, wall.shade(0.7));
    }
  if (has.count("crystals"))
    strew(c, rng, {.symbol = "crystal", .count = 5, .xMost = w - 24, .yLeast = fy - 14, .ySpread = 20, .size = 22});
  if (has.count("rocks"))
    strew(c, rng, {.symbol = "rock", .count = 4, .xMost = w - 24, .yLeast = fy, .ySpread = h - fy - 20, .size = 22});
  if (has.count("graves")) for (int i = 0; i < 4; ++i) grave(c, 40 + i * 80, fy + 20, 18);
  return c;
}

// Draws light on an otherwise empty canvas. Any shape except beams gives spots.
Canvas glow(const ScenePainter::Recipe& r, int w, int h, unsigned seed) {
  Canvas c(w, h);
  Rgba col = P(valueOr(r, "colour", "yellow"));
  Rng rng(seed);
  if (valueOr(r, "shape", "spots") == "beams") {
    for (int i = 0; i < 5; ++i) {
      double x = w * (0.1 + 0.2 * i) + rng.unit() * 20;
      // The beams lean right and widen, from 12 pixels at the top to 30 at the bottom.
      c.fillPolygon({{x - 6, 0}, {x + 6, 0}, {x + 40, double(h)}, {x + 10, double(h)}}, col.withAlpha(45));
    }
  } else {
    for (int i = 0; i < 18; ++i) {
      double x = rng.unit() * w, y = rng.unit() * h, s = 4 + rng.unit() * 10;
      c.fillCircle(x, y, s, col.withAlpha(50));
      c.fillCircle(x, y, s * 0.5, col.withAlpha(90));
    }
  }
  return c;
}

// A foreground silhouette: uneven ground and trees at the sides in one colour, with the rest of
// the canvas left empty.
Canvas overlay(const ScenePainter::Recipe& r, int w, int h, unsigned seed) {
  Canvas c(w, h);
  Rgba col = P(valueOr(r, "ground", "ink"));
  Rng rng(seed);
  Noise n(512, seed);
  for (int x = 0; x < w; ++x)
    for (int y = int(h * 0.88 - 10 * n.at(x, 3, 32)); y < h; ++y) c.set(x, y, col);
  for (int i = 0; i < 6; ++i) {
    // Three trees stand within 60 pixels of the left edge and three within 60 of the right,
    // keeping the middle open.
    double x = i < 3 ? rng.unit() * 60 : w - rng.unit() * 60;
    tree(c, x, h, 50 + rng.unit() * 30, true, col, col);
  }
  // With fade=N the lowest N rows fade out, so that the foreground has no hard lower edge
  // where it scrolls up the screen (the head of the credits).
  int fade = std::stoi(valueOr(r, "fade", "0"));
  for (int y = std::max(0, h - fade); y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba p = c.get(x, y);
      // Dividing by fade + 1 leaves even the last row faintly visible: fade=4 gives 4/5, 3/5, 2/5
      // and 1/5 of the alpha. With fade=0 the loop does not run.
      c.set(x, y, p.withAlpha(uint8_t(p.a * double(h - y) / (fade + 1))));
    }
  return c;
}

// Where a letter's cell begins and ends on the line: the whole advance of cell - 4 (the
// title's spacing), or, tight, its inked columns and a one-pixel gap (a quarter of a
// cell for a space).
std::pair<int, int> letterSpan(const Canvas& glyph, int cell, bool tight) {
  if (!tight) return {0, cell - 4};
  // Starting with left beyond right marks a glyph with no ink, which the test below turns into a
  // quarter cell. Ink in columns 3 to 9 gives {3, 11}: seven columns and the gap.
  int left = cell, right = 0;
  for (int x = 0; x < cell; ++x)
    for (int y = 0; y < cell; ++y)
      if (glyph.get(x, y).a) left = std::min(left, x), right = std::max(right, x + 2);
  if (left >= right) return {0, cell / 4};
  return {left, right};
}

// Letters in the smooth font set side by side.
Canvas letters(const std::string& words, const Canvas& font, bool tight) {
  // The font is a single row of square cells that begins at character 33, so A, 65, is cell 32. A
  // space gets a blank cell.
  const int cell = font.height();
  std::vector<Canvas> glyphs;
  // The last letter may need its whole cell although the advance is cell - 4, hence the extra 4:
  // three letters with cell 20 need 52, and the last spans 32 to 52.
  int width = 4;
  for (char ch : words) {
    glyphs.push_back(ch > ' ' ? font.crop((ch - 33) * cell, 0, cell, cell) : Canvas(cell, cell));
    auto [left, right] = letterSpan(glyphs.back(), cell, tight);
    width += right - left;
  }
  Canvas text(width, cell);
  int x = 0;
  for (const Canvas& g : glyphs) {
    // Asks for the same span as the measuring loop, so the letters fill exactly the width
    // reserved; subtracting left puts the first inked column at the pen.
    auto [left, right] = letterSpan(g, cell, tight);
    text.draw(g, x - left, 0);
    x += right - left;
  }
  return text;
}

// Big words in the smooth font, doubled, shaded from the top colour to the bottom one
// with a dark rim: the look of the game's name on the title screen.
Canvas bigWords(const std::string& words, const Canvas& font, Rgba top, Rgba bottom, bool tight = false) {
  Canvas big = letters(words, font, tight).scaled(2);
  Canvas tinted(big.width(), big.height());
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) {
      Rgba p = big.get(x, y);
      // Keeping the glyph's own alpha preserves its smooth edges under the new colour. The rim is
      // added after tinting, so the gradient does not touch it.
      if (p.a) tinted.set(x, y, top.mix(bottom, double(y) / big.height()).withAlpha(p.a));
    }
  tinted.outline(P("outline"));
  return tinted;
}

// A recipe's words= (underscores stand for spaces, a slash starts a new line), set tight,
// one line under another, the block centred on the upper third, in the sky of a land.
void caption(Canvas& c, const ScenePainter::Recipe& r, const Canvas& font) {
  std::string words = valueOr(r, "words", "");
  if (words.empty()) return;
  // Underscores are needed because ScenePainter::read splits a line at white space, so a value
  // cannot contain a space.
  std::replace(words.begin(), words.end(), '_', ' ');
  auto cols = split(valueOr(r, "wordcolour", "gold,goldlight"), ',');
  std::vector<Canvas> lines;
  int height = 0;
  for (const std::string& line : split(words, '/')) {
    // Lines are painted before they are placed, because centring needs the total height. For a
    // height of 160 and 80 rows of text, the block starts at 53 - 40 = 13.
    lines.push_back(bigWords(line, font, P(cols[0]), P(cols.size() > 1 ? cols[1] : cols[0]), true));
    if (lines.back().width() > c.width()) throw std::runtime_error("the words \"" + line + "\" are wider than the picture");
    height += lines.back().height();
  }
  int y = c.height() / 3 - height / 2;
  for (const Canvas& line : lines) {
    c.draw(line, (c.width() - line.width()) / 2, y);
    y += line.height();
  }
}

// The star field uses a fixed seed, so the title ignores the one passed to paint. Its sky= must
// name two colours, since both are read without a fallback.
Canvas title(const ScenePainter::Recipe& r, int w, int h, const Canvas& font) {
  Canvas c(w, h);
  auto cols = split(valueOr(r, "sky", "ink,navy"), ',');
  sky(c, P(cols[0]), P(cols[1]), h);
  Rng rng(3);
  for (int i = 0; i < 200; ++i) {
    const int x = rng.range(0, w - 1);
    const int y = rng.range(0, h - 1);
    const auto alpha = uint8_t(rng.range(60, 255));
    c.blend(x, y, P("white").withAlpha(alpha));
  }
  // The game's name, gold, under a halo.
  Canvas name = bigWords("QUORVELD", font, P("gold"), P("goldlight"));
  c.draw(name, (w - name.width()) / 2, h / 2 - name.height() / 2 - 10);
  // The halo is 28 high and starts 34 rows above the name's top edge, which leaves a gap of 6.
  Symbols::draw(c, "halo", w / 2 - 14, h / 2 - name.height() / 2 - 44, 28, {});
  return c;
}

}  // namespace

// Reads lines of sheet, index, painter and key=value pairs, and returns those of the wanted sheet
// by index. A later line with the same index replaces the earlier one.
std::map<int, ScenePainter::Recipe> ScenePainter::read(const std::string& file, const std::string& sheet) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::map<int, Recipe> out;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream ls(line);
    std::string which, painter;
    int index;
    if (line.empty() || line[0] == '#' || !(ls >> which)) continue;
    if (!(ls >> index >> painter)) throw std::runtime_error(file + ":" + std::to_string(n) + ": expected sheet, index and painter");
    // Lines of other sheets still need an index and a painter, but their key=value pairs are not
    // looked at.
    if (which != sheet) continue;
    Recipe r{{"painter", painter}};
    for (std::string kv; ls >> kv;) {
      // Splits at the first equals sign, so a value may contain more of them; a repeated key keeps
      // its last value.
      size_t eq = kv.find('=');
      if (eq == std::string::npos) throw std::runtime_error(file + ":" + std::to_string(n) + ": expected key=value");
      r[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    out[index] = r;
  }
  return out;
}

Canvas ScenePainter::paint(const Recipe& r, int w, int h, unsigned seed, const Canvas& font) {
  const std::string& p = r.at("painter");
  if (p == "land" || p == "hall") {
    Canvas c = p == "land" ? land(r, w, h, seed) : hall(r, w, h, seed);
    // The caption follows the finished scene, so that fog or furnishings do not cover the words.
    caption(c, r, font);
    return c;
  }
  if (p == "glow") return glow(r, w, h, seed);
  if (p == "overlay") return overlay(r, w, h, seed);
  if (p == "title") return title(r, w, h, font);
  throw std::runtime_error("unknown scene painter " + p);
}

Canvas ScenePainter::flash(bool storm) {
  Canvas c(160, 160);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x) {
      double d = std::hypot(x - 79.5, y - 79.5) / 80;
      if (d >= 1) continue;
      // The smaller exponent keeps a storm flash bright further out. Rounding to sixths gives
      // visible rings: halfway out a storm has 3/6 of full alpha, a plain flash 2/6. The centre
      // 79.5 lies between pixels, which makes the disc symmetrical.
      double a = std::pow(1 - d, storm ? 0.8 : 1.6);
      c.set(x, y, (storm ? P("ice") : P("white")).withAlpha(uint8_t(std::round(a * 6) / 6 * 255)));
    }
  if (storm) c.thickLine(90, 0, 70, 80, 3, P("white")), c.thickLine(70, 80, 95, 75, 3, P("white")), c.thickLine(95, 75, 75, 160, 3, P("white"));
  return c;
}

Canvas ScenePainter::torchGlow() {
  Canvas c(303, 160);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 303; ++x) {
      // Scaling each axis by its half size turns the distance into an ellipse. Pixels at 1 or
      // beyond must be skipped, because 1 - d would go negative and not fit the alpha byte.
      double d = std::hypot((x - 151) / 151.0, (y - 80) / 80.0);
      if (d < 1) c.set(x, y, P("orange").withAlpha(uint8_t(std::round((1 - d) * 4) / 4 * 110)));
    }
  return c;
}

Canvas ScenePainter::torchFlame(int frame) {
  Canvas c(17, 32);
  c.fillRect(6, 16, 5, 16, P("wood"));
  c.fillRect(5, 14, 7, 3, P("darkbrown"));
  if (frame >= 0) {
    // Frames 0 to 3 sway by 0, 2, 0 and -2, so the animation repeats after four. The orange tip
    // moves one and a half times as far as the sides, which bends the flame. A negative frame
    // draws the torch unlit.
    double sway = std::sin(frame * M_PI / 2) * 2;
    c.fillPolygon({{3, 14}, {14, 14}, {12 + sway, 6}, {8.5 + sway * 1.5, 0}, {5 + sway, 6}}, P("orange"));
    c.fillPolygon({{5.5, 14}, {11.5, 14}, {10 + sway, 8}, {8.5 + sway, 4}, {7 + sway, 8}}, P("yellow"));
  } else {
    c.fillRect(6, 11, 5, 3, P("ink"));
  }
  c.outline(P("outline"));
  return c;
}

}  // namespace media
