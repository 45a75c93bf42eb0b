/*
 * Draws weapon pictures as polygons, strokes, discs and rings through a pen, in coordinates that
 * run from about 0 to 1 with y growing downwards. The straight pieces are laid out on an Axis, so
 * one set of offsets along and across serves a blade or shaft at whatever slant. Larger symbols
 * are built from shared parts such as the hilt, haft, arrow and dart. Shapes are painted back to
 * front, so the order of the pen calls decides what covers what. At the end the finished symbols
 * are entered by name in a table that the caller owns.
 */
#include "WeaponSymbols.h"

#include "Palette.h"

namespace media {

namespace {

using Pen = SymbolPen;
using Pts = std::vector<std::pair<double, double>>;

// A line with its unit direction (dx, dy) and the normal (nx, ny), which is that direction turned
// a quarter. The two ends must differ, because the direction is divided by their distance. In
// at(), t is a fraction of the length but o is in drawing units, so callers divide a fixed length
// by len before passing it as t.
struct Axis {
  double hx, hy, dx, dy, nx, ny, len;
  Axis(double x0, double y0, double x1, double y1) : hx(x0), hy(y0) {
    len = std::hypot(x1 - x0, y1 - y0);
    dx = (x1 - x0) / len; dy = (y1 - y0) / len;
    nx = -dy; ny = dx;
  }
  // The point t along the axis (0 at its start, 1 at its end), moved o across it.
  std::pair<double, double> at(double t, double o = 0) const { return {hx + dx * len * t + nx * o, hy + dy * len * t + ny * o}; }
};

// The cross-guard, grip and pommel below the start of a blade's axis.
void hilt(const Pen& p, const Axis& a, double guard) {
  auto [g0x, g0y] = a.at(0, guard);
  auto [g1x, g1y] = a.at(0, -guard);
  p.stroke(g0x, g0y, g1x, g1y, 0.09, P("golddark"));
  // Negative fractions lie behind the start of the blade. For the greatsword, with len about 0.96,
  // the grip ends at t = -0.23, near (0.08, 0.92).
  auto [bx, by] = a.at(-0.22 / a.len);
  p.stroke(a.hx, a.hy, bx, by, 0.08, P("brown"));
  auto [kx, ky] = a.at(-0.26 / a.len);
  p.disc(kx, ky, 0.055, P("gold"));
}

// A straight blade from hilt (x0, y0) to tip (x1, y1), w wide.
void bladeBetween(const Pen& p, double x0, double y0, double x1, double y1, double w, Rgba metal, double guard = 0.15) {
  Axis a(x0, y0, x1, y1);
  // The taper to the point is 0.9 of the width long, whatever the blade's length: the greatsword,
  // 0.17 wide, narrows from t of about 0.84.
  double shoulder = 1 - w * 0.9 / a.len;
  p.poly({a.at(0, w / 2), a.at(shoulder, w / 2), a.at(1), a.at(shoulder, -w / 2), a.at(0, -w / 2)}, metal);
  auto [e0x, e0y] = a.at(0.05, w * 0.2);
  auto [e1x, e1y] = a.at(shoulder, w * 0.2);
  p.stroke(e0x, e0y, e1x, e1y, 0.04, metal.shade(1.4));
  // Drawn last so that the guard covers the square base of the blade.
  hilt(p, a, guard);
}

// The lower end is fixed at (0.15, 0.9); only the upper end moves. A wood colour with zero alpha
// means the palette's own wood.
void haft(const Pen& p, double x1 = 0.8, double y1 = 0.15, Rgba wood = {}) {
  p.stroke(0.15, 0.9, x1, y1, 0.09, wood.a ? wood : P("wood"));
}

// An arrow from its nock (x0, y0) to its point (x1, y1).
void arrow(const Pen& p, double x0, double y0, double x1, double y1, Rgba head) {
  Axis a(x0, y0, x1, y1);
  p.stroke(x0, y0, x1, y1, 0.045, P("wood"));
  // Head and feathers keep a fixed size on arrows of different lengths. An arrow 0.76 long has its
  // head start at t = 0.79.
  double back = 1 - 0.16 / a.len;
  p.poly({a.at(1), a.at(back, 0.1), a.at(back, -0.1)}, head);
  double f = 0.14 / a.len;
  p.poly({a.at(0), a.at(f, 0.01), a.at(f * 0.2, 0.08)}, P("red"));
  p.poly({a.at(0), a.at(f, -0.01), a.at(f * 0.2, -0.08)}, P("red"));
}

void greatsword(const Pen& p) { bladeBetween(p, 0.24, 0.76, 0.92, 0.08, 0.17, p.or_("silver"), 0.2); }

void flamberge(const Pen& p) {
  // A wavy blade: both edges swing to and fro together along its length.
  Axis a(0.24, 0.76, 0.92, 0.08);
  Rgba metal = p.or_("silver");
  Pts left, right;
  for (int i = 0; i <= 12; ++i) {
    // Adding the same wave to both edges bends the blade without changing its width, which shrinks
    // only through half, from 0.065 to about 0.048. The wave makes 2.2 swings before the edges
    // stop at 0.88.
    double t = i / 12.0 * 0.88, wave = 0.035 * std::sin(t * 5 * M_PI), half = 0.065 * (1 - 0.3 * t);
    left.push_back(a.at(t, half + wave));
    right.push_back(a.at(t, -half + wave));
  }
  // The outline runs up one edge, over the tip and back down the other; without the reversal it
  // would cross itself.
  Pts blade = left;
  blade.push_back(a.at(1));
  blade.insert(blade.end(), right.rbegin(), right.rend());
  p.poly(blade, metal);
  auto [e0x, e0y] = a.at(0.05);
  auto [e1x, e1y] = a.at(0.85);
  p.stroke(e0x, e0y, e1x, e1y, 0.03, metal.shade(1.4));
  hilt(p, a, 0.17);
}

void sabre(const Pen& p) {
  // A blade curving along a quadratic arc from the basket hilt to the point.
  Rgba metal = p.or_("silver");
  // The control points are (0.26, 0.74), (0.5, 0.34) and (0.92, 0.1), the first being where the
  // grip starts.
  auto curve = [](double t) {
    double u = (1 - t) * (1 - t) * 0.26 + 2 * t * (1 - t) * 0.5 + t * t * 0.92;
    double v = (1 - t) * (1 - t) * 0.74 + 2 * t * (1 - t) * 0.34 + t * t * 0.1;
    return std::make_pair(u, v);
  };
  Pts outer, inner;
  for (int i = 0; i <= 12; ++i) {
    // Full width up to t = 0.7, then a straight taper: 0.125 at t = 0.75 and 0 at the point, where
    // both edges meet.
    double t = i / 12.0, w = t < 0.7 ? 0.15 : 0.15 * (1 - t) / 0.3;
    auto [u, v] = curve(t);
    auto [u2, v2] = curve(std::min(1.0, t + 0.01));
    double dx = u2 - u, dy = v2 - v, l = std::hypot(dx, dy);
    // At t = 1 the look-ahead point is clamped onto the point itself, so the length is 0. Any unit
    // direction will do there, as the width is 0 too.
    if (l < 1e-9) { dx = 1; dy = 0; l = 1; }
    outer.push_back({u - dy / l * w / 2, v + dx / l * w / 2});
    inner.push_back({u + dy / l * w / 2, v - dx / l * w / 2});
  }
  Pts blade = outer;
  blade.insert(blade.end(), inner.rbegin(), inner.rend());
  p.poly(blade, metal);
  p.arc(0.2, 0.8, 0.11, -M_PI * 0.2, M_PI * 0.8, 0.05, P("gold"));  // the knuckle bow
  p.stroke(0.26, 0.74, 0.12, 0.9, 0.08, P("brown"));
  p.disc(0.1, 0.92, 0.05, P("gold"));
}

void halberd(const Pen& p) {
  Rgba metal = p.or_("silver");
  // The head shapes use fixed coordinates around this haft's default end (0.8, 0.15), so they must
  // move together with it.
  haft(p);
  p.poly({{0.76, 0.16}, {0.95, 0.02}, {0.82, 0.22}}, metal);                         // top spike
  p.poly({{0.62, 0.22}, {0.84, 0.3}, {0.9, 0.52}, {0.74, 0.46}, {0.6, 0.34}}, metal);  // axe blade
  p.poly({{0.7, 0.22}, {0.6, 0.08}, {0.76, 0.18}}, metal.shade(0.85));              // back hook
}

void glaive(const Pen& p) {
  Rgba metal = p.or_("silver");
  haft(p, 0.56, 0.42);
  p.poly({{0.48, 0.4}, {0.97, 0.02}, {0.9, 0.3}, {0.74, 0.44}, {0.58, 0.5}}, metal);
  p.stroke(0.56, 0.42, 0.94, 0.06, 0.03, metal.shade(1.4));
  p.ring(0.54, 0.45, 0.07, 0.05, P("golddark"));
}

void mace(const Pen& p) {
  Rgba metal = p.or_("grey");
  p.stroke(0.15, 0.9, 0.7, 0.3, 0.09, P("darkbrown"));
  // Six flanges, 60 degrees apart, reach from 0.08 to 0.23 around the head's centre; the disc is
  // painted afterwards, over their bases.
  for (int k = 0; k < 6; ++k) {
    double a = k * M_PI / 3;
    p.poly({{0.74 + 0.08 * std::cos(a + 0.5), 0.26 + 0.08 * std::sin(a + 0.5)},
            {0.74 + 0.23 * std::cos(a), 0.26 + 0.23 * std::sin(a)},
            {0.74 + 0.08 * std::cos(a - 0.5), 0.26 + 0.08 * std::sin(a - 0.5)}}, metal.shade(0.85));
  }
  p.disc(0.74, 0.26, 0.14, metal);
  p.disc(0.7, 0.22, 0.04, metal.shade(1.4));
}

void maul(const Pen& p) {
  // A long two-handed haft and a heavy block of a head set across it.
  Rgba iron = p.or_("slate");
  p.stroke(0.12, 0.92, 0.7, 0.3, 0.11, P("darkbrown"));
  Axis a(0.12, 0.92, 0.7, 0.3);
  // The head is centred a little beyond the haft's end, yet reaches 0.15 back along it, so the
  // block overlaps the wood and leaves no gap.
  auto c = a.at(1.08);
  auto corner = [&](double along, double across) {
    return std::make_pair(c.first + a.dx * along + a.nx * across, c.second + a.dy * along + a.ny * across);
  };
  p.poly({corner(-0.15, 0.27), corner(0.15, 0.27), corner(0.15, -0.27), corner(-0.15, -0.27)}, iron);
  p.poly({corner(0.08, 0.27), corner(0.15, 0.27), corner(0.15, -0.27), corner(0.08, -0.27)}, iron.shade(1.35));
}

// The handle and blade lie on a ray from (0.5, 0.92). At -90 degrees the blade runs straight up
// from (0.5, 0.62) to (0.5, 0.02).
void knife(const Pen& p, double angle) {
  double px = 0.5, py = 0.92, dx = std::cos(angle), dy = std::sin(angle);
  Rgba metal = p.or_("silver");
  Axis a(px + dx * 0.3, py + dy * 0.3, px + dx * 0.9, py + dy * 0.9);
  p.poly({a.at(0, 0.075), a.at(0.75, 0.075), a.at(1), a.at(0.75, -0.075), a.at(0, -0.075)}, metal);
  auto [e0x, e0y] = a.at(0.05, 0.02);
  auto [e1x, e1y] = a.at(0.75, 0.02);
  p.stroke(e0x, e0y, e1x, e1y, 0.03, metal.shade(1.4));
  p.stroke(px + dx * 0.06, py + dy * 0.06, px + dx * 0.3, py + dy * 0.3, 0.1, P("darkbrown"));
}

void knives(const Pen& p) {
  // The upright knife comes last so that it lies over the two slanting ones.
  for (double deg : {-140.0, -40.0, -90.0}) knife(p, deg * M_PI / 180);
}

void harpoon(const Pen& p) {
  Rgba metal = p.or_("silver");
  p.ring(0.22, 0.72, 0.13, 0.05, P("tan"));
  p.stroke(0.15, 0.9, 0.74, 0.26, 0.08, P("wood"));
  p.poly({{0.7, 0.22}, {0.95, 0.05}, {0.78, 0.3}}, metal);
  p.poly({{0.76, 0.17}, {0.62, 0.16}, {0.74, 0.25}}, metal);  // barbs
  p.poly({{0.83, 0.24}, {0.84, 0.38}, {0.75, 0.26}}, metal);
}

// A throwing dart from its flights (x0, y0) to its needle (x1, y1).
void dart(const Pen& p, double x0, double y0, double x1, double y1, Rgba flights) {
  Axis a(x0, y0, x1, y1);
  auto [bx, by] = a.at(0.72);
  p.stroke(x0, y0, bx, by, 0.07, P("slate"));
  p.stroke(bx, by, x1, y1, 0.035, P("silver"));
  // The flights start inside the shaft and sweep behind its start through negative fractions; the
  // second is darker to set the two sides apart.
  double f = 0.16 / a.len;
  p.poly({a.at(f, 0), a.at(-f * 0.5, 0.12), a.at(-f * 0.2, 0)}, flights);
  p.poly({a.at(f, 0), a.at(-f * 0.5, -0.12), a.at(-f * 0.2, 0)}, flights.shade(0.8));
}

void darts(const Pen& p) {
  Rgba flights = p.or_("red");
  // Each dart is shifted by (0.16, 0.16), square to its flight, so the three stay parallel.
  dart(p, 0.12, 0.58, 0.56, 0.14, flights);
  dart(p, 0.28, 0.74, 0.72, 0.3, flights);
  dart(p, 0.44, 0.9, 0.88, 0.46, flights);
}

void swords(const Pen& p) {
  Rgba metal = p.or_("silver");
  bladeBetween(p, 0.3, 0.7, 0.9, 0.1, 0.1, metal);
  // The blades cross at (0.5, 0.5), and the darker shade keeps the upper one distinct.
  bladeBetween(p, 0.7, 0.7, 0.1, 0.1, 0.1, metal.shade(0.9));
}

void arrows(const Pen& p) {
  Rgba head = p.or_("silver");
  arrow(p, 0.06, 0.6, 0.6, 0.06, head);
  arrow(p, 0.22, 0.76, 0.76, 0.22, head);
  arrow(p, 0.38, 0.92, 0.92, 0.38, head);
}

}  // namespace

// Assignment replaces an entry already held under the same name. Only functions taking just the
// pen are entered; knife, dart and arrow need further arguments and are reached through their
// plural forms.
void WeaponSymbols::addTo(SymbolTable& t) {
  t["greatsword"] = greatsword;
  t["flamberge"] = flamberge;
  t["sabre"] = sabre;
  t["halberd"] = halberd;
  t["glaive"] = glaive;
  t["mace"] = mace;
  t["maul"] = maul;
  t["knives"] = knives;
  t["harpoon"] = harpoon;
  t["darts"] = darts;
  t["swords"] = swords;
  t["arrows"] = arrows;
}

}  // namespace media
