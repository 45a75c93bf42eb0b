/*
 * Paints small named pictures onto a canvas. The painters sit by name in one shared table, built
 * on first use from the basic set here and then passed in turn to the weapon, item and skill sets.
 * Drawing looks a name up and runs its painter with a pen that turns fractions of the symbol's
 * square into canvas positions. Painters lay their shapes from back to front, so the order of
 * calls inside one matters. A tint with non-zero alpha replaces a symbol's own colour in those
 * painters that read it. Whether a symbol does so is found by painting it twice and comparing, not
 * from a stored flag.
 */
#include "Symbols.h"

#include <cmath>
#include <functional>
#include <map>

#include "ItemSymbols.h"
#include "Palette.h"
#include "SkillSymbols.h"
#include "SymbolPen.h"
#include "WeaponSymbols.h"

namespace media {

namespace {

using Pen = SymbolPen;

// The tip stays put and len moves just the lower end to the right. A len of 1 gives a = 0.18 and a
// len of 0.6 gives 0.18 + 0.4 * 0.5 = 0.38, while guard, grip and pommel keep their places and
// palette colours whatever the arguments.
void diagonalBlade(const Pen& p, double len, double width, Rgba metal) {
  // A diagonal blade from lower left to upper right with a guard and grip.
  double a = 0.18 + (1 - len) * 0.5;
  p.poly({{a, 0.82 - width}, {0.86, 0.08}, {0.92, 0.14}, {a + width, 0.82}}, metal);
  // Derived from metal rather than named in the palette, so the streak along the blade follows a
  // tint.
  p.stroke(a + 0.02, 0.8, 0.86, 0.1, 0.05, metal.shade(1.4));
  p.stroke(0.12, 0.62, 0.38, 0.88, 0.1, P("golddark"));
  p.stroke(0.1, 0.9, 0.26, 0.74, 0.09, P("brown"));
  p.disc(0.09, 0.91, 0.06, P("gold"));
}

// A wood with zero alpha, as in the default, means "not given" and falls back to the palette's
// wood. The haft ends at (0.8, 0.15), so the weapon heads drawn on it are placed around that
// corner and must move with it.
void diagonalHaft(const Pen& p, Rgba wood = {}) {
  p.stroke(0.15, 0.9, 0.8, 0.15, 0.09, wood.a ? wood : P("wood"));
}

// Declared ahead because a painter in the basic set looks up another symbol in the finished table.
// Such a lookup has to stay inside the painter's body, which runs at draw time; made while the
// basic set is being built, it would re-enter the table's own initialisation.
const SymbolTable& symbolTable();

// Builds the table afresh on each call, so it is meant to be reached through symbolTable(), which
// keeps one copy. The lambdas capture nothing: all a painter knows comes from its pen, so the same
// one serves any canvas, place and size.
SymbolTable basicSymbols() {
  return {
      {"flame", [](const Pen& p) {
         // Three nested shapes from the outside in. Each is smaller than the one before and leaves
         // a rim of it showing, so reversing them would hide the inner two.
         p.poly({{0.5, 0.04}, {0.78, 0.42}, {0.84, 0.68}, {0.7, 0.9}, {0.3, 0.9}, {0.16, 0.68}, {0.24, 0.42}, {0.36, 0.5}}, P("red"));
         p.poly({{0.52, 0.3}, {0.7, 0.6}, {0.64, 0.86}, {0.36, 0.86}, {0.3, 0.64}, {0.42, 0.52}}, P("orange"));
         p.poly({{0.5, 0.56}, {0.6, 0.72}, {0.56, 0.86}, {0.44, 0.86}, {0.4, 0.72}}, P("yellow"));
       }},
      {"drop", [](const Pen& p) {
         Rgba w = p.or_("blue");
         // The triangle's base, 0.56 wide at v = 0.5, lies across the upper part of the disc below
         // it, which is about 0.53 wide there, so the two join with hardly a step.
         p.poly({{0.5, 0.06}, {0.78, 0.5}, {0.5, 0.5}, {0.22, 0.5}}, w);
         p.disc(0.5, 0.62, 0.29, w);
         // The highlight is shaded from the tint when there is one, since a fixed sky colour would
         // clash with, say, a red drop.
         p.oval(0.4, 0.6, 0.07, 0.12, p.tint.a ? w.shade(1.5) : P("sky"));
       }},
      {"rock", [](const Pen& p) {
         Rgba r = p.or_("tan");
         p.poly({{0.12, 0.82}, {0.2, 0.44}, {0.42, 0.22}, {0.7, 0.26}, {0.88, 0.52}, {0.86, 0.82}}, r);
         // The top face and the crack are shades of the tint, by 1.3 and 0.6, so a tinted rock
         // keeps its relief instead of becoming one flat patch.
         p.poly({{0.42, 0.22}, {0.7, 0.26}, {0.6, 0.46}, {0.36, 0.42}}, p.tint.a ? r.shade(1.3) : P("sand"));
         p.stroke(0.5, 0.5, 0.6, 0.75, 0.05, p.tint.a ? r.shade(0.6) : P("brown"));
       }},
      {"wind", [](const Pen& p) {
         for (int i = 0; i < 3; ++i) {
           // The middle gust starts 0.1 further right but ends just 0.05 further, so it runs from
           // 0.2 to 0.75 where the others run from 0.1 to 0.7. The ring after it takes the same
           // end point, which keeps the curl attached.
           double v = 0.25 + i * 0.25, off = (i == 1) ? 0.1 : 0;
           p.stroke(0.1 + off, v, 0.7 + off * 0.5, v, 0.08, P("cyan"));
           p.ring(0.7 + off * 0.5, v - 0.08, 0.1, 0.07, P("cyan"));
         }
       }},
      {"sun", [](const Pen& p) {
         for (int i = 0; i < 8; ++i) {
           double a = i * M_PI / 4;
           // Eight rays 45 degrees apart. They start at radius 0.2, inside the 0.24 disc painted
           // next, so their inner ends are covered and no gap shows.
           p.stroke(0.5 + 0.2 * std::cos(a), 0.5 + 0.2 * std::sin(a), 0.5 + 0.44 * std::cos(a), 0.5 + 0.44 * std::sin(a), 0.08, P("gold"));
         }
         p.disc(0.5, 0.5, 0.24, P("yellow"));
         p.disc(0.45, 0.45, 0.1, P("cream"));
       }},
      {"moon", [](const Pen& p) {
         // The crescent is what remains of this disc once the loop has cleared the pixels whose
         // centres lie within 0.32 of (0.66, 0.4). The loop's bounds are that circle's box with a
         // little to spare, so they have to change along with its centre or radius.
         p.disc(0.5, 0.5, 0.38, P("violet"));
         p.disc(0.66, 0.4, 0.32, Rgba{});
         // Cut the crescent by clearing the second disc.
         for (int y = int(p.Y(0.08)); y < int(p.Y(0.75)) + 1; ++y)
           for (int x = int(p.X(0.34)); x < int(p.X(0.99)) + 1; ++x)
             if (std::hypot(x + 0.5 - p.X(0.66), y + 0.5 - p.Y(0.4)) < 0.32 * p.s) p.c.set(x, y, Rgba{});
         // The spot lies 0.39 from the centre of the cut-out. With its own radius of 0.05 it still
         // clears the 0.32 cut and stays wholly on the crescent.
         p.disc(0.3, 0.55, 0.05, P("purple"));
       }},
      {"paw", [](const Pen& p) {
         Rgba b = P("brown");
         p.oval(0.5, 0.64, 0.24, 0.2, b);
         p.disc(0.22, 0.38, 0.1, b); p.disc(0.4, 0.22, 0.1, b); p.disc(0.6, 0.22, 0.1, b); p.disc(0.78, 0.38, 0.1, b);
       }},
      {"mouse", [](const Pen& p) {
         p.oval(0.5, 0.6, 0.28, 0.2, P("grey"));
         p.disc(0.7, 0.42, 0.1, P("pink"));
         p.disc(0.76, 0.56, 0.03, P("outline"));
         p.stroke(0.22, 0.66, 0.06, 0.46, 0.05, P("pink"));
       }},
      {"bolt", [](const Pen& p) {
         p.poly({{0.56, 0.04}, {0.22, 0.56}, {0.46, 0.56}, {0.36, 0.96}, {0.8, 0.4}, {0.54, 0.4}, {0.7, 0.04}}, P("yellow"));
       }},
      {"gear", [](const Pen& p) {
         for (int i = 0; i < 8; ++i) {
           double a = i * M_PI / 4;
           // Spokes run from the centre out to 0.42 and the 0.3 disc then covers their inner part,
           // so what shows of each is a tooth about 0.12 long.
           p.stroke(0.5, 0.5, 0.5 + 0.42 * std::cos(a), 0.5 + 0.42 * std::sin(a), 0.16, P("silver"));
         }
         p.disc(0.5, 0.5, 0.3, P("silver"));
         p.disc(0.5, 0.5, 0.12, P("slate"));
       }},
      {"bubbles", [](const Pen& p) {
         p.disc(0.5, 0.62, 0.3, P("poison"));
         p.disc(0.42, 0.54, 0.08, P("lime"));
         p.disc(0.3, 0.22, 0.08, P("poison")); p.disc(0.62, 0.16, 0.06, P("poison")); p.disc(0.76, 0.3, 0.05, P("lime"));
       }},
      {"leaf", [](const Pen& p) {
         p.poly({{0.12, 0.88}, {0.2, 0.4}, {0.5, 0.14}, {0.9, 0.1}, {0.84, 0.5}, {0.56, 0.82}}, P("green"));
         p.stroke(0.14, 0.86, 0.76, 0.24, 0.05, P("lime"));
       }},
      {"snowflake", [](const Pen& p) {
         for (int i = 0; i < 3; ++i) {
           // Each stroke passes through the centre, so three of them, 60 degrees apart, give six
           // arms. The added quarter turn stands the first one upright.
           double a = i * M_PI / 3 + M_PI / 2;
           double dx = 0.42 * std::cos(a), dy = 0.42 * std::sin(a);
           p.stroke(0.5 - dx, 0.5 - dy, 0.5 + dx, 0.5 + dy, 0.08, P("ice"));
         }
         p.disc(0.5, 0.5, 0.1, P("white"));
       }},
      {"skull", [](const Pen& p) {
         p.disc(0.5, 0.44, 0.32, P("bone"));
         p.rect(0.32, 0.6, 0.36, 0.24, P("bone"));
         p.disc(0.38, 0.46, 0.09, P("outline")); p.disc(0.62, 0.46, 0.09, P("outline"));
         p.poly({{0.5, 0.58}, {0.55, 0.68}, {0.45, 0.68}}, P("outline"));
         // The dark slots end at 0.76 + 0.08 = 0.84, exactly where the jaw ends (0.6 + 0.24), so
         // they read as gaps between teeth open at the bottom.
         for (int i = 0; i < 3; ++i) p.rect(0.38 + i * 0.1, 0.76, 0.04, 0.08, P("outline"));
       }},
      {"ghost", [](const Pen& p) {
         Rgba g = p.or_("white");
         p.disc(0.5, 0.4, 0.3, g);
         // The body's top edge runs from 0.2 to 0.8 at v = 0.4, which is the head disc's full
         // width at its centre line, so head and body meet without a shoulder.
         p.poly({{0.2, 0.4}, {0.8, 0.4}, {0.84, 0.9}, {0.7, 0.8}, {0.58, 0.92}, {0.46, 0.8}, {0.32, 0.92}, {0.16, 0.86}}, g);
         p.oval(0.4, 0.4, 0.05, 0.08, P("navy")); p.oval(0.6, 0.4, 0.05, 0.08, P("navy"));
       }},
      {"crystal", [](const Pen& p) {
         // With a tint, the whole kite gets a shade of it and the left half gets the tint itself,
         // so the two faces stay distinct. Without one, both colours come from the palette.
         Rgba face = p.tint.a ? p.tint.shade(1.25) : P("crystal"), side = p.or_("cyan");
         p.poly({{0.5, 0.04}, {0.8, 0.36}, {0.5, 0.96}, {0.2, 0.36}}, face);
         p.poly({{0.5, 0.04}, {0.5, 0.96}, {0.2, 0.36}}, side);
         p.stroke(0.2, 0.36, 0.8, 0.36, 0.04, P("white"));
       }},
      {"fist", [](const Pen& p) {
         p.rect(0.24, 0.3, 0.52, 0.4, P("skin"));
         // The knuckles reach from 0.3 - 0.08 = 0.22 to 0.69 + 0.08 = 0.77, just past the 0.24 to
         // 0.76 width of the fist they sit on.
         for (int i = 0; i < 4; ++i) p.disc(0.3 + i * 0.13, 0.3, 0.08, P("skin"));
         p.rect(0.32, 0.68, 0.36, 0.22, P("skinshade"));
         p.stroke(0.24, 0.5, 0.5, 0.5, 0.05, P("skinshade"));
       }},
      {"sword", [](const Pen& p) { diagonalBlade(p, 1.0, 0.1, p.tint.a ? p.tint : P("silver")); }},
      {"dagger", [](const Pen& p) { diagonalBlade(p, 0.6, 0.1, p.tint.a ? p.tint : P("silver")); }},
      {"axe", [](const Pen& p) {
         diagonalHaft(p);
         p.poly({{0.56, 0.08}, {0.9, 0.2}, {0.92, 0.52}, {0.72, 0.42}, {0.58, 0.3}}, p.tint.a ? p.tint : P("silver"));
       }},
      {"hammer", [](const Pen& p) {
         diagonalHaft(p);
         p.poly({{0.5, 0.22}, {0.74, 0.02}, {0.98, 0.28}, {0.74, 0.48}}, p.tint.a ? p.tint : P("grey"));
       }},
      {"club", [](const Pen& p) {
         p.stroke(0.16, 0.88, 0.66, 0.3, 0.12, P("wood"));
         p.disc(0.7, 0.26, 0.18, P("brown"));
         p.disc(0.64, 0.2, 0.05, P("wood"));
       }},
      {"spear", [](const Pen& p) {
         diagonalHaft(p);
         p.poly({{0.7, 0.26}, {0.92, 0.04}, {0.76, 0.32}}, p.tint.a ? p.tint : P("silver"));
         p.poly({{0.7, 0.26}, {0.94, 0.06}, {0.74, 0.3}}, p.tint.a ? p.tint : P("silver"));
         p.disc(0.82, 0.16, 0.08, p.tint.a ? p.tint : P("silver"));
       }},
      {"trident", [](const Pen& p) {
         diagonalHaft(p);
         Rgba m = p.tint.a ? p.tint : P("gold");
         p.stroke(0.62, 0.18, 0.92, 0.06, 0.06, m); p.stroke(0.7, 0.32, 0.94, 0.06, 0.06, m); p.stroke(0.8, 0.4, 0.94, 0.06, 0.06, m);
       }},
      {"staff", [](const Pen& p) {
         diagonalHaft(p);
         p.disc(0.82, 0.14, 0.13, p.tint.a ? p.tint : P("violet"));
         p.disc(0.78, 0.1, 0.04, P("white"));
       }},
      {"wand", [](const Pen& p) {
         // The stick ends near the middle of the star, and the star is painted second so that it
         // covers the tip.
         p.stroke(0.25, 0.8, 0.7, 0.3, 0.07, P("darkbrown"));
         p.poly({{0.78, 0.06}, {0.84, 0.2}, {0.98, 0.22}, {0.86, 0.3}, {0.9, 0.44}, {0.78, 0.36}, {0.66, 0.44}, {0.7, 0.3}, {0.58, 0.22}, {0.72, 0.2}},
                p.tint.a ? p.tint : P("yellow"));
       }},
      {"bow", [](const Pen& p) {
         p.ring(0.18, 0.82, 0.62, 0.08, P("wood"));
         for (int y = 0; y < p.c.height(); ++y) (void)y;
         // The string's ends are the top and right points of the ring: 0.82 - 0.62 = 0.2 and 0.18
         // + 0.62 = 0.8. Moving or resizing the ring means working these out again.
         p.stroke(0.18, 0.2, 0.8, 0.82, 0.03, P("white"));
         p.stroke(0.3, 0.7, 0.72, 0.28, 0.05, P("bone"));
         p.poly({{0.72, 0.28}, {0.82, 0.18}, {0.66, 0.24}}, p.tint.a ? p.tint : P("silver"));
       }},
      {"crossbow", [](const Pen& p) {
         p.stroke(0.2, 0.8, 0.72, 0.28, 0.1, P("wood"));
         p.stroke(0.36, 0.2, 0.8, 0.64, 0.07, P("darkbrown"));
         // The string is two strokes that meet at (0.5, 0.48), on the line of the stock, so it
         // looks drawn back from the ends of the bow arm.
         p.stroke(0.36, 0.2, 0.5, 0.48, 0.02, P("white")); p.stroke(0.8, 0.64, 0.5, 0.48, 0.02, P("white"));
         p.poly({{0.72, 0.28}, {0.86, 0.14}, {0.7, 0.2}}, p.tint.a ? p.tint : P("silver"));
       }},
      {"sling", [](const Pen& p) {
         p.stroke(0.2, 0.85, 0.5, 0.3, 0.05, P("tan")); p.stroke(0.8, 0.85, 0.5, 0.3, 0.05, P("tan"));
         p.oval(0.5, 0.3, 0.14, 0.1, P("brown"));
         p.disc(0.5, 0.26, 0.07, P("grey"));
       }},
      {"whip", [](const Pen& p) {
         p.stroke(0.1, 0.9, 0.3, 0.7, 0.1, P("darkbrown"));
         p.ring(0.55, 0.5, 0.28, 0.05, P("brown"));
       }},
      {"claw", [](const Pen& p) {
         for (int i = 0; i < 3; ++i) {
           // Claws start at 0.25, 0.47 and 0.69. Each tip leans 0.2 to the right, so the last one
           // ends at 0.89, still inside the square.
           double u = 0.25 + i * 0.22;
           p.poly({{u, 0.9}, {u + 0.12, 0.9}, {u + 0.2, 0.12}}, p.tint.a ? p.tint : P("bone"));
         }
       }},
      {"scythe", [](const Pen& p) {
         diagonalHaft(p, P("darkbrown"));
         p.poly({{0.8, 0.15}, {0.3, 0.04}, {0.1, 0.18}, {0.4, 0.14}, {0.76, 0.24}}, p.tint.a ? p.tint : P("silver"));
       }},
      {"shield", [](const Pen& p) {
         Rgba m = p.tint.a ? p.tint : P("blue");
         p.poly({{0.16, 0.14}, {0.84, 0.14}, {0.84, 0.5}, {0.5, 0.92}, {0.16, 0.5}}, P("silver"));
         // A smaller copy of the outline laid over the silver one, which leaves a silver rim. The
         // tint reaches this inner field alone.
         p.poly({{0.24, 0.2}, {0.76, 0.2}, {0.76, 0.48}, {0.5, 0.82}, {0.24, 0.48}}, m);
         p.stroke(0.5, 0.22, 0.5, 0.78, 0.06, P("gold"));
       }},
      {"heart", [](const Pen& p) {
         Rgba h = p.or_("red");
         p.disc(0.34, 0.38, 0.2, h); p.disc(0.66, 0.38, 0.2, h);
         p.poly({{0.15, 0.44}, {0.85, 0.44}, {0.5, 0.88}}, h);
         p.disc(0.3, 0.32, 0.06, p.tint.a ? h.shade(1.4) : P("pink"));
       }},
      {"cross", [](const Pen& p) {
         // Both white bars come before both coloured ones. They are 0.04 larger on each side, and
         // a white bar laid after a coloured one would cut a white band across the middle of the
         // cross.
         p.rect(0.38, 0.12, 0.24, 0.76, P("white")); p.rect(0.12, 0.38, 0.76, 0.24, P("white"));
         p.rect(0.42, 0.16, 0.16, 0.68, p.or_("lime")); p.rect(0.16, 0.42, 0.68, 0.16, p.or_("lime"));
       }},
      {"star", [](const Pen& p) {
         std::vector<std::pair<double, double>> pts;
         // Ten corners alternate between radius 0.46 and 0.2, starting straight up because v grows
         // downward. The centre is at 0.52 rather than 0.5 since the top point reaches up by 0.46
         // while the lowest ones reach down by about 0.37.
         for (int i = 0; i < 10; ++i) {
           double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 0.2 : 0.46;
           pts.push_back({0.5 + r * std::cos(a), 0.52 + r * std::sin(a)});
         }
         p.poly(pts, p.tint.a ? p.tint : P("yellow"));
       }},
      {"eye", [](const Pen& p) {
         p.oval(0.5, 0.5, 0.42, 0.26, P("white"));
         p.disc(0.5, 0.5, 0.18, p.tint.a ? p.tint : P("purple"));
         p.disc(0.5, 0.5, 0.08, P("outline"));
       }},
      {"arrowup", [](const Pen& p) {
         p.poly({{0.5, 0.08}, {0.88, 0.5}, {0.64, 0.5}, {0.64, 0.9}, {0.36, 0.9}, {0.36, 0.5}, {0.12, 0.5}}, p.tint.a ? p.tint : P("lime"));
       }},
      {"arrowdown", [](const Pen& p) {
         // The same corners as arrowup with v replaced by 1 - v, so a change to one shape needs
         // the mirrored change in the other.
         p.poly({{0.5, 0.92}, {0.88, 0.5}, {0.64, 0.5}, {0.64, 0.1}, {0.36, 0.1}, {0.36, 0.5}, {0.12, 0.5}}, p.tint.a ? p.tint : P("red"));
       }},
      {"spiral", [](const Pen& p) {
         // Two full turns of overlapping discs. At the end r is about 0.04 + 12.57 * 0.03 = 0.42,
         // which with the disc's 0.05 stays inside the square. Steps there are about 0.06 apart,
         // less than a disc's 0.1 width, so the line has no gaps; a larger step would break it
         // into dots.
         for (double t = 0; t < 4 * M_PI; t += 0.15) {
           double r = 0.04 + t * 0.03;
           p.disc(0.5 + r * std::cos(t), 0.5 + r * std::sin(t), 0.05, p.tint.a ? p.tint : P("yellow"));
         }
       }},
      {"coin", [](const Pen& p) {
         p.disc(0.5, 0.5, 0.4, P("golddark"));
         p.disc(0.46, 0.46, 0.34, P("gold"));
         p.rect(0.42, 0.28, 0.1, 0.36, P("goldlight"));
       }},
      {"flag", [](const Pen& p) {
         p.stroke(0.24, 0.92, 0.24, 0.08, 0.06, P("darkbrown"));
         p.poly({{0.26, 0.1}, {0.84, 0.24}, {0.26, 0.44}}, p.tint.a ? p.tint : P("red"));
       }},
      {"exclaim", [](const Pen& p) {
         p.disc(0.5, 0.5, 0.44, p.tint.a ? p.tint : P("orange"));
         p.rect(0.42, 0.18, 0.16, 0.42, P("white"));
         p.rect(0.42, 0.68, 0.16, 0.14, P("white"));
       }},
      {"question", [](const Pen& p) {
         p.disc(0.5, 0.5, 0.44, p.tint.a ? p.tint : P("blue"));
         p.ring(0.5, 0.38, 0.18, 0.1, P("white"));
         // Rubs out the lower left of the ring to leave the hook of the question mark. It must use
         // the same colour as the background disc, tinted or not, and come before the stem, whose
         // top left corner it would otherwise cover.
         p.rect(0.3, 0.4, 0.2, 0.16, p.tint.a ? p.tint : P("blue"));
         p.rect(0.44, 0.5, 0.12, 0.14, P("white"));
         p.rect(0.44, 0.72, 0.12, 0.1, P("white"));
       }},
      {"nope", [](const Pen& p) {
         p.ring(0.5, 0.5, 0.4, 0.1, p.or_("red"));
         p.stroke(0.24, 0.24, 0.76, 0.76, 0.1, p.or_("red"));
       }},
      {"potion", [](const Pen& p) {
         p.rect(0.4, 0.1, 0.2, 0.24, P("ice"));
         p.rect(0.38, 0.06, 0.24, 0.08, P("brown"));
         p.disc(0.5, 0.62, 0.3, P("ice"));
         // The liquid is smaller than the glass and sits 0.04 lower, so the glass shows 0.09 thick
         // at the top but just 0.01 at the bottom, like a flask not quite full.
         p.disc(0.5, 0.66, 0.25, p.tint.a ? p.tint : P("red"));
         p.disc(0.42, 0.58, 0.05, P("white"));
       }},
      {"apple", [](const Pen& p) {
         p.disc(0.38, 0.58, 0.26, P("red")); p.disc(0.62, 0.58, 0.26, P("red"));
         p.stroke(0.5, 0.36, 0.56, 0.12, 0.05, P("brown"));
         p.oval(0.66, 0.2, 0.12, 0.06, P("green"));
         p.disc(0.34, 0.5, 0.06, P("pink"));
       }},
      {"bread", [](const Pen& p) {
         p.oval(0.5, 0.58, 0.4, 0.24, P("tan"));
         p.oval(0.5, 0.52, 0.36, 0.18, P("sand"));
         for (int i = 0; i < 3; ++i) p.stroke(0.32 + i * 0.16, 0.44, 0.38 + i * 0.16, 0.6, 0.04, P("tan"));
       }},
      {"meat", [](const Pen& p) {
         p.stroke(0.2, 0.8, 0.4, 0.6, 0.1, P("bone"));
         p.disc(0.14, 0.86, 0.07, P("bone"));
         // The edge of the meat is a shade of the tint, so it stays distinct from the flesh laid
         // over it. The bone keeps its own colour.
         p.oval(0.6, 0.4, 0.3, 0.24, p.tint.a ? p.tint.shade(0.65) : P("darkred"));
         p.oval(0.58, 0.38, 0.22, 0.16, p.or_("red"));
       }},
      {"mushroom", [](const Pen& p) {
         p.rect(0.4, 0.48, 0.2, 0.4, P("cream"));
         p.oval(0.5, 0.44, 0.4, 0.24, P("red"));
         p.rect(0.1, 0.44, 0.8, 0.1, Rgba{});
         p.disc(0.36, 0.32, 0.06, P("white")); p.disc(0.62, 0.28, 0.05, P("white"));
       }},
      {"herb", [](const Pen& p) {
         p.stroke(0.5, 0.92, 0.5, 0.3, 0.05, P("darkgreen"));
         p.oval(0.34, 0.5, 0.16, 0.08, P("green")); p.oval(0.66, 0.4, 0.16, 0.08, P("green")); p.oval(0.5, 0.22, 0.08, 0.14, P("lime"));
       }},
      {"scroll", [](const Pen& p) {
         p.rect(0.22, 0.18, 0.56, 0.64, P("cream"));
         p.oval(0.5, 0.18, 0.32, 0.07, P("bone")); p.oval(0.5, 0.82, 0.32, 0.07, P("bone"));
         for (int i = 0; i < 3; ++i) p.rect(0.3, 0.34 + i * 0.14, 0.4, 0.04, P("tan"));
         p.disc(0.66, 0.72, 0.07, p.tint.a ? p.tint : P("red"));
       }},
      {"letter", [](const Pen& p) {
         p.rect(0.12, 0.26, 0.76, 0.5, P("cream"));
         p.stroke(0.12, 0.26, 0.5, 0.54, 0.04, P("tan")); p.stroke(0.88, 0.26, 0.5, 0.54, 0.04, P("tan"));
         p.disc(0.5, 0.54, 0.08, P("red"));
       }},
      {"book", [](const Pen& p) {
         Rgba m = p.tint.a ? p.tint : P("darkred");
         p.rect(0.2, 0.12, 0.6, 0.76, m);
         p.rect(0.26, 0.8, 0.54, 0.08, P("cream"));
         // The spine is shaded from the cover colour, so it follows a tint, while the pages and
         // the gold lines do not.
         p.rect(0.2, 0.12, 0.08, 0.76, m.shade(0.7));
         p.rect(0.4, 0.3, 0.3, 0.06, P("gold")); p.rect(0.4, 0.42, 0.3, 0.04, P("gold"));
       }},
      {"rope", [](const Pen& p) {
         p.ring(0.5, 0.5, 0.36, 0.1, P("tan")); p.ring(0.5, 0.5, 0.22, 0.08, P("wood"));
         p.stroke(0.72, 0.72, 0.9, 0.9, 0.08, P("tan"));
       }},
      {"planks", [](const Pen& p) {
         for (int i = 0; i < 3; ++i) {
           // Planks are 0.18 high and 0.22 apart, which leaves slits of 0.04. The nails' 0.29 is
           // the first plank's middle, 0.2 + 0.09, and steps by the same 0.22, so both numbers
           // must change together.
           p.rect(0.1, 0.2 + i * 0.22, 0.8, 0.18, i % 2 ? P("wood") : P("tan"));
           p.disc(0.18, 0.29 + i * 0.22, 0.03, P("darkbrown")); p.disc(0.82, 0.29 + i * 0.22, 0.03, P("darkbrown"));
         }
       }},
      {"torch", [](const Pen& p) {
         p.stroke(0.3, 0.92, 0.56, 0.4, 0.1, P("wood"));
         p.rect(0.46, 0.36, 0.18, 0.1, P("darkbrown"));
         p.poly({{0.62, 0.04}, {0.76, 0.26}, {0.68, 0.4}, {0.48, 0.4}, {0.44, 0.24}}, P("orange"));
         p.poly({{0.6, 0.18}, {0.66, 0.3}, {0.58, 0.38}, {0.52, 0.3}}, P("yellow"));
       }},
      {"bucket", [](const Pen& p) {
         // The handle is a full ring centred on the rim's height. Painting the bucket afterwards
         // hides its lower half.
         p.ring(0.5, 0.36, 0.3, 0.05, P("grey"));
         p.poly({{0.2, 0.36}, {0.8, 0.36}, {0.72, 0.9}, {0.28, 0.9}}, P("wood"));
         p.rect(0.22, 0.5, 0.56, 0.06, P("grey")); p.rect(0.26, 0.76, 0.48, 0.06, P("grey"));
       }},
      {"waterbucket", [](const Pen& p) {
         // Runs the bucket painter with the same pen and adds water on top, so changes to the
         // bucket carry over. The lookup throws if the table has no "bucket", so renaming that
         // entry means changing this line too.
         symbolTable().at("bucket")(p);
         p.oval(0.5, 0.37, 0.28, 0.06, P("sky"));
         p.disc(0.66, 0.2, 0.05, P("sky"));
       }},
      {"key", [](const Pen& p) {
         p.ring(0.3, 0.3, 0.18, 0.08, P("gold"));
         p.stroke(0.42, 0.42, 0.86, 0.86, 0.08, P("gold"));
         p.stroke(0.7, 0.7, 0.6, 0.8, 0.07, P("gold")); p.stroke(0.8, 0.8, 0.7, 0.9, 0.07, P("gold"));
       }},
      {"ring", [](const Pen& p) {
         p.ring(0.5, 0.58, 0.3, 0.09, P("gold"));
         p.disc(0.5, 0.26, 0.12, p.tint.a ? p.tint : P("red"));
       }},
      {"amulet", [](const Pen& p) {
         p.ring(0.5, 0.36, 0.3, 0.04, P("gold"));
         p.disc(0.5, 0.68, 0.18, P("gold"));
         p.disc(0.5, 0.68, 0.12, p.tint.a ? p.tint : P("cyan"));
       }},
      {"gem", [](const Pen& p) {
         Rgba m = p.tint.a ? p.tint : P("red");
         p.poly({{0.26, 0.3}, {0.74, 0.3}, {0.9, 0.46}, {0.5, 0.9}, {0.1, 0.46}}, m);
         // The upper facet is derived from the gem's own colour, so it stays in keeping with any
         // tint.
         p.poly({{0.26, 0.3}, {0.74, 0.3}, {0.64, 0.46}, {0.36, 0.46}}, m.shade(1.4));
       }},
      {"orb", [](const Pen& p) {
         p.disc(0.5, 0.48, 0.34, p.tint.a ? p.tint : P("violet"));
         p.disc(0.4, 0.38, 0.1, P("white"));
         p.rect(0.3, 0.8, 0.4, 0.1, P("gold"));
       }},
      {"feather", [](const Pen& p) {
         p.poly({{0.2, 0.9}, {0.36, 0.5}, {0.7, 0.12}, {0.86, 0.14}, {0.7, 0.5}}, p.tint.a ? p.tint : P("white"));
         p.stroke(0.16, 0.94, 0.8, 0.16, 0.03, P("grey"));
       }},
      {"bone", [](const Pen& p) {
         p.stroke(0.24, 0.76, 0.76, 0.24, 0.12, P("bone"));
         for (auto [u, v] : std::vector<std::pair<double, double>>{{0.2, 0.7}, {0.3, 0.8}, {0.7, 0.2}, {0.8, 0.3}}) p.disc(u, v, 0.09, P("bone"));
       }},
      {"bag", [](const Pen& p) {
         p.disc(0.5, 0.62, 0.3, P("tan"));
         p.poly({{0.36, 0.36}, {0.64, 0.36}, {0.72, 0.16}, {0.28, 0.16}}, P("tan"));
         p.rect(0.34, 0.34, 0.32, 0.06, P("brown"));
       }},
      {"egg", [](const Pen& p) {
         p.oval(0.5, 0.54, 0.28, 0.36, P("cream"));
         // A tint recolours the spots and leaves the shell alone. They are small: at a size of 32
         // the first has a radius of 1.6 pixels.
         p.disc(0.42, 0.44, 0.05, p.tint.a ? p.tint : P("green")); p.disc(0.6, 0.64, 0.06, p.tint.a ? p.tint : P("green"));
       }},
      {"horn", [](const Pen& p) {
         // A curved horn from its wide bell on the left to the mouthpiece on the right.
         p.sweep(0.52, 0.86, 0.44, M_PI * 1.02, M_PI * 1.85, 0.36, 0.08, P("bone"));
         p.oval(0.1, 0.8, 0.06, 0.15, P("brown"));
         // Gold bands drawn along radii of the horn's own circle, from 0.32 to 0.56, that is 0.12
         // to each side of its 0.44 middle line. They share the sweep's centre, so they stay
         // square to the curve just as long as both use the same one.
         for (double a : {1.3, 1.55}) p.stroke(0.52 + 0.32 * std::cos(M_PI * a), 0.86 + 0.32 * std::sin(M_PI * a),
                                                0.52 + 0.56 * std::cos(M_PI * a), 0.86 + 0.56 * std::sin(M_PI * a), 0.06, P("gold"));
       }},
      {"flute", [](const Pen& p) {
         p.stroke(0.14, 0.86, 0.86, 0.14, 0.1, P("wood"));
         // The holes keep u + v = 1, which is the line of the flute's body.
         for (int i = 0; i < 4; ++i) p.disc(0.36 + i * 0.1, 0.64 - i * 0.1, 0.03, P("darkbrown"));
       }},
      {"note", [](const Pen& p) {
         p.oval(0.36, 0.76, 0.14, 0.1, p.tint.a ? p.tint : P("white"));
         p.stroke(0.48, 0.76, 0.48, 0.14, 0.06, p.tint.a ? p.tint : P("white"));
         p.poly({{0.48, 0.14}, {0.78, 0.26}, {0.78, 0.38}, {0.48, 0.28}}, p.tint.a ? p.tint : P("white"));
       }},
      {"bell", [](const Pen& p) {
         p.poly({{0.3, 0.7}, {0.34, 0.3}, {0.5, 0.16}, {0.66, 0.3}, {0.7, 0.7}, {0.82, 0.78}, {0.18, 0.78}}, P("gold"));
         p.disc(0.5, 0.84, 0.07, P("golddark"));
       }},
      {"mirror", [](const Pen& p) {
         p.oval(0.5, 0.4, 0.28, 0.32, P("gold"));
         p.oval(0.5, 0.4, 0.2, 0.24, P("ice"));
         p.rect(0.44, 0.7, 0.12, 0.22, P("gold"));
       }},
      {"map", [](const Pen& p) {
         p.poly({{0.1, 0.2}, {0.36, 0.12}, {0.64, 0.2}, {0.9, 0.12}, {0.9, 0.8}, {0.64, 0.88}, {0.36, 0.8}, {0.1, 0.88}}, P("sand"));
         p.stroke(0.2, 0.7, 0.5, 0.5, 0.03, P("red")); p.stroke(0.5, 0.5, 0.72, 0.36, 0.03, P("red"));
         p.stroke(0.66, 0.3, 0.78, 0.42, 0.04, P("darkred")); p.stroke(0.78, 0.3, 0.66, 0.42, 0.04, P("darkred"));
       }},
      {"hourglass", [](const Pen& p) {
         p.rect(0.24, 0.1, 0.52, 0.08, P("wood")); p.rect(0.24, 0.82, 0.52, 0.08, P("wood"));
         p.poly({{0.3, 0.18}, {0.7, 0.18}, {0.52, 0.5}, {0.7, 0.82}, {0.3, 0.82}, {0.48, 0.5}}, P("ice"));
         p.poly({{0.36, 0.82}, {0.64, 0.82}, {0.5, 0.62}}, P("sand"));
       }},
      {"chest", [](const Pen& p) {
         p.rect(0.12, 0.36, 0.76, 0.5, P("wood"));
         p.oval(0.5, 0.36, 0.38, 0.16, P("brown"));
         p.rect(0.12, 0.34, 0.76, 0.06, P("gold"));
         p.rect(0.44, 0.42, 0.12, 0.14, P("gold"));
       }},
      {"tornado", [](const Pen& p) {
         // Five ovals narrow from 0.4 to 0.12 on the way down and lean left and right in turn by
         // 0.04. They are 0.14 high and 0.17 apart, so thin gaps separate them.
         for (int i = 0; i < 5; ++i) p.oval(0.5 + (i % 2 ? 0.04 : -0.04), 0.16 + i * 0.17, 0.4 - i * 0.07, 0.07, P("silver"));
       }},
      {"wave", [](const Pen& p) {
         p.poly({{0.04, 0.9}, {0.1, 0.5}, {0.34, 0.22}, {0.66, 0.2}, {0.86, 0.36}, {0.66, 0.4}, {0.6, 0.56}, {0.96, 0.9}}, P("blue"));
         p.stroke(0.3, 0.3, 0.66, 0.24, 0.06, P("white"));
       }},
      {"meteor", [](const Pen& p) {
         p.stroke(0.86, 0.14, 0.44, 0.56, 0.18, P("orange"));
         p.stroke(0.8, 0.2, 0.5, 0.5, 0.08, P("yellow"));
         p.disc(0.36, 0.64, 0.2, P("brown"));
         p.disc(0.32, 0.6, 0.07, P("tan"));
       }},
      {"tree", [](const Pen& p) {
         p.rect(0.42, 0.6, 0.16, 0.32, P("brown"));
         p.disc(0.5, 0.4, 0.32, P("green"));
         p.disc(0.4, 0.32, 0.1, P("lime"));
       }},
      {"wing", [](const Pen& p) {
         p.poly({{0.1, 0.6}, {0.5, 0.14}, {0.92, 0.2}, {0.8, 0.36}, {0.88, 0.46}, {0.7, 0.56}, {0.76, 0.7}, {0.3, 0.76}}, p.tint.a ? p.tint : P("white"));
       }},
      {"crown", [](const Pen& p) {
         p.poly({{0.14, 0.76}, {0.14, 0.3}, {0.32, 0.5}, {0.5, 0.2}, {0.68, 0.5}, {0.86, 0.3}, {0.86, 0.76}}, P("gold"));
         p.disc(0.5, 0.6, 0.07, P("red")); p.disc(0.28, 0.62, 0.05, P("blue")); p.disc(0.72, 0.62, 0.05, P("blue"));
       }},
      {"halo", [](const Pen& p) { p.ring(0.5, 0.5, 0.36, 0.1, P("goldlight")); }},
      {"chain", [](const Pen& p) {
         for (int i = 0; i < 4; ++i) p.ring(0.2 + i * 0.2, 0.2 + i * 0.2, 0.13, 0.06, p.or_("silver"));
       }},
      {"web", [](const Pen& p) {
         for (int i = 0; i < 4; ++i) {
           double a = i * M_PI / 4;
           // Four strokes through the centre give eight spokes. At a size of 32 the width of 0.03
           // comes to 0.96 pixels, and the pen's floor of one pixel keeps such thin lines from
           // fading away at small sizes.
           p.stroke(0.5 - 0.42 * std::cos(a), 0.5 - 0.42 * std::sin(a), 0.5 + 0.42 * std::cos(a), 0.5 + 0.42 * std::sin(a), 0.03, P("white"));
         }
         p.ring(0.5, 0.5, 0.3, 0.03, P("white")); p.ring(0.5, 0.5, 0.16, 0.03, P("white"));
       }},
      {"swirl", [](const Pen& p) {
         // Built like the spiral but with two and a half turns, a finer line and a smaller step.
         // It ends at a radius of about 0.43, and steps of about 0.05 there are still less than a
         // disc's 0.08 width.
         for (double t = 0; t < 5 * M_PI; t += 0.12) {
           double r = 0.02 + t * 0.026;
           p.disc(0.5 + r * std::cos(t), 0.5 + r * std::sin(t), 0.04, p.tint.a ? p.tint : P("violet"));
         }
       }},
      {"sparkle", [](const Pen& p) {
         Rgba m = p.tint.a ? p.tint : P("yellow");
         p.poly({{0.5, 0.06}, {0.58, 0.42}, {0.94, 0.5}, {0.58, 0.58}, {0.5, 0.94}, {0.42, 0.58}, {0.06, 0.5}, {0.42, 0.42}}, m);
         p.disc(0.5, 0.5, 0.08, P("white"));
       }},
      {"boots", [](const Pen& p) {
         p.poly({{0.3, 0.1}, {0.56, 0.1}, {0.56, 0.64}, {0.9, 0.74}, {0.9, 0.9}, {0.3, 0.9}}, P("brown"));
         p.rect(0.3, 0.1, 0.26, 0.08, P("tan"));
       }},
      {"helmet", [](const Pen& p) {
         p.oval(0.5, 0.52, 0.34, 0.36, P("silver"));
         p.rect(0.14, 0.56, 0.72, 0.4, Rgba{});
         p.rect(0.16, 0.5, 0.68, 0.2, P("silver"));
         p.rect(0.3, 0.56, 0.4, 0.06, P("outline"));
       }},
      {"lantern", [](const Pen& p) {
         p.ring(0.5, 0.16, 0.1, 0.04, P("grey"));
         p.rect(0.3, 0.26, 0.4, 0.56, P("grey"));
         p.rect(0.36, 0.32, 0.28, 0.44, P("yellow"));
         p.rect(0.26, 0.8, 0.48, 0.08, P("slate"));
       }},
      {"fan", [](const Pen& p) {
         p.poly({{0.5, 0.86}, {0.08, 0.36}, {0.3, 0.16}, {0.7, 0.16}, {0.92, 0.36}}, p.tint.a ? p.tint : P("pink"));
         // Rib ends follow the fan's bent top edge: the outer two stop at 0.3 + 0.04 = 0.34 and
         // the inner three go up to 0.3 - 0.1 = 0.2. The minus sign before a negative number is
         // what lowers the outer ones.
         for (int i = 0; i < 5; ++i) p.stroke(0.5, 0.86, 0.14 + i * 0.18, 0.3 - (i == 0 || i == 4 ? -0.04 : 0.1), 0.02, P("darkred"));
       }},
      {"head", [](const Pen& p) {
         p.disc(0.5, 0.48, 0.3, P("skin"));
         p.disc(0.4, 0.46, 0.05, P("outline")); p.disc(0.6, 0.46, 0.05, P("outline"));
         p.oval(0.5, 0.26, 0.3, 0.12, P("brown"));
       }},
      {"statue", [](const Pen& p) {
         p.rect(0.24, 0.76, 0.52, 0.16, P("stone"));
         p.disc(0.5, 0.24, 0.13, P("silver"));
         p.poly({{0.34, 0.38}, {0.66, 0.38}, {0.7, 0.76}, {0.3, 0.76}}, P("silver"));
       }},
      {"fish", [](const Pen& p) {
         p.oval(0.46, 0.5, 0.3, 0.18, p.tint.a ? p.tint : P("sky"));
         p.poly({{0.7, 0.5}, {0.92, 0.3}, {0.92, 0.7}}, p.tint.a ? p.tint : P("sky"));
         p.disc(0.3, 0.46, 0.04, P("outline"));
       }},
      {"cloud", [](const Pen& p) {
         Rgba w = p.or_("white");
         p.disc(0.34, 0.56, 0.18, w); p.disc(0.54, 0.44, 0.22, w); p.disc(0.72, 0.58, 0.16, w);
         // Squares off the underside. Its bottom at 0.74 matches the lowest points of the two
         // outer puffs, 0.56 + 0.18 and 0.58 + 0.16.
         p.rect(0.3, 0.58, 0.44, 0.16, w);
       }},
      {"hand", [](const Pen& p) {
         Rgba h = p.or_("skin");
         p.rect(0.3, 0.44, 0.4, 0.36, h);
         // The two outer fingers start 0.08 lower, at 0.24 instead of 0.16. All four are 0.32 long
         // and so end at 0.48 or below, past the palm's top edge at 0.44, which keeps them joined
         // to it.
         for (int i = 0; i < 4; ++i) p.rect(0.3 + i * 0.1, 0.16 + (i == 0 || i == 3 ? 0.08 : 0), 0.08, 0.32, h);
         p.stroke(0.3, 0.6, 0.14, 0.42, 0.08, h);
       }},
      {"plus", [](const Pen& p) {
         p.rect(0.4, 0.14, 0.2, 0.72, p.tint.a ? p.tint : P("lime")); p.rect(0.14, 0.4, 0.72, 0.2, p.tint.a ? p.tint : P("lime"));
       }},
      {"door", [](const Pen& p) {
         p.rect(0.24, 0.12, 0.52, 0.8, P("wood"));
         p.oval(0.5, 0.14, 0.26, 0.1, P("wood"));
         p.rect(0.3, 0.2, 0.4, 0.66, P("brown"));
         p.disc(0.62, 0.56, 0.04, P("gold"));
       }},
      {"globe", [](const Pen& p) {
         p.disc(0.5, 0.5, 0.4, P("blue"));
         p.poly({{0.3, 0.26}, {0.5, 0.2}, {0.56, 0.4}, {0.4, 0.56}, {0.26, 0.46}}, P("green"));
         p.poly({{0.6, 0.56}, {0.76, 0.5}, {0.74, 0.76}, {0.6, 0.74}}, P("green"));
       }},
  };
}

// Keeps one table for the life of the program, built on the first call. C++ runs the initialiser
// of a local static once, even when several threads arrive together, and later callers get a
// reference to the finished map.
const SymbolTable& symbolTable() {
  static const SymbolTable t = [] {
    // The basic set comes first and each later set receives the map with the earlier entries
    // already in it. Changing the order may matter if two sets use the same name.
    SymbolTable all = basicSymbols();
    WeaponSymbols::addTo(all);
    ItemSymbols::addTo(all);
    SkillSymbols::addTo(all);
    return all;
  }();
  return t;
}

}  // namespace

// Returns false and leaves the canvas untouched when the name is unknown, so a caller can detect a
// misspelt symbol. The place is the top left corner of the symbol's square in pixels, and size is
// not checked here.
bool Symbols::draw(Canvas& c, const std::string& name, int x, int y, int size, Rgba tint) {
  auto it = symbolTable().find(name);
  if (it == symbolTable().end()) return false;
  // The pen holds a reference to the canvas and lasts for this one call, so a painter must not
  // keep it.
  it->second(Pen{c, double(x), double(y), double(size), tint});
  return true;
}

// Asks the same table that draw uses, so a name accepted here is one draw will find.
bool Symbols::known(const std::string& name) { return symbolTable().count(name) != 0; }

// Paints the symbol in two tints and reports whether any pixel differs. No list has to be kept in
// step with the painters, but each call costs two paintings. A painter that looks just at whether
// a tint is given, and not at its colour, would count as not taking one.
bool Symbols::takesTint(const std::string& name) {
  Canvas a(32, 32), b(32, 32);
  // The results of draw are ignored: an unknown name leaves both canvases as they were created, so
  // they compare equal and the answer is false.
  draw(a, name, 0, 0, 32, Palette::get("red"));
  draw(b, name, 0, 0, 32, Palette::get("blue"));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (!(a.get(x, y) == b.get(x, y))) return true;
  return false;
}

// Lists the names once and returns the same list afterwards. They come out sorted because the map
// holds its keys in order, and the reference stays valid until the program ends.
const std::vector<std::string>& Symbols::names() {
  static std::vector<std::string> n = [] {
    std::vector<std::string> v;
    // Copies the keys, so the list does not depend on the table's own storage.
    for (auto& [k, _] : symbolTable()) v.push_back(k);
    return v;
  }();
  return n;
}

}  // namespace media
