/*
 * Draws the skill symbols as small vector pictures and registers them by name. Each function
 * places its shapes in fractions of the symbol's square, with u running right and v running down,
 * and the pen turns them into pixels. Shapes are painted back to front, so the order of calls
 * decides what stays visible. Many symbols take their main colour from the pen's tint, while
 * others, such as the sheep and the group, keep fixed colours. Some are composed of other symbols,
 * fetched by name through Symbols::draw.
 */
#include "SkillSymbols.h"

#include <tuple>

#include "Palette.h"
#include "Symbols.h"

namespace media {

namespace {

using Pen = SymbolPen;
using Pts = std::vector<std::pair<double, double>>;

// Alternates outer and inner corners, starting straight up because v grows downwards. Five points
// give ten corners, 36 degrees apart. The turn is in radians and moves the first point clockwise.
Pts star(double u, double v, int points, double outer, double inner, double turn = 0) {
  Pts pts;
  for (int i = 0; i < 2 * points; ++i) {
    double a = turn - M_PI / 2 + i * M_PI / points, r = i % 2 ? inner : outer;
    pts.push_back({u + r * std::cos(a), v + r * std::sin(a)});
  }
  return pts;
}

// Draws another symbol inside this one. Position and size are cut to whole pixels, so a nested
// symbol can sit up to a pixel away from shapes drawn by the pen directly.
void sub(const Pen& p, const char* symbol, double u, double v, double size, Rgba tint = {}) {
  Symbols::draw(p.c, symbol, int(p.X(u)), int(p.Y(v)), int(p.s * size), tint);
}

// An arrow head at (u, v) pointing along angle a.
void arrowHead(const Pen& p, double u, double v, double a, double size, Rgba col) {
  // The point (u, v) lies inside the head: the tip is one size ahead, and the two rear corners,
  // 2.2 radians to either side, end about 0.47 sizes behind. A shaft should therefore stop a
  // little short of (u, v).
  p.poly({{u + size * std::cos(a), v + size * std::sin(a)},
          {u + size * 0.8 * std::cos(a + 2.2), v + size * 0.8 * std::sin(a + 2.2)},
          {u + size * 0.8 * std::cos(a - 2.2), v + size * 0.8 * std::sin(a - 2.2)}}, col);
}

// With a tint the core turns yellow instead of white, as the outer star no longer supplies that
// yellow. The two stars are turned by different angles so their points don't line up.
void burst(const Pen& p) {
  // The flash of a blow landing: a jagged star around a bright core.
  Rgba outer = p.or_("yellow"), core = p.tint.a ? P("yellow") : P("white");
  p.poly(star(0.5, 0.5, 8, 0.47, 0.24, 0.2), outer);
  p.poly(star(0.5, 0.5, 8, 0.28, 0.15, 0.4), core);
}

void jaws(const Pen& p) {
  p.oval(0.5, 0.5, 0.44, 0.38, p.or_("darkred"));
  p.oval(0.5, 0.5, 0.33, 0.2, P("ink"));
  for (int i = 0; i < 5; ++i) {
    // The lower teeth are shifted by 0.04 so they stand between the upper ones. The tips end at
    // 0.46 and 0.55, which keeps the mouth open.
    double u = 0.22 + i * 0.12;
    p.poly({{u, 0.3}, {u + 0.1, 0.3}, {u + 0.05, 0.46}}, P("white"));
    p.poly({{u + 0.04, 0.7}, {u + 0.14, 0.7}, {u + 0.09, 0.55}}, P("white"));
  }
}

void burrow(const Pen& p) {
  Pts mound;
  for (int i = 0; i <= 12; ++i) {
    // Angles from pi to 2 pi have a negative sine, so the points run from left to right over the
    // top. Closing the polygon gives the flat base at 0.86.
    double a = M_PI + i * M_PI / 12;
    mound.push_back({0.5 + 0.46 * std::cos(a), 0.86 + 0.44 * std::sin(a)});
  }
  p.poly(mound, P("brown"));
  p.oval(0.5, 0.7, 0.2, 0.12, P("outline"));
  p.disc(0.32, 0.56, 0.04, P("tan"));
  p.disc(0.68, 0.6, 0.04, P("tan"));
  p.disc(0.2, 0.24, 0.06, P("brown"));
  p.disc(0.8, 0.18, 0.05, P("brown"));
  p.disc(0.62, 0.12, 0.04, P("tan"));
}

void rush(const Pen& p) {
  // Rushing ahead: a bold arrow with speed lines trailing behind it.
  Rgba a = p.or_("red");
  p.poly({{0.42, 0.2}, {0.94, 0.5}, {0.42, 0.8}, {0.54, 0.5}}, a);
  // The lines all end at 0.42, but each starts 0.06 further right than the one above, so they get
  // shorter downwards.
  for (int i = 0; i < 3; ++i) p.stroke(0.06 + i * 0.06, 0.32 + i * 0.18, 0.42, 0.32 + i * 0.18, 0.06, P("white"));
}

void hook(const Pen& p) {
  Rgba m = p.or_("silver");
  p.stroke(0.56, 0.0, 0.56, 0.1, 0.03, P("white"));
  p.ring(0.56, 0.15, 0.07, 0.05, m);
  p.stroke(0.56, 0.2, 0.56, 0.6, 0.1, m);
  // The bend runs from angle 0 to pi, which is the lower half as v grows downwards. It starts at u
  // = 0.38 + 0.18 = 0.56, exactly where the shank ends.
  p.arc(0.38, 0.6, 0.18, 0, M_PI, 0.1, m);
  p.poly({{0.15, 0.62}, {0.22, 0.4}, {0.27, 0.6}}, m);
  p.sweep(0.7, 0.72, 0.1, M_PI * 0.9, M_PI * 2.4, 0.1, 0.05, P("pink"));  // the bait
}

void soundwave(const Pen& p) {
  Rgba w = p.or_("orange");
  p.disc(0.2, 0.5, 0.1, w);
  // Each arc opens 0.7 radians, about 40 degrees, above and below the horizontal. All share one
  // centre, so the outer ones are also taller.
  for (int i = 0; i < 3; ++i) p.arc(0.14, 0.5, 0.26 + i * 0.2, -0.7, 0.7, 0.08, w);
}

void tail(const Pen& p) {
  // A whipping tail: an S-curve narrowing to a spade-shaped tip, with the swish behind it.
  Rgba t = p.or_("green");
  // Overlapping discs make the curve: their steps are shorter than their radius, which shrinks
  // from 0.11 to 0.033. The last disc lies at (0.78, 0.29), inside the foot of the tip drawn next.
  for (int i = 0; i <= 40; ++i) {
    double s = i / 40.0;
    double u = 0.08 + 0.7 * s, v = 0.84 - 0.55 * s + 0.14 * std::sin(s * 2 * M_PI);
    p.disc(u, v, 0.11 * (1 - 0.7 * s), t);
  }
  p.poly({{0.74, 0.3}, {0.84, 0.04}, {0.96, 0.3}, {0.84, 0.24}}, t.shade(0.8));
  p.arc(0.62, 0.4, 0.3, M_PI * 0.55, M_PI * 0.95, 0.05, P("white"));
  p.arc(0.62, 0.4, 0.4, M_PI * 0.6, M_PI * 0.9, 0.05, P("white"));
}

void hornsSymbol(const Pen& p) {
  Rgba h = p.or_("bone");
  p.arc(0.26, 0.2, 0.34, M_PI * 0.15, M_PI * 0.92, 0.18, h, 0.3);
  // The mirror image of the left horn: u becomes 1 - u and each angle a becomes pi - a, so 0.15 to
  // 0.92 pi turns into 0.08 to 0.85 pi. Change both horns together.
  p.arc(0.74, 0.2, 0.34, M_PI * 0.08, M_PI * 0.85, 0.18, h, 0.3);
  p.rect(0.3, 0.5, 0.4, 0.16, P("brown"));
  p.disc(0.03, 0.3, 0.04, h.shade(0.7));
  p.disc(0.97, 0.3, 0.04, h.shade(0.7));
}

void flip(const Pen& p) {
  // Turned over: an arrow arching from one side to the other and down.
  Rgba a = p.or_("orange");
  p.arc(0.5, 0.62, 0.34, M_PI, 2 * M_PI, 0.12, a);
  arrowHead(p, 0.84, 0.72, M_PI / 2, 0.18, a);
  // Drawn last, the ground covers the arrow's tip, which reaches down to 0.90.
  p.rect(0.06, 0.84, 0.88, 0.08, P("brown"));
}

void bomb(const Pen& p) {
  p.disc(0.46, 0.6, 0.32, p.or_("ink"));
  p.disc(0.36, 0.5, 0.08, P("slate"));
  p.rect(0.58, 0.22, 0.16, 0.12, P("slate"));
  p.stroke(0.66, 0.22, 0.78, 0.1, 0.04, P("tan"));
  p.poly(star(0.82, 0.08, 5, 0.1, 0.04), P("yellow"));
}

// Wool first, then legs and head over it. The tint is ignored.
void sheep(const Pen& p) {
  for (auto [u, v] : Pts{{0.3, 0.5}, {0.46, 0.42}, {0.62, 0.44}, {0.34, 0.64}, {0.5, 0.66}, {0.66, 0.6}, {0.22, 0.58}})
    p.disc(u, v, 0.15, P("white"));
  for (double u : {0.3, 0.44, 0.56, 0.68}) p.rect(u, 0.74, 0.05, 0.16, P("darkstone"));
  p.oval(0.8, 0.44, 0.12, 0.1, P("darkstone"));
  p.oval(0.76, 0.36, 0.06, 0.04, P("darkstone"));
  p.dot(0.84, 0.42, P("white"));
}

void swap(const Pen& p) {
  Rgba a = p.or_("cyan");
  // The shaft ends at 0.70 and the head's rear edge lies at about 0.695, so the two just meet. The
  // lower arrow does the same in the other direction.
  p.stroke(0.12, 0.34, 0.7, 0.34, 0.1, a);
  arrowHead(p, 0.78, 0.34, 0, 0.18, a);
  p.stroke(0.3, 0.66, 0.88, 0.66, 0.1, a.shade(0.8));
  arrowHead(p, 0.22, 0.66, M_PI, 0.18, a.shade(0.8));
}

// Tail and ball are layered from the outside in. A tint replaces the red, orange and yellow with
// three ever lighter shades of itself.
void comet(const Pen& p) {
  // A ball flying up to the right, its tail streaming behind.
  Rgba tailCol = p.or_("red"), mid = p.tint.a ? p.tint.shade(1.25) : P("orange"),
       ball = p.tint.a ? p.tint.shade(1.5) : P("yellow");
  p.poly({{0.08, 0.92}, {0.52, 0.32}, {0.7, 0.48}}, tailCol);
  p.poly({{0.24, 0.8}, {0.56, 0.38}, {0.64, 0.46}}, mid);
  p.disc(0.64, 0.38, 0.24, tailCol);
  p.disc(0.66, 0.36, 0.17, mid);
  p.disc(0.68, 0.33, 0.09, ball);
}

void flames(const Pen& p) {
  sub(p, "flame", 0.0, 0.36, 0.56);
  sub(p, "flame", 0.44, 0.36, 0.56);
  // The larger middle flame comes last, to stand in front of the other two.
  sub(p, "flame", 0.16, 0.0, 0.72);
}

void bricks(const Pen& p) {
  Rgba b = p.or_("stone");
  p.rect(0.08, 0.18, 0.84, 0.72, b.shade(0.6));
  for (int row = 0; row < 4; ++row) {
    // Bricks repeat every 0.28, and even rows start half of that further left to break the joints.
    double v = 0.2 + row * 0.175, shift = row % 2 ? 0.0 : 0.14;
    for (double u = 0.1 - shift; u < 0.9; u += 0.28) {
      // Bricks are cut to the wall between 0.1 and 0.9: the first of an even row would start at
      // -0.04 and becomes 0.1 to 0.21. Remains of 0.04 or less are dropped, and the dark slab
      // behind shows through as mortar.
      double u0 = std::max(0.1, u), u1 = std::min(0.9, u + 0.25);
      if (u1 - u0 > 0.04) p.rect(u0, v, u1 - u0, 0.14, row % 2 ? b : b.shade(1.12));
    }
  }
}

void quake(const Pen& p) {
  // The ground splitting: a slab cracked by a jagged rift, with stones jumping up.
  p.rect(0.04, 0.56, 0.92, 0.36, P("brown"));
  p.rect(0.04, 0.56, 0.92, 0.08, P("green"));
  p.poly({{0.42, 0.56}, {0.58, 0.56}, {0.5, 0.7}, {0.62, 0.78}, {0.5, 0.92}, {0.46, 0.92}, {0.52, 0.8}, {0.4, 0.7}}, P("outline"));
  p.disc(0.22, 0.36, 0.07, P("tan"));
  p.disc(0.76, 0.3, 0.09, P("tan"));
  p.disc(0.5, 0.18, 0.05, P("tan"));
  for (double u : {0.14, 0.86}) p.stroke(u, 0.42, u, 0.5, 0.04, P("white"));
}

void golemSymbol(const Pen& p) {
  Rgba s = p.or_("stone");
  p.rect(0.26, 0.36, 0.48, 0.36, s);
  p.rect(0.08, 0.38, 0.16, 0.38, s.shade(0.85));
  p.rect(0.76, 0.38, 0.16, 0.38, s.shade(0.85));
  p.rect(0.3, 0.72, 0.14, 0.22, s.shade(0.85));
  p.rect(0.56, 0.72, 0.14, 0.22, s.shade(0.85));
  p.rect(0.34, 0.08, 0.32, 0.26, s);
  p.rect(0.4, 0.16, 0.06, 0.06, P("cyan"));
  p.rect(0.54, 0.16, 0.06, 0.06, P("cyan"));
  p.stroke(0.34, 0.46, 0.48, 0.6, 0.03, s.shade(0.6));
}

void ankh(const Pen& p) {
  Rgba g = p.or_("gold");
  p.ring(0.5, 0.26, 0.17, 0.08, g);
  // The stem starts at 0.40, above the lowest part of the loop, so that no gap opens between them.
  p.rect(0.44, 0.4, 0.12, 0.52, g);
  p.rect(0.18, 0.44, 0.64, 0.11, g);
}

void pulse(const Pen& p) {
  Rgba c = p.or_("purple");
  p.disc(0.5, 0.5, 0.1, c.shade(1.4));
  p.ring(0.5, 0.5, 0.28, 0.08, c);
  p.ring(0.5, 0.5, 0.46, 0.06, c.shade(0.8));
}

void stormSymbol(const Pen& p) {
  Rgba cloud = p.or_("slate");
  // The bolt is drawn before the cloud, whose lower edge at 0.56 hides the bolt's flat top at 0.5.
  p.poly({{0.46, 0.5}, {0.3, 0.76}, {0.44, 0.76}, {0.36, 0.98}, {0.62, 0.66}, {0.5, 0.66}, {0.58, 0.5}}, P("yellow"));
  p.disc(0.3, 0.4, 0.17, cloud);
  p.disc(0.52, 0.3, 0.22, cloud);
  p.disc(0.72, 0.42, 0.16, cloud);
  p.rect(0.24, 0.4, 0.54, 0.16, cloud);
  p.disc(0.46, 0.24, 0.07, cloud.shade(1.3));
}

void swarm(const Pen& p) {
  Rgba body = p.or_("ink");
  for (auto [u, v] : Pts{{0.24, 0.26}, {0.62, 0.18}, {0.82, 0.44}, {0.44, 0.5}, {0.2, 0.7}, {0.64, 0.76}}) {
    p.oval(u - 0.04, v - 0.07, 0.06, 0.04, P("ice"));
    p.oval(u + 0.05, v - 0.07, 0.06, 0.04, P("ice"));
    p.oval(u, v, 0.08, 0.06, body);
  }
}

void arc(const Pen& p) {
  // A jagged arc of current leaping between two sparks.
  Rgba c = p.or_("cyan");
  Pts zig = {{0.12, 0.74}, {0.24, 0.4}, {0.38, 0.5}, {0.5, 0.18}, {0.62, 0.46}, {0.76, 0.34}, {0.88, 0.74}};
  // The whole coloured line is drawn before the white core. In a single loop, each wide stroke
  // would paint over the end of the core before it.
  for (size_t i = 0; i + 1 < zig.size(); ++i) p.stroke(zig[i].first, zig[i].second, zig[i + 1].first, zig[i + 1].second, 0.1, c);
  for (size_t i = 0; i + 1 < zig.size(); ++i) p.stroke(zig[i].first, zig[i].second, zig[i + 1].first, zig[i + 1].second, 0.03, P("white"));
  p.poly(star(0.12, 0.8, 4, 0.12, 0.04), P("yellow"));
  p.poly(star(0.88, 0.8, 4, 0.12, 0.04), P("yellow"));
}

void fang(const Pen& p) {
  // A long curved tooth with venom dripping from its point.
  p.sweep(0.02, 0.42, 0.5, -0.7, 0.85, 0.34, 0.03, P("white"));
  p.sweep(0.02, 0.42, 0.44, -0.5, 0.6, 0.05, 0.02, P("bone"));
  p.rect(0.24, 0.04, 0.36, 0.1, P("pink"));
  // Only the venom drop takes the tint; the tooth and gum keep their colours.
  Symbols::draw(p.c, "drop", int(p.X(0.24)), int(p.Y(0.68)), int(p.s * 0.32), p.or_("poison"));
}

void drops(const Pen& p) {
  Rgba d = p.or_("lime");
  sub(p, "drop", 0.02, 0.3, 0.4, d);
  sub(p, "drop", 0.3, 0.02, 0.44, d);
  sub(p, "drop", 0.56, 0.34, 0.4, d);
  p.stroke(0.18, 0.96, 0.3, 0.76, 0.06, d.shade(0.8));
  p.stroke(0.5, 0.96, 0.5, 0.6, 0.06, d.shade(0.8));
  p.stroke(0.82, 0.96, 0.72, 0.8, 0.06, d.shade(0.8));
}

void vine(const Pen& p) {
  // A thorny vine climbing in a loose curl, with three leaves.
  Rgba g = p.or_("green");
  for (int i = 0; i <= 60; ++i) {
    // The stem swings through 1.2 waves on its way up from 0.94 to 0.10. The first leaf below
    // starts at its rightmost bend: v = 0.76 means s is about 0.21, which gives u = 0.76.
    double s = i / 60.0, u = 0.5 + 0.26 * std::sin(s * 2.4 * M_PI), v = 0.94 - 0.84 * s;
    p.disc(u, v, 0.065, g.shade(0.75));
  }
  // The third number is the side the leaf points to, 1 for right and -1 for left.
  for (auto [u, v, d] : std::vector<std::tuple<double, double, double>>{{0.76, 0.76, 1}, {0.26, 0.46, -1}, {0.7, 0.2, 1}})
    p.poly({{u, v}, {u + d * 0.12, v - 0.12}, {u + d * 0.26, v - 0.06}, {u + d * 0.14, v + 0.04}}, g);
  for (auto [u, v] : Pts{{0.62, 0.88}, {0.38, 0.6}, {0.58, 0.32}}) p.poly({{u - 0.04, v}, {u + 0.04, v}, {u + 0.07, v - 0.1}}, P("bone"));
}

void smoke(const Pen& p) {
  // Billowing puffs of smoke, darker below.
  Rgba s = p.or_("grey");
  for (auto [u, v, r, f] : std::vector<std::tuple<double, double, double, double>>{
           {0.3, 0.72, 0.2, 0.8}, {0.62, 0.74, 0.22, 0.8}, {0.46, 0.5, 0.22, 1.0}, {0.7, 0.42, 0.16, 1.1}, {0.34, 0.28, 0.16, 1.2}, {0.56, 0.16, 0.12, 1.3}})
    p.disc(u, v, r, s.shade(f));
}

void icicle(const Pen& p) {
  Rgba ice = p.or_("ice");
  p.poly({{0.06, 0.94}, {0.12, 0.64}, {0.94, 0.06}, {0.36, 0.88}}, ice);
  p.poly({{0.12, 0.64}, {0.94, 0.06}, {0.2, 0.7}}, P("white"));
  p.poly({{0.06, 0.94}, {0.36, 0.88}, {0.94, 0.06}, {0.3, 0.8}}, ice.shade(0.8));
}

void chevrons(const Pen& p, bool right, Rgba c) {
  for (int i = 0; i < 2; ++i) {
    // The second chevron starts 0.36 to the right of the first. As each arm is about 0.24 wide, a
    // gap of 0.12 stays between them.
    double u = 0.1 + i * 0.36;
    Pts pts = {{u, 0.14}, {u + 0.24, 0.14}, {u + 0.5, 0.5}, {u + 0.24, 0.86}, {u, 0.86}, {u + 0.26, 0.5}};
    // Mirroring the finished points makes the left-hand version, so both directions keep the same
    // shape.
    if (!right) for (auto& [x, y] : pts) x = 1 - x;
    p.poly(pts, i ? c : c.shade(0.8));
  }
}

void forward(const Pen& p) { chevrons(p, true, p.or_("lime")); }
void backward(const Pen& p) { chevrons(p, false, p.or_("orange")); }

void group(const Pen& p) {
  // Three followers, shoulder to shoulder, the middle one in front.
  const char* coats[] = {"blue", "green", "red"};
  // The middle follower is last in the lists and set lower, so he is painted over the other two.
  const double us[] = {0.22, 0.78, 0.5}, vs[] = {0.3, 0.3, 0.4};
  for (int i = 0; i < 3; ++i) {
    double u = us[i], v = vs[i];
    p.oval(u, v + 0.44, 0.2, 0.2, P(coats[i]));
    p.disc(u, v + 0.08, 0.13, P("skin"));
    p.oval(u, v - 0.02, 0.13, 0.06, P("brown"));
  }
}

void convert(const Pen& p) {
  // Two arrows chasing each other round a heart: a foe coming over to your side.
  Rgba g = p.or_("gold");
  p.arc(0.5, 0.5, 0.36, M_PI * 1.1, M_PI * 1.85, 0.1, g);
  // Each head sits 0.05 pi beyond the end of its arc and points along the circle there, a quarter
  // turn on from its position: 1.9 pi + 0.5 pi is 0.4 pi after a full turn.
  arrowHead(p, 0.5 + 0.36 * std::cos(M_PI * 1.9), 0.5 + 0.36 * std::sin(M_PI * 1.9), M_PI * 0.4, 0.15, g);
  p.arc(0.5, 0.5, 0.36, M_PI * 0.1, M_PI * 0.85, 0.1, g);
  arrowHead(p, 0.5 + 0.36 * std::cos(M_PI * 0.9), 0.5 + 0.36 * std::sin(M_PI * 0.9), M_PI * 1.4, 0.15, g);
  sub(p, "heart", 0.3, 0.3, 0.4);
}

}  // namespace

// The functions above are private to this file, so a new symbol can be drawn by name only once it
// is entered here. An entry already in the table under the same name is replaced. Some names
// differ from their function, such as "back" for backward.
void SkillSymbols::addTo(SymbolTable& t) {
  t["burst"] = burst;
  t["jaws"] = jaws;
  t["burrow"] = burrow;
  t["rush"] = rush;
  t["hook"] = hook;
  t["soundwave"] = soundwave;
  t["tail"] = tail;
  t["horns"] = hornsSymbol;
  t["flip"] = flip;
  t["bomb"] = bomb;
  t["sheep"] = sheep;
  t["swap"] = swap;
  t["comet"] = comet;
  t["flames"] = flames;
  t["bricks"] = bricks;
  t["quake"] = quake;
  t["golem"] = golemSymbol;
  t["ankh"] = ankh;
  t["pulse"] = pulse;
  t["storm"] = stormSymbol;
  t["swarm"] = swarm;
  t["arc"] = arc;
  t["fang"] = fang;
  t["drops"] = drops;
  t["vine"] = vine;
  t["smoke"] = smoke;
  t["icicle"] = icicle;
  t["forward"] = forward;
  t["back"] = backward;
  t["group"] = group;
  t["convert"] = convert;
}

}  // namespace media
