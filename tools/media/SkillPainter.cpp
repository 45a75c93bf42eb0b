/*
 * Paints the 32 x 32 tiles behind skill icons and the projectiles, and hands the icons themselves
 * on to IconPicture. Backgrounds take their colour from the type list given to the constructor,
 * which is held by reference and so must outlive the painter. Icons and projectiles need no such
 * list and are static.
 */
#include "SkillPainter.h"

#include <cmath>

#include "IconPicture.h"
#include "Palette.h"
#include "Symbols.h"

namespace media {

namespace {

// The gilded border: rows (and columns) that stay the same along each edge, so any run of
// the edge can be cut and repeated, and small studded corners.
void gildedBorder(Canvas& c) {
  // Three nested one-pixel rings, from the outside in. The middle ring is light only at the top
  // and left and plain gold at the bottom and right, which makes the border look raised.
  Rgba shades[3] = {P("golddark"), P("goldlight"), P("gold")};
  for (int k = 0; k < 3; ++k) {
    c.fillRect(k, k, 32 - 2 * k, 1, shades[k]);
    c.fillRect(k, 31 - k, 32 - 2 * k, 1, k == 1 ? P("gold") : shades[k]);
    c.fillRect(k, k, 1, 32 - 2 * k, shades[k]);
    c.fillRect(31 - k, k, 1, 32 - 2 * k, k == 1 ? P("gold") : shades[k]);
  }
  // The studs cover the 3 x 3 corners where the rings meet, so the drawing order of the sides
  // doesn't show there.
  for (int x : {0, 29})
    for (int y : {0, 29}) {
      c.fillRect(x, y, 3, 3, P("gold"));
      c.set(x + 1, y + 1, P("white"));
    }
}
}  // namespace

Canvas SkillPainter::background(int i) const {
  // Index 0 serves types 0, 7 and 8; 1-6 the types of that number; 7-14 types 9-16; 15 none.
  int type = i == 0 ? 0 : i <= 6 ? i : i <= 14 ? i + 2 : -1;
  // Types 0 and below never reach the list. Index 14 reads entry 16, so the list needs at least 17
  // entries.
  Rgba base = type <= 0 ? (i == 15 ? P("slate") : P("stone")) : Palette::get(types_[size_t(type)].colour);
  Canvas c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The distance from the centre is scaled so a corner comes to about 1 (21.9 / 22). The shade
      // thus falls from about 0.75 in the middle to 0.35 in the corners.
      double d = std::hypot(x - 15.5, y - 15.5) / 22;
      c.set(x, y, base.shade(0.75 - 0.4 * d).withAlpha(255));
    }
  if (i == 0) gildedBorder(c);
  else {
    c.strokeRect(0, 0, 32, 32, base.shade(0.3));
    c.strokeRect(1, 1, 30, 30, base.shade(0.9));
  }
  return c;
}

// An entry without a choice gets the unnamed picture. An empty tint name becomes a blank colour
// and is not looked up in the palette.
Canvas SkillPainter::icon(const IconEntry& e) {
  if (!e.choice) return IconPicture::unnamed(4);
  return IconPicture::paint(*e.choice, e.choice->tint.empty() ? Rgba{} : P(e.choice->tint.c_str()), 4);
}

Canvas SkillPainter::projectile(int n) {
  Canvas c(32, 32);
  // A faint halo, the ball, then a highlight up and to the left: radius 7 gives a halo of 10 and a
  // highlight of 2.8. Symbols drawn after an orb lie over its highlight.
  auto orb = [&](Rgba col, double r) {
    c.fillCircle(16, 16, r + 3, col.withAlpha(90));
    c.fillCircle(16, 16, r, col);
    c.fillCircle(14.5, 14.5, r * 0.4, P("white"));
  };
  switch (n) {
    case 0:  // arrow, flying to the right
      c.thickLine(4, 16, 24, 16, 1.5, P("wood"));
      c.fillPolygon({{23, 12}, {30, 16}, {23, 20}}, P("silver"));
      c.fillPolygon({{3, 13}, {8, 16}, {3, 19}, {5, 16}}, P("white"));
      break;
    case 1:  // crossbow bolt
      c.thickLine(8, 16, 24, 16, 2, P("darkbrown"));
      c.fillPolygon({{23, 13}, {29, 16}, {23, 19}}, P("grey"));
      c.fillPolygon({{7, 13}, {10, 16}, {7, 19}}, P("red"));
      break;
    case 2: Symbols::draw(c, "rock", 8, 8, 16, {}); break;
    case 3: Symbols::draw(c, "sword", 2, 2, 28, {}); break;
    case 4: Symbols::draw(c, "axe", 3, 3, 26, {}); break;
    case 5:
      c.thickLine(2, 16, 24, 16, 2, P("wood"));
      c.fillPolygon({{22, 12}, {31, 16}, {22, 20}}, P("silver"));
      break;
    case 6: Symbols::draw(c, "claw", 4, 4, 24, P("white")); break;
    case 7: Symbols::draw(c, "fist", 6, 6, 20, {}); break;
    case 8: orb(P("orange"), 7); Symbols::draw(c, "flame", 8, 6, 16, {}); break;
    case 9: orb(P("blue"), 7); break;
    case 10: Symbols::draw(c, "rock", 4, 4, 24, {}); break;
    case 11: Symbols::draw(c, "wind", 2, 4, 28, {}); break;
    case 12: Symbols::draw(c, "sparkle", 2, 2, 28, P("goldlight")); break;
    case 13: orb(P("purple"), 7); c.fillCircle(16, 16, 3, P("ink")); break;
    case 14: Symbols::draw(c, "eye", 4, 4, 24, P("red")); break;
    case 15: Symbols::draw(c, "bolt", 4, 2, 26, {}); break;
    case 16: Symbols::draw(c, "sparkle", 4, 4, 24, P("yellow")); break;
    case 17: Symbols::draw(c, "bubbles", 4, 4, 24, {}); break;
    case 18: Symbols::draw(c, "crystal", 8, 3, 16, P("ice")); c.thickLine(2, 16, 10, 16, 2, P("ice").withAlpha(120)); break;
    case 19: Symbols::draw(c, "skull", 6, 6, 20, {}); break;
    case 20: Symbols::draw(c, "ghost", 5, 5, 22, {}); break;
    case 21: Symbols::draw(c, "plus", 6, 6, 20, P("lime")); break;
    case 22: orb(P("lime").shade(0.7), 6); Symbols::draw(c, "skull", 9, 9, 14, {}); break;
    case 23: orb(P("violet"), 5); c.fillPolygon({{11, 18}, {21, 18}, {16, 30}}, P("violet").withAlpha(160)); break;
    case 24: Symbols::draw(c, "star", 3, 3, 26, P("white")); break;
    case 25: Symbols::draw(c, "tornado", 3, 2, 26, {}); break;
    default: Symbols::draw(c, "flame", 2, 1, 28, {}); break;  // 26: inferno
  }
  c.outline(P("outline"));
  return c;
}

}  // namespace media
