/*
 * Builds the shop strip out of flat shapes and named symbols. Each picture starts as an empty 64 x
 * 96 canvas, is painted back to front so that later shapes cover earlier ones, and gets its
 * shading and outline in one shared step at the end. The sheet then pastes the finished pictures
 * side by side.
 */
#include "ShopPainter.h"

#include "Palette.h"
#include "Symbols.h"

namespace media {

namespace {

// The peak of the roof is at top, and the wall height makes up for it so the base stays at row 94:
// with top 16 the wall starts at 36 and is 58 high. The roof overlaps the wall by two rows,
// leaving no gap.
void shopBuilding(Canvas& c, Rgba wall, Rgba roof, int top) {
  c.fillRect(6, top + 20, 52, 96 - top - 22, wall);
  c.fillPolygon({{2, top + 22.0}, {62, top + 22.0}, {32, double(top)}}, roof);
  c.fillRect(26, 74, 12, 20, P("wood"));
  c.fillCircle(35, 84, 1, P("gold"));
}
}  // namespace

Canvas ShopPainter::shop(int i) {
  Canvas c(64, 96);
  switch (i) {
    case 0:  // food stand: a striped awning over a counter of fruit and bread
      c.fillRect(8, 40, 4, 54, P("wood"));
      c.fillRect(52, 40, 4, 54, P("wood"));
      for (int k = 0; k < 8; ++k) c.fillRect(4 + k * 7, 30, 7, 14, k % 2 ? P("white") : P("red"));
      c.fillRect(6, 70, 52, 22, P("wood"));
      c.fillRect(6, 70, 52, 3, P("tan"));
      Symbols::draw(c, "apple", 10, 56, 14, {});
      Symbols::draw(c, "bread", 25, 57, 14, {});
      Symbols::draw(c, "meat", 40, 56, 14, {});
      break;
    case 1:  // general shop: a timbered house with a sack on its sign
      shopBuilding(c, P("cream"), P("red"), 16);
      c.fillRect(12, 50, 12, 10, P("sky"));
      c.fillRect(40, 50, 12, 10, P("sky"));
      c.fillRect(20, 40, 24, 14, P("wood"));
      Symbols::draw(c, "bag", 25, 40, 14, {});
      break;
    case 2:  // blacksmith: stone forge, chimney smoke, anvil and hammer
      shopBuilding(c, P("stone"), P("darkstone"), 20);
      c.fillRect(44, 6, 8, 24, P("darkstone"));
      c.fillCircle(48, 4, 4, P("silver").withAlpha(160));
      c.fillCircle(52, 0, 3, P("silver").withAlpha(120));
      c.fillRect(10, 60, 14, 12, P("orange"));
      c.fillRect(12, 62, 10, 8, P("yellow"));
      Symbols::draw(c, "hammer", 38, 46, 18, {});
      break;
    case 3:  // archives: a tall tower of books
      c.fillRect(12, 14, 40, 80, P("slate"));
      c.fillPolygon({{8, 16}, {56, 16}, {32, 0}}, P("navy"));
      for (int k = 0; k < 3; ++k) c.fillRect(20, 24 + k * 16, 24, 10, P("goldlight"));
      c.fillRect(26, 74, 12, 20, P("wood"));
      Symbols::draw(c, "book", 22, 58, 18, P("darkred"));
      break;
    // Catches index 4 and also every index outside 0 to 3.
    default:  // the lab: a round tower with glowing flasks
      c.fillRect(10, 20, 44, 74, P("purple").shade(0.7));
      c.fillEllipse(32, 20, 22, 6, P("violet"));
      c.fillPolygon({{8, 20}, {56, 20}, {32, 0}}, P("purple"));
      Symbols::draw(c, "potion", 14, 40, 16, P("lime"));
      Symbols::draw(c, "potion", 34, 40, 16, P("cyan"));
      Symbols::draw(c, "star", 26, 4, 12, P("yellow"));
      c.fillRect(26, 74, 12, 20, P("wood"));
      break;
  }
  // The outline follows the shading, so its colour is laid on unshaded.
  c.shadeEdges(0.8, 1.1);
  c.outline(P("outline"));
  return c;
}

// Picture i starts at x = 64 * i, so the order of the cases in shop() is the order on the sheet.
Canvas ShopPainter::sheet() {
  Canvas out(64 * kCount, 96);
  for (int i = 0; i < kCount; ++i) out.paste(shop(i), 64 * i, 0);
  return out;
}

}  // namespace media
