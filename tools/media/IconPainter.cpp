/*
 * Paints numbered pictures from fixed drawing steps: each public method turns an index into a new,
 * finished canvas. Colours come from the palette by name and shapes from Symbols or direct fills,
 * while the fairies, the stranger and the salesman start from CreaturePainter. Later drawing
 * covers earlier drawing, and shading or outlining takes in just what is on the canvas by then, so
 * the order of calls is part of a picture. An index without a case of its own falls to the default
 * picture.
 */
#include "IconPainter.h"

#include <cmath>

#include "CreaturePainter.h"
#include "Palette.h"
#include "Symbols.h"

namespace media {

namespace {
// The inset comes off both sides: size 16 with inset 1 puts a 14-pixel symbol at (1, 1), with a
// free border of one pixel around it.
Canvas symbolIcon(int size, const char* name, Rgba tint = {}, int inset = 0) {
  Canvas c(size, size);
  Symbols::draw(c, name, inset, inset, size - 2 * inset, tint);
  c.outline(P("outline"));
  return c;
}

Canvas burstIcon(Rgba col, int points, double inner) {
  Canvas c(16, 16);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 2 * points; ++i) {
    // Even corners lie at radius 7 and odd ones at `inner`, so a star needs two corners per point.
    // With 5 points they are 36 degrees apart. `inner` must stay below 7 for the even corners to
    // be the tips.
    double a = i * M_PI / points, r = i % 2 ? inner : 7;
    pts.push_back({8 + r * std::cos(a), 8 + r * std::sin(a)});
  }
  c.fillPolygon(pts, col);
  c.fillCircle(8, 8, inner * 0.6, col.shade(1.5));
  c.outline(P("outline"));
  return c;
}

// With `dry` set, `water` is not read, so the caller can pass an empty colour.
Canvas fountain(Rgba water, bool dry) {
  Canvas c(32, 32);
  c.fillEllipse(16, 26, 14, 5, P("stone"));
  c.fillEllipse(16, 25, 11, 3, dry ? P("darkstone") : water);
  c.fillRect(14, 12, 4, 12, P("silver"));
  c.fillEllipse(16, 12, 7, 2.5, P("stone"));
  if (!dry) {
    c.fillEllipse(16, 11, 5, 1.5, water);
    c.thickLine(16, 10, 16, 3, 2, water.shade(1.3));
    c.thickLine(16, 4, 10, 12, 1.5, water.shade(1.3));
    c.thickLine(16, 4, 22, 12, 1.5, water.shade(1.3));
    c.fillCircle(16, 3, 1.5, P("white"));
  } else {
    c.line(12, 25, 18, 24, P("ink"));
  }
  c.shadeEdges(0.8, 1.1);
  c.outline(P("outline"));
  return c;
}

Canvas chest(bool open, bool unique) {
  Canvas c(32, 32);
  Rgba wood = unique ? P("purple") : P("wood"), band = unique ? P("gold") : P("golddark");
  c.fillRect(4, 15, 24, 14, wood);
  c.fillRect(4, 15, 24, 2, band);
  c.fillRect(4, 27, 24, 2, band);
  c.fillRect(6, 15, 2, 14, band);
  c.fillRect(24, 15, 2, 14, band);
  if (open) {
    // The lid thrown back, thin and dark, over the empty inside: at a glance on the map it
    // must not pass for a closed chest with its clasp.
    c.fillPolygon({{5, 10}, {27, 10}, {24, 1}, {8, 1}}, wood.shade(0.75));
    c.fillRect(8, 1, 16, 2, band);
    c.fillRect(12, 3, 1, 7, wood.shade(0.6));
    c.fillRect(19, 3, 1, 7, wood.shade(0.6));
    // The dark opening covers the lid's lowest rows and ends at row 14, right above the box front,
    // which starts at row 15.
    c.fillRect(4, 9, 24, 6, P("ink"));
  } else {
    // The domed lid reaches from about row 9 to row 21, so its lower half lies over the box front.
    // The band and the clasp must follow it or they would be hidden.
    c.fillEllipse(16, 15, 12, 6, wood.shade(1.1));
    c.fillRect(4, 14, 24, 2, band);
    c.fillRect(14, 16, 4, 5, P("gold"));
    c.set(15, 18, P("ink"));
  }
  // Drawn before the shading and the outline, so the star gets both together with the chest.
  if (unique) Symbols::draw(c, "star", 22, 2, 9, P("yellow"));
  c.shadeEdges(0.8, 1.1);
  c.outline(P("outline"));
  return c;
}
}  // namespace

