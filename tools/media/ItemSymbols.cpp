/*
 * Draws symbols from simple shapes placed in fractions of the symbol's square, and enters the
 * drawing functions by name in a symbol table. Where a function takes its main colour from or_,
 * highlights and shadows are shades of that colour and follow it. Shapes are painted back to
 * front, so moving a call can hide a detail.
 */
#include "ItemSymbols.h"

#include "Palette.h"
#include "Symbols.h"

namespace media {

namespace {

using Pen = SymbolPen;

void fruitLeaf(const Pen& p, double u, double v, double size) {
  p.poly({{u, v}, {u + 0.1 * size, v - 0.08 * size}, {u + 0.24 * size, v - 0.06 * size}, {u + 0.14 * size, v + 0.04 * size}}, P("green"));
}

void grapes(const Pen& p) {
  Rgba g = p.or_("purple");
  p.stroke(0.5, 0.26, 0.54, 0.06, 0.05, P("brown"));
  fruitLeaf(p, 0.54, 0.14, 1.4);
  const double berries[][2] = {{0.3, 0.34}, {0.5, 0.32}, {0.7, 0.34}, {0.4, 0.52}, {0.6, 0.52}, {0.3, 0.56},
                               {0.7, 0.56}, {0.5, 0.7}, {0.4, 0.84}, {0.6, 0.84}, {0.5, 0.66}};
  for (auto& b : berries) p.disc(b[0], b[1], 0.115, g);
  // A second pass, because berries overlap: the one at (0.5, 0.66) is painted last and would cover
  // the highlight of the one at (0.5, 0.7).
  for (auto& b : berries) p.disc(b[0] - 0.035, b[1] - 0.035, 0.035, g.shade(1.45));
}

void strawberry(const Pen& p) {
  Rgba r = p.or_("red");
  p.disc(0.34, 0.42, 0.2, r);
  p.disc(0.66, 0.42, 0.2, r);
  // Joins the two round shoulders at about their middle height and narrows them to the tip at
  // 0.92.
  p.poly({{0.15, 0.44}, {0.85, 0.44}, {0.7, 0.74}, {0.5, 0.92}, {0.3, 0.74}}, r);
  const double seeds[][2] = {{0.32, 0.42}, {0.5, 0.4}, {0.68, 0.42}, {0.4, 0.56}, {0.6, 0.56}, {0.3, 0.6},
                             {0.7, 0.6}, {0.5, 0.7}, {0.42, 0.8}, {0.58, 0.8}};
  for (auto& s : seeds) p.dot(s[0], s[1], P("yellow"));
  p.poly({{0.22, 0.28}, {0.4, 0.3}, {0.5, 0.18}, {0.6, 0.3}, {0.78, 0.28}, {0.62, 0.38}, {0.38, 0.38}}, P("green"));
  p.stroke(0.5, 0.24, 0.54, 0.08, 0.05, P("darkgreen"));
}

void pear(const Pen& p) {
  Rgba g = p.or_("lime");
  p.disc(0.5, 0.66, 0.27, g);
  p.disc(0.5, 0.36, 0.16, g);
  // Bridges the two discs: the upper edge is as wide as the small disc, and the lower one nearly
  // as wide as the large disc.
  p.poly({{0.34, 0.38}, {0.66, 0.38}, {0.76, 0.6}, {0.24, 0.6}}, g);
  p.disc(0.4, 0.58, 0.06, g.shade(1.35));
  p.stroke(0.5, 0.22, 0.56, 0.06, 0.05, P("brown"));
  fruitLeaf(p, 0.56, 0.14, 1.3);
}

void banana(const Pen& p) {
  // A curved fruit: a crescent thickest in the middle, with dark tips.
  Rgba y = p.or_("yellow");
  p.arc(0.5, 0.16, 0.56, M_PI * 0.18, M_PI * 0.86, 0.24, y, 0.25);
  p.arc(0.5, 0.16, 0.5, M_PI * 0.3, M_PI * 0.72, 0.06, y.shade(1.35));
  // The tips are worked out from the arc's centre, radius and end angles, so a change to the first
  // arc must be repeated here and in the stem below.
  p.disc(0.5 + 0.56 * std::cos(M_PI * 0.86), 0.16 + 0.56 * std::sin(M_PI * 0.86), 0.04, P("darkbrown"));
  p.stroke(0.5 + 0.56 * std::cos(M_PI * 0.18), 0.16 + 0.56 * std::sin(M_PI * 0.18), 0.94, 0.3, 0.06, P("brown"));
}

void fruit(const Pen& p) {
  // A round stone fruit with the crease down its side.
  Rgba f = p.or_("orange");
  p.disc(0.5, 0.56, 0.34, f);
  // The arc's centre lies right of the fruit's, and its angles run around half a turn, so the
  // crease bows to the left, as far as 0.44.
  p.arc(0.74, 0.56, 0.3, M_PI * 0.72, M_PI * 1.28, 0.04, f.shade(0.78));
  p.disc(0.36, 0.44, 0.08, f.shade(1.4));
  p.stroke(0.5, 0.24, 0.48, 0.12, 0.05, P("brown"));
  fruitLeaf(p, 0.5, 0.18, 1.4);
}

void pizza(const Pen& p) {
  // A whole pizza cut in six, one slice pulled a little out.
  p.disc(0.48, 0.52, 0.4, P("tan"));
  p.disc(0.48, 0.52, 0.32, P("yellow"));
  for (int k = 0; k < 3; ++k) {
    double a = k * M_PI / 3 + 0.3;
    // Three full diameters make six slices. They reach 0.36, past the cheese at 0.32 but short of
    // the rim at 0.4, so the cuts run into the crust of the same colour.
    p.stroke(0.48 - 0.36 * std::cos(a), 0.52 - 0.36 * std::sin(a), 0.48 + 0.36 * std::cos(a), 0.52 + 0.36 * std::sin(a), 0.03, P("tan"));
  }
  const double spots[][2] = {{0.36, 0.38}, {0.62, 0.4}, {0.3, 0.6}, {0.52, 0.56}, {0.66, 0.68}, {0.44, 0.74}};
  for (auto& s : spots) p.disc(s[0], s[1], 0.065, P("red"));
  p.disc(0.4, 0.5, 0.03, P("green"));
  p.disc(0.58, 0.3, 0.03, P("green"));
}

void jar(const Pen& p) {
  // A squat pot of ointment with a cloth-tied lid.
  Rgba lid = p.or_("lime");
  p.rect(0.2, 0.4, 0.6, 0.48, P("bone"));
  // Rounds off the foot of the pot, whose straight side ends at 0.88.
  p.oval(0.5, 0.88, 0.3, 0.05, P("bone"));
  p.rect(0.2, 0.56, 0.6, 0.14, lid.shade(0.8));
  p.rect(0.15, 0.26, 0.7, 0.16, lid);
  p.oval(0.5, 0.26, 0.35, 0.07, lid.shade(1.3));
  p.stroke(0.16, 0.42, 0.84, 0.42, 0.04, P("brown"));
}

void runestone(const Pen& p) {
  Rgba rune = p.or_("cyan");
  p.poly({{0.2, 0.88}, {0.14, 0.42}, {0.3, 0.14}, {0.7, 0.12}, {0.86, 0.4}, {0.8, 0.88}}, P("stone"));
  p.poly({{0.3, 0.14}, {0.7, 0.12}, {0.62, 0.24}, {0.34, 0.26}}, P("silver"));
  p.stroke(0.5, 0.3, 0.5, 0.76, 0.06, rune);
  // Both side strokes start on the upright at x 0.5, so they must move with it.
  p.stroke(0.5, 0.42, 0.68, 0.3, 0.06, rune);
  p.stroke(0.5, 0.56, 0.32, 0.44, 0.06, rune);
}

void crystals(const Pen& p) {
  // Three crystals grown together: a tall one between two short ones.
  Symbols::draw(p.c, "crystal", int(p.X(0.02)), int(p.Y(0.34)), int(p.s * 0.5), p.tint);
  Symbols::draw(p.c, "crystal", int(p.X(0.48)), int(p.Y(0.3)), int(p.s * 0.54), p.tint);
  // Comes last so that the tall crystal stands in front. Symbols takes whole pixels: with p.s at
  // 26 the sizes are cut to 13, 14 and 17.
  Symbols::draw(p.c, "crystal", int(p.X(0.18)), int(p.Y(0.0)), int(p.s * 0.66), p.tint);
}

}  // namespace

void ItemSymbols::addTo(SymbolTable& t) {
  // Assigning through the key replaces an entry already stored under that name.
  t["grapes"] = grapes;
  t["strawberry"] = strawberry;
  t["pear"] = pear;
  t["banana"] = banana;
  t["fruit"] = fruit;
  t["pizza"] = pizza;
  t["jar"] = jar;
  t["runestone"] = runestone;
  t["crystals"] = crystals;
}

}  // namespace media