Canvas IconPainter::smallIcon(int i, const std::vector<TypeInfo>& types) {
  // Icon 7 reads types[0] and icon 23 reads types[16]. The index is not checked against the list,
  // so `types` must hold at least 17 entries.
  if (i >= 7 && i < 7 + 17) {
    const TypeInfo& t = types[size_t(i - 7)];
    // Type icons sit on a round badge of the type's colour so they read at 16 pixels.
    Canvas c(16, 16);
    c.fillCircle(8, 8, 7.5, Palette::get(t.colour).shade(0.45));
    Symbols::draw(c, t.symbol, 1, 1, 14, {});
    c.outline(P("outline"));
    return c;
  }
  switch (i) {
    case 0: return symbolIcon(16, "arrowup", P("lime"), 1);
    case 1: return symbolIcon(16, "arrowdown", P("red"), 1);
    case 2: return symbolIcon(16, "spiral", P("yellow"), 1);
    case 3: return symbolIcon(16, "bubbles", {}, 1);
    case 4: return symbolIcon(16, "swirl", P("violet"), 1);
    case 5: return burstIcon(P("silver"), 5, 3.5);
    case 6: return burstIcon(P("orange"), 8, 3);
    case 24: return symbolIcon(16, "flag", P("red"), 1);
    case 25: return symbolIcon(16, "exclaim", P("gold"), 1);
    case 26: return symbolIcon(16, "star", P("yellow"), 1);
    case 27: return symbolIcon(16, "coin", {}, 1);
    case 28: {
      Canvas c = symbolIcon(16, "bow", {}, 2);
      // The bow is already outlined here, so the full-size "nope" lies over that outline and gets
      // none itself.
      Symbols::draw(c, "nope", 0, 0, 16, {});
      return c;
    }
    case 29: {
      Canvas c = symbolIcon(16, "drop", {}, 2);
      Symbols::draw(c, "nope", 0, 0, 16, {});
      return c;
    }
    case 30: return symbolIcon(16, "hourglass", {}, 1);
    default: return symbolIcon(16, "feather", P("white"), 1);  // 31: evade
  }
}

Canvas IconPainter::menuPicture(int i) {
  Canvas c(32, 32);
  switch (i) {
    case 0:  // fight
      // The second sword needs its own canvas, since flipping `c` would turn the first one too.
      // The box of 28 pixels from 2 is centred in 32, so the mirrored sword lands in the same box
      // and the two cross.
      Symbols::draw(c, "sword", 2, 2, 28, {});
      { Canvas s(32, 32); Symbols::draw(s, "sword", 2, 2, 28, {}); c.draw(s.flippedH(), 0, 0); }
      break;
    case 1: Symbols::draw(c, "shield", 3, 3, 26, {}); break;
    case 2: Symbols::draw(c, "boots", 3, 3, 26, {}); break;
    case 3: Symbols::draw(c, "scroll", 3, 3, 26, P("gold")); break;
    case 4: Symbols::draw(c, "bag", 3, 3, 26, {}); break;
    case 5: Symbols::draw(c, "globe", 3, 3, 26, {}); break;
    case 6: Symbols::draw(c, "gear", 3, 3, 26, {}); break;
    case 7:
      Symbols::draw(c, "book", 1, 5, 22, P("blue"));
      // Overlaps the first book: the boxes span columns 1 to 22 and 9 to 30, and the later one
      // lies in front.
      Symbols::draw(c, "book", 9, 5, 22, P("darkred"));
      break;
    case 8: Symbols::draw(c, "chest", 3, 3, 26, {}); break;
    case 9: Symbols::draw(c, "door", 3, 3, 26, {}); break;
    case 10:
      Symbols::draw(c, "globe", 3, 3, 26, {});
      Symbols::draw(c, "sparkle", 16, 0, 14, P("yellow"));
      break;
    default:  // 11: a fallen follower's marker
      c.fillRect(9, 8, 14, 20, P("stone"));
      c.fillEllipse(16, 9, 7, 5, P("stone"));
      c.fillRect(15, 11, 2, 9, P("darkstone"));
      c.fillRect(12, 13, 8, 2, P("darkstone"));
      c.fillRect(6, 27, 20, 3, P("green"));
      break;
  }
  c.shadeEdges(0.85, 1.1);
  c.outline(P("outline"));
  return c;
}

Canvas IconPainter::eventPicture(int i) {
  // Fountains and chests come back shaded and outlined, so they return here and skip the shared
  // finish below, which would apply both a second time.
  switch (i) {
    case 0: return fountain(P("sky"), false);
    case 1: return fountain(P("violet"), false);
    case 2: return fountain(P("lime"), false);
    case 3: return fountain({}, true);
    case 4: return chest(true, false);
    case 5: return chest(true, true);
    case 6: return chest(false, false);
    case 7: return chest(false, true);
    default: break;
  }
  Canvas c(32, 32);
  switch (i) {
    case 8:  // gold
      // Two rows of three coins, with odd coins raised by 2: the tops are at 12, 10, 12 and then
      // 16, 18, 16. The last coins end at column 29, inside the canvas.
      for (int k = 0; k < 6; ++k) Symbols::draw(c, "coin", 4 + (k % 3) * 7, 12 + (k / 3) * 6 - (k % 2) * 2, 12, {});
      c.outline(P("outline"));
      return c;
    case 9:  // sign
      c.fillRect(14, 14, 4, 17, P("wood"));
      c.fillRect(4, 5, 24, 12, P("tan"));
      for (int k = 0; k < 3; ++k) c.fillRect(7, 8 + 3 * k, 18 - 4 * (k % 2), 1, P("darkbrown"));
      break;
    case 10:  // altar
      c.fillRect(5, 16, 22, 4, P("silver"));
      c.fillRect(8, 20, 16, 10, P("stone"));
      c.fillRect(6, 29, 20, 2, P("darkstone"));
      Symbols::draw(c, "flame", 10, 3, 12, {});
      c.fillRect(20, 10, 2, 6, P("cream"));
      c.set(20, 9, P("yellow"));
      break;
    case 11: Symbols::draw(c, "ghost", 3, 3, 26, {}); break;
    case 12: case 13: {  // fairies
      CreatureRecipe r{"humanoid", "skin", i == 12 ? "lime" : "pink", {"wings", "small", "hair", "blonde"}, "fairy"};
      Canvas f = CreaturePainter::paint(r, unsigned(i));
      c.draw(f, 0, 0);
      c.blend(6, 6, P("white"));
      Symbols::draw(c, "sparkle", 22, 2, 8, P("yellow"));
      return c;
    }
    case 14:  // rock
      c.fillPolygon({{3, 30}, {5, 16}, {12, 7}, {22, 6}, {29, 16}, {30, 30}}, P("stone"));
      // The light facet shares the corners (12, 7) and (22, 6) with the rock, so it sits exactly
      // on its top edge.
      c.fillPolygon({{12, 7}, {22, 6}, {20, 13}, {11, 14}}, P("silver"));
      c.line(16, 18, 21, 27, P("darkstone"));
      break;
    case 15: {  // stranger
      CreatureRecipe r{"humanoid", "skin", "ink", {"robe", "hood", "cape"}, "stranger"};
      return CreaturePainter::paint(r, 15);
    }
    default: {  // 16: salesman
      CreatureRecipe r{"humanoid", "skin", "gold", {"hair", "belt", "sleeves"}, "salesman"};
      Canvas s = CreaturePainter::paint(r, 16);
      Symbols::draw(s, "bag", 18, 16, 14, {});
      // The bag was added to a figure that was already painted, so the outline has to run after it
      // to take it in.
      s.outline(P("outline"));
      return s;
    }
  }
  c.shadeEdges(0.8, 1.1);
  c.outline(P("outline"));
  return c;
}

}  // namespace media
